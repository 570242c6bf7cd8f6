/*
 * Folds focus, minimise and quit events into one pause state: each event sets its own flag, and
 * Refresh combines them and tells the scene only when the result differs.
 */
#include "view/input/AppPauseTracker.h"

#include "engine/object/Scene.h"

namespace frontend {

AppPauseTracker::AppPauseTracker(engine::Scene& scene) : _scene(scene) {}

void AppPauseTracker::FocusLost() {
    _focused = false;
    Refresh();
}

void AppPauseTracker::FocusGained() {
    _focused = true;
    Refresh();
}

void AppPauseTracker::Minimised() {
    _minimised = true;
    Refresh();
}

void AppPauseTracker::Restored() {
    _minimised = false;
    Refresh();
}

void AppPauseTracker::Quit() {
    if (_quit) {
        return;
    }
    _quit = true;
    Refresh();
}

void AppPauseTracker::Refresh() {
    // Minimising a window that also loses focus sends one pause, and restoring it sends nothing
    // until the focus is back.
    const bool paused = _quit || _minimised || !_focused;
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    _scene.SendApplicationPause(paused);
}

}  // namespace frontend
