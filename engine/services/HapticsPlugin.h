#pragma once

#include <memory>
#include <utility>

#include "engine/object/SceneModule.h"
#include "engine/services/HapticKind.h"
#include "engine/services/HapticsBackend.h"

namespace engine {

// The scene's vibration service (scene.GetModule<HapticsPlugin>()): a global switch and one
// call per vibration kind, played on a backend the app picks. It starts switched on with a
// backend that does nothing, so headless runs and tests need no set-up.
class HapticsPlugin final : public SceneModule {
public:
    explicit HapticsPlugin(Scene& scene);
    ~HapticsPlugin() override;

    // While off, every Vibrate does nothing. On by default.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // One vibration of the kind, unless switched off. Every call vibrates: nothing is
    // throttled. A value outside the nine kinds is ignored with a warning in the log.
    void Vibrate(HapticKind kind);

    // Replaces the backend (null: back to one that does nothing); returns the new one so a
    // test can keep reading it.
    template <class Backend, class... Args>
    Backend& SetBackend(Args&&... args) {
        auto backend = std::make_unique<Backend>(std::forward<Args>(args)...);
        Backend& ref = *backend;
        SetBackend(std::unique_ptr<HapticsBackend>(std::move(backend)));
        return ref;
    }
    void SetBackend(std::unique_ptr<HapticsBackend> backend);
    HapticsBackend& GetBackend() const { return *_backend; }

private:
    bool _enabled = true;
    std::unique_ptr<HapticsBackend> _backend;
};

}  // namespace engine
