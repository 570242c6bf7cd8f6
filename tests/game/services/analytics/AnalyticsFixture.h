#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/services/AppMetricaKit.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "engine/services/UtcClock.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/AppMetricaAnalytic.h"
#include "game/services/analytics/GameAnalyticsEventSender.h"
#include "game/services/analytics/MultyAnalyticController.h"
#include "tests/support/SceneFixture.h"

namespace analytics_test {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// A scene with a memory journal, a memory log and a wall clock the test moves by hand.
// The key variable is cleared, so the scene's key is the one used unless a test sets it.
class AnalyticsTest : public testing_support::SceneFixture {
protected:
    static constexpr const char* kSceneKey = "scene-key-0123456789";

    AnalyticsTest() {
        scene.GetModule<engine::UtcClock>().SetSource([this] { return now; });
    }

    // One object with both senders and the fan-out wired to them, as the scene sets it.
    MultyAnalyticController& AddAnalytics(std::string apiKey = kSceneKey) {
        engine::GameObject& object = Object("analytics");
        gameAnalytics = &object.AddComponent<GameAnalyticsEventSender>();
        appMetrica = &object.AddComponent<AppMetricaAnalytic>();
        appMetrica->apiKey = std::move(apiKey);
        auto& controller = object.AddComponent<MultyAnalyticController>();
        controller.gameAnalyticSender = gameAnalytics;
        controller.appMetricaAnalytic = appMetrica;
        return controller;
    }

    void Advance(std::chrono::milliseconds elapsed) { now += elapsed; }

    // The journal's lines parsed, without their game time, in the order written.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        for (const std::string& line : journal.Lines()) {
            nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << line;
            parsed.erase("time");
            events.push_back(std::move(parsed));
        }
        return events;
    }
    static nlohmann::json Line(std::string_view json) { return nlohmann::json::parse(json); }

    std::size_t HeldByAppMetrica() { return services.GetAppMetrica().BufferedCount(); }

    ScopedEnv noKeyVariable{AppMetricaAnalytic::kApiKeyVariable, nullptr};
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    AnalyticsServices& services = scene.GetModule<AnalyticsServices>();
    engine::MemoryAnalyticsJournal& journal = services.SetJournal<engine::MemoryAnalyticsJournal>();
    std::chrono::system_clock::time_point now{std::chrono::hours(24 * 365 * 50)};
    GameAnalyticsEventSender* gameAnalytics = nullptr;
    AppMetricaAnalytic* appMetrica = nullptr;
};

}  // namespace analytics_test
