// libFuzzer's entry for one target, chosen when the fuzzer is built (TANKBATTLE_FUZZ_ENTRY).
#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"
#include "game/core/GameIdentity.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    game::GameIdentity::Apply();
    // Millions of refused inputs would each print their reason; the fuzzer's own output is what matters.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::TANKBATTLE_FUZZ_ENTRY(data, size);
}
