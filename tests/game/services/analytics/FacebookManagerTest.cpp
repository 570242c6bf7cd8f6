/*
 * Checks what FacebookManager writes to the analytics journal when it starts and when the
 * application resumes, and where its failures show up. The fixture tests start the manager by
 * running one frame and then compare the Facebook event names in order. The failure test builds
 * its own scene, with a journal that throws on every write, and looks at the on-screen messages
 * and the log instead.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/FacebookKit.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/services/messages/ScreenMessageController.h"
#include "tests/game/services/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using Korvan::Screen::ScreenMessageController;

class FacebookManagerTest : public AnalyticsTest {
protected:
    // The message log is reached through static calls and outlives a test, so it is emptied on
    // both sides of each one.
    void SetUp() override { ScreenMessageController::ClearLog(); }
    void TearDown() override { ScreenMessageController::ClearLog(); }

    // Adds the manager and runs the frame it starts in.
    void StartManager() {
        Object("facebook").AddComponent<FacebookManager>();
        Frames(1);
    }
    // Returns the event names in journal order and also fails the test if another kit has written
    // a line.
    std::vector<std::string> FacebookEvents() const {
        std::vector<std::string> events;
        for (const nlohmann::json& line : Events()) {
            EXPECT_EQ(line["kit"], "Facebook");
            events.push_back(line["event"].get<std::string>());
        }
        return events;
    }
};

TEST_F(FacebookManagerTest, StartInitialisesTheKitWhenNeededThenReportsAnActivation) {
    struct Case {
        const char* name;
        bool initialisedBefore;
        std::vector<std::string> events;
    };
    // The order matters: both cases share one scene, and the first leaves the kit initialised.
    // Each case also adds a manager of its own.
    const Case cases[] = {
        {"kit not initialised", false, {"init", "activate_app"}},
        {"kit initialised already", true, {"activate_app"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.initialisedBefore) {
            services.GetFacebook().Init();
        }
        // Drops the "init" line written by the Init call above or by the previous case, so only
        // this start is compared.
        journal.Clear();
        StartManager();
        EXPECT_EQ(FacebookEvents(), c.events);
        EXPECT_TRUE(services.GetFacebook().IsInitialized());
        EXPECT_TRUE(ScreenMessageController::LogMessages().empty());
    }
}

TEST_F(FacebookManagerTest, EveryResumeReportsAnActivationAndPausingReportsNothing) {
    StartManager();
    journal.Clear();
    scene.SendApplicationPause(true);
    EXPECT_TRUE(FacebookEvents().empty());
    scene.SendApplicationPause(false);
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    // Two resumes give two activations; the pause between them adds none.
    EXPECT_EQ(FacebookEvents(), (std::vector<std::string>{"activate_app", "activate_app"}));
}

// A journal whose every write throws, as a kit's transport might.
class ThrowingJournal final : public engine::AnalyticsJournal {
protected:
    engine::Status WriteLine(std::string_view) override {
        throw std::runtime_error("network unreachable");
    }
};

TEST(FacebookManagerFailureTest, AFailureIsShownOnScreenAtStartAndOnlyLoggedOnResume) {
    ScreenMessageController::ClearLog();
    engine::Log engineLog;
    engine::MemoryLogSink& log = engineLog.AddSink<engine::MemoryLogSink>();
    engine::Scene scene(engine::SceneSettings{&engineLog, nullptr, 1});
    engine::FrameLoop loop(scene, scene.GetTime());
    // The journal is replaced before the first frame, so the manager's start already meets the
    // failure.
    scene.GetModule<AnalyticsServices>().SetJournal<ThrowingJournal>();
    scene.CreateObject("facebook").AddComponent<FacebookManager>();

    loop.RunFrame();
    const auto& messages = ScreenMessageController::LogMessages();
    // Stops here when there is no message, since the checks below index the first one.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message, "FACEBOOK init error: network unreachable");
    EXPECT_EQ(messages[0].Color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(messages[0].Bold);

    // The game loop goes on through a failing resume.
    EXPECT_NO_THROW(scene.SendApplicationPause(false));
    EXPECT_TRUE(
        log.Contains("FACEBOOK activate error: network unreachable", engine::LogLevel::Error));
    EXPECT_EQ(messages.size(), 1u);
    // A plain TEST has no fixture TearDown to empty the shared message log.
    ScreenMessageController::ClearLog();
}

}  // namespace
}  // namespace analytics_test
