// Memory of a long headless run (soaks, tours, screenshot series): the peak resident size of a process
// that draws a small battle of moving, turning, tinted sprites and changing labels for 1, 3,000 and 12,000
// frames, on the software and the GL renderer. Each run is a child process of its own, so every peak is
// that run's alone; a run that stays flat shows the same peak after 12,000 frames as after one.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

constexpr int kTanks = 300;
constexpr int kLabels = 12;

struct Result {
    long peakKb = 0;
    bool accelerated = false;
};

std::shared_ptr<Sprite> Square()
{
    Texture2D picture(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            picture.SetPixel(x, y, {0.4f + x / 40.0f, 0.6f, 0.3f + y / 40.0f, 1});
        }
    }
    picture.Apply();
    return Sprite::Create(picture.texture());
}

/// The child's whole life: a battle drawn for `frames` frames, then its peak resident size.
Result Soak(bool accelerated, int frames)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    HeadlessBackend backend(engine,
                            BackendOptions{.width = 1136, .height = 640, .accelerated = accelerated, .audio = false});
    CreateObject("Camera")->AddComponent<Camera>()->orthographicSize = 320;
    const std::shared_ptr<const Sprite> square = Square();
    std::vector<SceneObject*> tanks;
    for (int i = 0; i < kTanks; ++i) {
        SceneObject* tank = CreateObject("Tank");
        auto* renderer = tank->AddComponent<SpriteRenderer>();
        renderer->SetSprite(square);
        renderer->color = i % 3 == 0 ? Color{1, 0.6f, 0.6f, 0.8f} : Color{1, 1, 1, 1};
        tanks.push_back(tank);
    }
    std::vector<TextMesh*> labels;
    for (int i = 0; i < kLabels; ++i) {
        SceneObject* object = CreateObject("Label");
        object->transform().SetPosition({-300.0f + 50 * i, 220});
        labels.push_back(object->AddComponent<TextMesh>());
    }
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < kTanks; ++i) {
            const int step = (frame + i * 7) % 400;
            tanks[static_cast<size_t>(i)]->transform().SetPosition(
                {-300.0f + static_cast<float>((i * 37) % 600), -200.0f + static_cast<float>(step)});
            tanks[static_cast<size_t>(i)]->transform().SetRotation(static_cast<float>((frame + i) % 4) * 90.0f);
        }
        labels[static_cast<size_t>(frame % kLabels)]->text = std::to_string(frame % 1000);
        backend.Run(1);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {usage.ru_maxrss, !backend.software()};
}

void PeakMemory(benchmark::State& state)
{
    const bool accelerated = state.range(0) != 0;
    const int frames = static_cast<int>(state.range(1));
    Result result;
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(pipe[0]);
            const Result soaked = Soak(accelerated, frames);
            const ssize_t written = write(pipe[1], &soaked, sizeof soaked);
            _exit(written == sizeof soaked ? 0 : 1);
        }
        close(pipe[1]);
        const bool read = child > 0 && ::read(pipe[0], &result, sizeof result) == sizeof result;
        close(pipe[0]);
        int status = 0;
        if (child > 0) {
            waitpid(child, &status, 0);
        }
        if (!read) {
            state.SkipWithError("the run died");
            return;
        }
    }
    if (accelerated && !result.accelerated) {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    state.counters["peak_MB"] = static_cast<double>(result.peakKb) / 1024.0;
    state.SetLabel(accelerated ? "GL" : "software");
}
BENCHMARK(PeakMemory)
    ->ArgNames({"gl", "frames"})
    ->ArgsProduct({{0, 1}, {1, 3000, 12000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

GAME_BENCHMARK_MAIN()
