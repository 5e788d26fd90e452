// Test entry point shared by every suite: gtest, with gmock's flags parsed too. Suites above the engine's
// core run with the game's identity told to the engine, as every program of the game starts.
#include <gmock/gmock.h>

#ifdef TESTS_APPLY_GAME_IDENTITY
#include "game/core/GameIdentity.h"
#endif

int main(int argc, char** argv)
{
#ifdef TESTS_APPLY_GAME_IDENTITY
    game::GameIdentity::Apply();
#endif
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
