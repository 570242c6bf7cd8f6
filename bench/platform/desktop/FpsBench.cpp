// bench_fps: how long a window frame of the full clinic keeps the machine busy, beside an
// empty frame, and the frame rate that gives.
//
// The clinic starts from a fresh save, the avatar chosen and the scripted player playing,
// with the visitor limits raised and assistants hired (--visitors, --assistants). A warm-up
// is simulated without drawing, so that the clinic has filled up; then every frame of the
// measured stretch is simulated at the headless frame time, drawn, swapped with vsync off
// and finished (glFinish), so that its time ends with its pixels on the screen. That time,
// from the frame's input (events polled) to the end of the finish, is its busy time.
// Then as many empty frames (clear, swap, finish) are timed in the same window: the cost a
// frame has whatever it draws, for the full frame's figure to be read against. Prints one
// line:
//   fps <frames per wall second> frames <frames drawn> busy_ms <median busy frame>
//   empty_ms <median empty frame> simulate_ms <median game frame>
//   cpu_ms <CPU time per frame of every thread> draws <world draw calls per frame>
//   programs <world programs put in use per frame> instances <world instances per frame>
//   renderer <GL_RENDERER>
// The CPU time counts the renderer's threads too, so it shows the work a frame takes
// whatever the number of cores.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/session/AppOptions.h"
#include "app/session/GameSession.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/clinic/assistants/AssistantController.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "view/clinic/ClinicCanvasPresenter.h"
#include "view/clinic/ClinicScenePresenter.h"

namespace {

struct BenchOptions {
    double warmUpSeconds = 60.0;    // game seconds simulated before measuring, >= 0
    double measureSeconds = 20.0;   // game seconds drawn and measured, > 0
    int visitors = 20;              // people in the clinic at once, >= 0
    int assistants = 4;             // assistants hired at start, >= 0
    std::filesystem::path saveDir;  // empty: a fresh folder in the temporary directory
    std::uint64_t seed = 1;
};

// The people walking about the clinic now, to show the load a figure was measured under.
struct Crowd {
    int visitors = 0;
    int assistants = 0;
};

using Clock = std::chrono::steady_clock;

// Seconds of CPU the whole process has used, the renderer's threads included.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double PerFrame(double total, std::int64_t frames) {
    return frames > 0 ? total / static_cast<double>(frames) : 0.0;
}

// The middle of the figures: one frame the machine's other work stalled moves it little.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

Crowd CountCrowd(const engine::Scene& scene) {
    Crowd crowd;
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        crowd.visitors += object->GetComponent<VisitorController>() != nullptr ? 1 : 0;
        crowd.assistants += object->GetComponent<AssistantController>() != nullptr ? 1 : 0;
    }
    return crowd;
}

}  // namespace

int main(int argc, char** argv) {
    BenchOptions bench;
    CLI::App cli{"bench_fps: busy time and frame rate of the full clinic in the window",
                 "bench_fps"};
    cli.add_option("--warm-up", bench.warmUpSeconds, "Game seconds simulated before measuring")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", bench.measureSeconds, "Game seconds drawn and measured")
        ->check(CLI::PositiveNumber);
    cli.add_option("--visitors", bench.visitors, "Visitors in the clinic at once")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--assistants", bench.assistants, "Assistants hired at start")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--save-dir", bench.saveDir, "Save directory (emptied first)");
    cli.add_option("--seed", bench.seed, "Seed for every random draw");
    CLI11_PARSE(cli, argc, argv);

    namespace fs = std::filesystem;
    const fs::path saveDir =
        bench.saveDir.empty() ? fs::temp_directory_path() / "pawclinic-bench-fps" : bench.saveDir;
    std::error_code ignored;
    fs::remove_all(saveDir, ignored);

    frontend::WindowSettings window;
    window.vsync = false;  // the rate the machine can draw, not the screen's
    window.resizable = false;
    auto opened = frontend::DesktopFrontEnd::Open(window);
    if (!opened) {
        std::fprintf(stderr, "bench_fps: %s\n", opened.Error().c_str());
        return 1;
    }
    std::unique_ptr<frontend::DesktopFrontEnd> frontEnd = std::move(opened).Value();

    app::AppOptions options;
    options.saveDir = saveDir;
    options.seed = bench.seed;
    options.autoplay = true;
    options.avatar = app::AvatarChoice::Male;
    options.visitors = bench.visitors;
    options.assistants = bench.assistants;
    auto session = app::GameSession::Open(options);
    if (!session) {
        std::fprintf(stderr, "bench_fps: %s\n", session.Error().c_str());
        return 1;
    }
    std::unique_ptr<app::GameSession> game = std::move(session).Value();
    const frontend::ClinicScenePresenter worldPresenter{};
    const frontend::ClinicCanvasPresenter canvasPresenter{};
    frontEnd->Attach(game->GetScene(), false, &worldPresenter, &canvasPresenter);

    const float frame = engine::FrameLoop::kHeadlessFrameSeconds;
    const engine::Time& time = game->GetScene().GetTime();
    const double warmEnd = time.time + bench.warmUpSeconds;
    while (time.time + 0.5 * frame < warmEnd) {
        frontEnd->UpdateCanvases();
        game->RunFrame(frame);
    }

    const Crowd before = CountCrowd(game->GetScene());
    const double end = time.time + bench.measureSeconds;
    std::vector<double> busy;      // ms per frame, from its input to its finished swap
    std::vector<double> simulate;  // ms per frame of it in the game's frame
    frontend::SceneRenderer::FrameCounts counted;  // summed over the frames
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    while (time.time + 0.5 * frame < end) {
        const auto begun = Clock::now();
        if (!frontEnd->PollEvents()) {
            std::fprintf(stderr, "bench_fps: the window was closed\n");
            return 1;
        }
        const auto polled = Clock::now();
        game->RunFrame(frame);
        const auto simulated = Clock::now();
        frontEnd->Draw();
        frontEnd->Present();
        frontEnd->Finish();
        const auto finished = Clock::now();
        const frontend::SceneRenderer::FrameCounts counts = frontEnd->WorldCounts();
        counted.drawCalls += counts.drawCalls;
        counted.programChanges += counts.programChanges;
        counted.instances += counts.instances;
        simulate.push_back(Milliseconds(polled, simulated));
        busy.push_back(Milliseconds(begun, finished));
    }
    const double wall = Milliseconds(start, Clock::now()) / 1000.0;
    const double cpuMs =
        1000.0 * (ProcessCpuSeconds() - cpuStart) / static_cast<double>(busy.size());
    const Crowd after = CountCrowd(game->GetScene());
    const auto frames = static_cast<std::int64_t>(busy.size());

    std::vector<double> empty;
    for (std::int64_t index = 0; index < frames; ++index) {
        frontEnd->PollEvents();
        const auto begun = Clock::now();
        frontEnd->DrawEmpty();
        frontEnd->Present();
        frontEnd->Finish();
        empty.push_back(Milliseconds(begun, Clock::now()));
    }

    const double busyMs = Median(busy);
    const double simulateMs = Median(simulate);
    std::fprintf(stderr,
                 "bench_fps: %d to %d visitors and %d assistants in the clinic, %.0f game "
                 "seconds from game second %.0f, %.1f s of wall time; median frame %.2f ms busy "
                 "(%.2f ms simulating, %.2f ms drawing, swapping and finishing), empty frame "
                 "%.2f ms\n",
                 std::min(before.visitors, after.visitors),
                 std::max(before.visitors, after.visitors), after.assistants, bench.measureSeconds,
                 bench.warmUpSeconds, wall, busyMs, simulateMs, busyMs - simulateMs, Median(empty));
    std::printf("%s\n",
                fmt::format("fps {:.1f} frames {} busy_ms {:.2f} empty_ms {:.2f} "
                            "simulate_ms {:.2f} cpu_ms {:.2f} draws {:.1f} programs {:.1f} "
                            "instances {:.0f} renderer {}",
                            static_cast<double>(frames) / wall, frames, busyMs, Median(empty),
                            simulateMs, cpuMs, PerFrame(counted.drawCalls, frames),
                            PerFrame(counted.programChanges, frames),
                            PerFrame(static_cast<double>(counted.instances), frames),
                            frontEnd->GetWindow().RendererName())
                    .c_str());

    frontEnd->Detach();
    game.reset();
    frontEnd.reset();
    fs::remove_all(saveDir, ignored);
    return 0;
}
