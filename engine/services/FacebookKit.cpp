/*
 * Turns each call into a journal line straight away through Write, with no buffer and no retry.
 * The initialised flag decides whether Init writes its line and whether ActivateApp warns first.
 */
#include "engine/services/FacebookKit.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/services/AnalyticsJournal.h"

namespace engine {

FacebookKit::FacebookKit(AnalyticsJournal& journal, Scene& scene)
    : _journal(journal), _scene(scene) {}

void FacebookKit::Init(const std::function<void()>& onInitialized) {
    if (!_initialized) {
        // Set before the callback runs, so a callback that calls Init again or asks IsInitialized
        // finds the kit ready, and no second line is written.
        _initialized = true;
        Write("init");
    }
    // Calling an empty std::function would throw.
    if (onInitialized) {
        onInitialized();
    }
}

void FacebookKit::ActivateApp() {
    if (!_initialized) {
        _scene.GetLog().Warning("Facebook: ActivateApp before Init; written anyway");
    }
    Write("activate_app");
}

void FacebookKit::Write(const char* event) {
    const AnalyticsRecord record{"Facebook", event, std::nullopt, {}, _scene.GetTime().time};
    if (Status written = _journal.Append(record); !written) {
        _scene.GetLog().Error(fmt::format("Facebook: {}; '{}' lost", written.Error(), event));
    }
}

}  // namespace engine
