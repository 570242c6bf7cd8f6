#include "app/desktop/DesktopRun.h"

#include <cstdio>
#include <utility>

#include "app/session/AppOptions.h"

#if PAWCLINIC_HAS_FRONTEND

#include <chrono>
#include <memory>
#include <thread>

#include "app/session/GameSession.h"
#include "engine/loop/FrameLoop.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/desktop/ScreenshotImage.h"
#include "view/clinic/ClinicCanvasPresenter.h"
#include "view/clinic/ClinicScenePresenter.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Without vsync (a driver that refuses it) frames are paced to this, so an idle game does
// not spin a core at thousands of frames a second.
constexpr double kUnsyncedFrameSeconds = 1.0 / 60.0;
// While paused the window is still redrawn (it may have been covered), but rarely.
constexpr int kPausedWaitMilliseconds = 100;

// Real time drives the game: each frame advances it by the wall time since the last one
// (the frame loop caps a long stall). While the game is paused nothing advances, and the
// clock restarts on resume, so coming back never fast-forwards the clinic.
int PlayInWindow(frontend::DesktopFrontEnd& window, GameSession& game) {
    auto last = Clock::now();
    bool wasPaused = false;
    while (window.PollEvents(window.IsPaused() ? kPausedWaitMilliseconds : 0)) {
        const auto now = Clock::now();
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        // A paused game may never come back (a phone kills it in the background): its save is
        // folded into one file as it goes out of sight.
        if (window.IsPaused() && !wasPaused) {
            game.Checkpoint();
        }
        wasPaused = window.IsPaused();
        if (!window.IsPaused()) {
            game.RunFrame(seconds);
        }
        window.Draw();
        window.Present();
        if (!window.GetWindow().HasVsync()) {
            std::this_thread::sleep_until(
                now + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(kUnsyncedFrameSeconds)));
        }
    }
    std::printf("pawclinic: window closed after %.1f game seconds; save directory %s\n",
                game.GetScene().GetTime().time, game.GetSaveDirectory().Path().c_str());
    return 0;
}

// The screenshot is a pure function of the seed and the options, as a headless run is:
// the frames before it are simulated at the headless frame time without being drawn (which
// also keeps a long --at quick on a software renderer), then the last one is drawn.
int TakeScreenshot(frontend::DesktopFrontEnd& window, GameSession& game,
                   const AppOptions& options) {
    const engine::Time& time = game.GetScene().GetTime();
    const float frame = engine::FrameLoop::kHeadlessFrameSeconds;
    const double end = time.time + options.screenshotAt;
    // At least one frame, so the scene has started and its screens are up.
    std::int64_t frames = 0;
    do {
        // The window system is still answered now and then, so it does not take the
        // window for hung during a long run.
        if (frames % 60 == 0 && !window.PollEvents()) {
            std::fprintf(stderr, "pawclinic: the window was closed before the screenshot\n");
            return 1;
        }
        window.UpdateCanvases();
        game.RunFrame(frame);
        ++frames;
    } while (time.time + 0.5 * frame < end);
    // The first draw settles what the canvas lays out from its own last frame; the
    // second is the picture.
    window.Draw();
    window.Draw();
    const frontend::ScreenshotImage image = window.Capture();
    const engine::Status written = image.WritePng(options.screenshotFile);
    if (!written) {
        std::fprintf(stderr, "pawclinic: %s\n", written.Error().c_str());
        return 1;
    }
    std::printf("pawclinic: screenshot of game second %.2f (%dx%d) written to %s\n", time.time,
                image.Width(), image.Height(), options.screenshotFile.c_str());
    return 0;
}

}  // namespace

int RunDesktop(const AppOptions& options, Game::SceneData::CheckedScene checked) {
    const bool screenshot = !options.screenshotFile.empty();
    if (screenshot) {
        const engine::Status writable =
            frontend::ScreenshotImage::CheckWritable(options.screenshotFile);
        if (!writable) {
            std::fprintf(stderr, "pawclinic: %s\n", writable.Error().c_str());
            return 1;
        }
    }
    auto opened = frontend::DesktopFrontEnd::Open({});
    if (!opened) {
        std::fprintf(stderr, "pawclinic: %s\n", opened.Error().c_str());
        return 1;
    }
    std::unique_ptr<frontend::DesktopFrontEnd> window = std::move(opened).Value();
    // Something in the window while the clinic loads.
    window->Draw();
    window->Present();

    auto session = GameSession::Open(options, std::move(checked));
    if (!session) {
        std::fprintf(stderr, "pawclinic: %s\n", session.Error().c_str());
        return 1;
    }
    std::unique_ptr<GameSession> game = std::move(session).Value();
    // A screenshot must not depend on whether a window manager hands out the focus.
    // What the clinic's objects are, for the view; they outlive the attachment.
    const frontend::ClinicScenePresenter worldPresenter{};
    const frontend::ClinicCanvasPresenter canvasPresenter{};
    window->Attach(game->GetScene(), !screenshot, &worldPresenter, &canvasPresenter);
    window->SetNotice(&game->GetNotice());
    const int code =
        screenshot ? TakeScreenshot(*window, *game, options) : PlayInWindow(*window, *game);
    // The game goes before the window: the scene's last values are saved and the
    // analytics still held are written to the journal while the window closes after.
    window->Detach();
    game.reset();
    window.reset();
    return code;
}

}  // namespace app

#else

namespace app {

int RunDesktop(const AppOptions&, Game::SceneData::CheckedScene) {
    std::fprintf(stderr,
                 "pawclinic: this build has no desktop window (it was configured with "
                 "PAWCLINIC_FRONTEND=OFF); run with --headless\n");
    return 1;
}

}  // namespace app

#endif
