/*
 * Runs one scenario over combinations of a scene key and an environment variable, and checks which
 * key AppMetrica is activated with. Each case sets the variable, builds the analytics object, then
 * reports a start-up and a level start, because the level start makes AppMetrica send what it
 * holds. The journal and the log are then searched for the full keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/game/services/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

struct KeyCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    const char* sceneKey;
    const char* variable;             // null: not set
    std::optional<std::string> used;  // the key activated with; none: no activation
    const char* shown;                // the key as the journal shows it
};

class AppMetricaKeyTest : public AnalyticsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AppMetricaKeyTest, KeyComesFromTheEnvironmentThenTheSceneAndIsNeverShownInClear) {
    const KeyCase& c = GetParam();
    // A named object, so the variable stays set through both ResolveApiKey and Init.
    const ScopedEnv variable(AppMetricaAnalytic::kApiKeyVariable, c.variable);
    MultyAnalyticController& analytics = AddAnalytics(c.sceneKey);
    EXPECT_EQ(appMetrica->ResolveApiKey(), c.used.value_or(""));

    analytics.Init(0, 0);
    analytics.StageStart(0, "cat", "washing");

    if (c.used) {
        EXPECT_TRUE(services.GetAppMetrica().IsActivated());
        // The arrays are spelled out because nlohmann::json would turn a braced list of
        // string-first pairs into an object. Index 2 follows GameAnalytics' "initialize" and
        // "game_start".
        const nlohmann::json activate = {
            {"kit", "AppMetrica"},
            {"event", "activate"},
            {"params", nlohmann::json::array({nlohmann::json::array({"api_key", c.shown})})}};
        EXPECT_EQ(Events()[2], activate);
        EXPECT_EQ(HeldByAppMetrica(), 0u);
    } else {
        // Activation fails with an error; every event is held rather than lost.
        EXPECT_FALSE(services.GetAppMetrica().IsActivated());
        EXPECT_TRUE(log.Contains("AppMetrica cannot be activated without an API key",
                                 engine::LogLevel::Error));
        // The two held events are "game_start" from Init and "level_start".
        EXPECT_EQ(HeldByAppMetrica(), 2u);
    }
    // Both keys are searched for, including the one that lost: in VariableWins the scene key must
    // not appear either.
    for (const std::string& key :
         {std::string(c.sceneKey), std::string(c.variable ? c.variable : "")}) {
        // An empty string is found at position 0 of every line, so searching for it would fail the
        // test.
        if (key.empty()) {
            continue;
        }
        for (const std::string& line : journal.Lines()) {
            EXPECT_EQ(line.find(key), std::string::npos) << line;
        }
        EXPECT_FALSE(log.Contains(key));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AppMetricaKeyTest,
    ::testing::Values(
        KeyCase{"SceneKey", "scene-key-0123456789", nullptr, "scene-key-0123456789", "scen…"},
        KeyCase{"VariableWins", "scene-key-0123456789", "env-key-abcdefghij", "env-key-abcdefghij",
                "env-…"},
        KeyCase{"VariableWithoutSceneKey", "", "env-key-abcdefghij", "env-key-abcdefghij", "env-…"},
        KeyCase{"EmptyVariableCountsAsUnset", "scene-key-0123456789", "", "scene-key-0123456789",
                "scen…"},
        KeyCase{"NoKeyAtAll", "", nullptr, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace analytics_test
