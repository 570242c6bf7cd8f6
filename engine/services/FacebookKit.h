#pragma once

#include <functional>

namespace engine {

class AnalyticsJournal;
class Scene;

// The Facebook service as the game uses it: initialise once, then announce app
// activations, each written to the journal at once.
//
// Init completes at once: the kit is initialised and the callback runs before Init
// returns, so code written for a callback that comes later (on the kit's own schedule)
// works unchanged. An Init on an initialised kit only runs the callback.
//
// An activation before Init is still written, with a warning in the log. A line that
// cannot be written is lost, with an error in the log. The journal and the scene (for its
// clock and log) outlive the kit.
class FacebookKit {
public:
    FacebookKit(AnalyticsJournal& journal, Scene& scene);
    FacebookKit(const FacebookKit&) = delete;
    FacebookKit& operator=(const FacebookKit&) = delete;

    bool IsInitialized() const { return _initialized; }
    // Writes an "init" line the first time; onInitialized may be empty.
    void Init(const std::function<void()>& onInitialized = {});
    // Writes an "activate_app" line.
    void ActivateApp();

private:
    void Write(const char* event);

    AnalyticsJournal& _journal;
    Scene& _scene;
    bool _initialized = false;
};

}  // namespace engine
