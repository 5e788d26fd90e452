// Every input the fuzzers ever broke a reader with, and every seed, run again through the same entry
// points under the sanitizers: a fault fixed once stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
// The test listing names a target, not its bytes.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
} // namespace fuzz

namespace {

std::vector<std::filesystem::path> KeptInputs(std::string_view target)
{
    std::vector<std::filesystem::path> inputs;
    for (const char* kind : {"regressions", "seeds"}) {
        const std::filesystem::path folder = std::filesystem::path(FUZZ_INPUT_DIR) / kind / target;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    return inputs;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {
protected:
    void SetUp() override { engine::Log::SetSink([](engine::LogLevel, std::string_view) {}); }
    void TearDown() override { engine::Log::SetSink({}); }
};

TEST_P(FuzzReplay, KeptInputsRunCleanly)
{
    const fuzz::Target target = GetParam();
    const auto inputs = KeptInputs(target.name);
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.string());
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A broken promise aborts the process, which fails this test with the input's name on stderr.
        std::fprintf(stderr, "replaying %s\n", path.string().c_str());
        EXPECT_EQ(target.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FuzzReplayInputs, EveryTargetHasKeptInputs)
{
    // A folder renamed away would make the replay above pass on nothing.
    for (const fuzz::Target& target : fuzz::kTargets) {
        EXPECT_FALSE(KeptInputs(target.name).empty()) << target.name;
    }
}

} // namespace
