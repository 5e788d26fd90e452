#pragma once
// Writes down, frame by frame, what a battle's replay needs: the length of every frame and the input the
// engine saw in it (keys pressed and released, mouse moves and buttons, touches). Put it on an object of
// the battle before its first frame; it reads the engine's input like any other component, so it records
// exactly what the battle's drivers saw.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Math.h"
#include "game/replay/BattleReplay.h"

namespace game {

class ReplayRecorder : public engine::Component {
public:
    /// The replay being written; it must outlive the recorder.
    BattleReplay* replay = nullptr;

    void Update() override;

private:
    void RecordKeys();
    void RecordMouse();
    void RecordTouches();

    int64_t frame = 0;
    int64_t lastUnscaledUs = 0;
    engine::Vector2 lastMouse;
};

} // namespace game
