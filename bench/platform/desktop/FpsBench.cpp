// bench_fps: rendered frames per second of the full clinic, in the desktop window.
//
// The clinic starts from a fresh save, the avatar chosen and the scripted player playing,
// with the visitor limits raised and assistants hired (--visitors, --assistants). A warm-up
// is simulated without drawing, so that the clinic has filled up; then every frame of the
// measured stretch is simulated at the headless frame time, drawn and swapped with vsync
// off, and the wall time they took gives the rate. Prints one line:
//   fps <frames per wall second> frames <frames drawn> renderer <GL_RENDERER>
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/session/AppOptions.h"
#include "app/session/GameSession.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "game/clinic/assistants/AssistantController.h"
#include "game/actors/visitors/VisitorController.h"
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
    CLI::App cli{"bench_fps: rendered frames per second of the full clinic", "bench_fps"};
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
    std::int64_t frames = 0;
    double simulateSeconds = 0.0;  // of the wall time, spent in the game's frames
    const auto start = std::chrono::steady_clock::now();
    while (time.time + 0.5 * frame < end) {
        if (!frontEnd->PollEvents()) {
            std::fprintf(stderr, "bench_fps: the window was closed\n");
            return 1;
        }
        const auto simulated = std::chrono::steady_clock::now();
        game->RunFrame(frame);
        const auto drawn = std::chrono::steady_clock::now();
        frontEnd->Draw();
        frontEnd->Present();
        simulateSeconds += std::chrono::duration<double>(drawn - simulated).count();
        ++frames;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Crowd after = CountCrowd(game->GetScene());
    std::fprintf(stderr,
                 "bench_fps: %d to %d visitors and %d assistants in the clinic, %.0f game "
                 "seconds from game second %.0f, %.1f s of wall time; per frame %.2f ms "
                 "simulating, %.2f ms drawing and swapping\n",
                 std::min(before.visitors, after.visitors),
                 std::max(before.visitors, after.visitors), after.assistants, bench.measureSeconds,
                 bench.warmUpSeconds, wall, 1000.0 * simulateSeconds / static_cast<double>(frames),
                 1000.0 * (wall - simulateSeconds) / static_cast<double>(frames));
    std::printf("%s\n",
                fmt::format("fps {:.1f} frames {} renderer {}", static_cast<double>(frames) / wall,
                            frames, frontEnd->GetWindow().RendererName())
                    .c_str());

    frontEnd->Detach();
    game.reset();
    frontEnd.reset();
    fs::remove_all(saveDir, ignored);
    return 0;
}
