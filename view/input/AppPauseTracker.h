#pragma once

namespace engine {
class Scene;
}

namespace frontend {

// The app's pause as the game hears it (Scene::SendApplicationPause): on a phone the game
// is paused whenever it is not in front, so on the desktop it is paused while its window
// is minimised or has lost the focus, and resumed once it is restored and focused again.
// Every change reaches the scene exactly once; repeated window events change nothing.
// The window starts focused and shown (a new window gets the focus).
class AppPauseTracker {
public:
    explicit AppPauseTracker(engine::Scene& scene);

    void FocusLost();
    void FocusGained();
    void Minimised();
    void Restored();
    // The window is closing: the game gets the pause a phone gives an app before it is
    // closed (its sessions end and are saved). Once; focus and minimise events after it
    // change nothing.
    void Quit();

    bool IsPaused() const { return _paused; }

private:
    void Refresh();

    engine::Scene& _scene;
    bool _focused = true;
    bool _minimised = false;
    bool _quit = false;
    bool _paused = false;
};

}  // namespace frontend
