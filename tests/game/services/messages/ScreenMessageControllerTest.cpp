/*
 * Tests a message log that belongs to the class and not to a panel: ScreenLog() appends,
 * LogMessages() reads, and the oldest messages drop out once kMaxLogMessages is exceeded. Logging
 * therefore works with no scene at all. A panel instance comes in for its default settings and for
 * Init(), which copies its debug switch into class-wide state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/Scene.h"
#include "game/services/messages/ScreenMessageController.h"

namespace Korvan::Screen {
namespace {

// The log outlives each test, so it is emptied on both sides: before, so that the exact counts
// below hold, and after, so that nothing leaks into other tests.
class ScreenMessageControllerTest : public ::testing::Test {
protected:
    void SetUp() override { ScreenMessageController::ClearLog(); }
    void TearDown() override { ScreenMessageController::ClearLog(); }
};

TEST_F(ScreenMessageControllerTest, ScreenLogKeepsEachMessageWithItsColourAndBoldFlag) {
    // Callable with no panel in any scene and before Init.
    ScreenMessageController::ScreenLog("Start Move");
    ScreenMessageController::ScreenLog("FACEBOOK init error: timeout", glm::vec4(1, 0, 0, 1));
    // A colour left out is kept as an empty optional, not replaced by a default, so a reader of
    // the log can tell "no colour given" from a chosen one.
    ScreenMessageController::ScreenLog("bold", std::nullopt, true);

    const auto& messages = ScreenMessageController::LogMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].Message, "Start Move");
    EXPECT_FALSE(messages[0].Color.has_value());
    EXPECT_FALSE(messages[0].Bold);
    EXPECT_EQ(messages[1].Message, "FACEBOOK init error: timeout");
    EXPECT_EQ(messages[1].Color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(messages[1].Bold);
    EXPECT_TRUE(messages[2].Bold);

    ScreenMessageController::ClearLog();
    EXPECT_TRUE(ScreenMessageController::LogMessages().empty());
}

TEST_F(ScreenMessageControllerTest, OnlyTheLatestMessagesAreKept) {
    const std::size_t extra = 5;
    // Messages are numbered from 0 and five too many are logged, so numbers 0 to 4 fall out. With
    // a limit of 100, the log would run from "message 5" to "message 104".
    for (std::size_t i = 0; i < ScreenMessageController::kMaxLogMessages + extra; ++i) {
        ScreenMessageController::ScreenLog("message " + std::to_string(i));
    }
    const auto& messages = ScreenMessageController::LogMessages();
    ASSERT_EQ(messages.size(), ScreenMessageController::kMaxLogMessages);
    EXPECT_EQ(messages.front().Message, "message " + std::to_string(extra));
    EXPECT_EQ(messages.back().Message,
              "message " + std::to_string(ScreenMessageController::kMaxLogMessages + extra - 1));
}

TEST_F(ScreenMessageControllerTest, InitTakesTheDebugSwitchAndChangesNothingInTheScene) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("messages");
    ScreenMessageController& panel = object.AddComponent<ScreenMessageController>();
    ScreenMessageController::ScreenLog("before Init");
    const std::size_t objects = scene.Objects().size();
    const std::size_t components = object.Components().size();

    // Two passes on the same panel show that Init() reads the switch afresh each time; a version
    // that returned early once inited would fail on the second value.
    for (const bool showDebug : {false, true}) {
        panel.showDebug = showDebug;
        panel.Init();
        EXPECT_TRUE(ScreenMessageController::IsInited());
        EXPECT_EQ(ScreenMessageController::ShowDebugEnabled(), showDebug);
    }
    EXPECT_EQ(scene.Objects().size(), objects);
    EXPECT_EQ(object.Components().size(), components);
    EXPECT_EQ(object.GetTransform().GetPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(object.ActiveSelf());
    ASSERT_EQ(ScreenMessageController::LogMessages().size(), 1u) << "Init keeps what was logged";
}

TEST_F(ScreenMessageControllerTest, DefaultsAreThoseOfTheScene) {
    // Built outside any scene and without Init(), so the values checked are those that
    // construction alone gives.
    const ScreenMessageController panel;
    EXPECT_TRUE(panel.showGUI);
    EXPECT_TRUE(panel.showDebug);
    EXPECT_FALSE(panel.showTimeSlider);
    EXPECT_EQ(panel.screenOrientation, ScreenMessageController::Orientation::Portrait);
    EXPECT_FALSE(panel.makeScreenshoot);
}

}  // namespace
}  // namespace Korvan::Screen
