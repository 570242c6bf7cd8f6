/*
 * Checks that the GameAnalytics kit writes progression events straight to the journal, with no
 * buffer to send. Each event carries its status, its parameters in order and the scene's time.
 * Global custom fields stay in the kit and join an event only on request, and a missing Initialize
 * costs a warning, not the event.
 */
#include <string>
#include <vector>

#include "engine/log/MemoryLogSink.h"
#include "engine/services/GameAnalyticsKit.h"
#include "tests/engine/services/JournalLines.h"

namespace {

using Status = engine::GameAnalyticsKit::ProgressionStatus;

class GameAnalyticsKitTest : public services_test::JournalFixture {
protected:
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    engine::GameAnalyticsKit kit{journal, scene};
};

TEST_F(GameAnalyticsKitTest, ProgressionEventsAreWrittenAtOnceWithTheirStatus) {
    kit.Initialize();
    Seconds(0.5);
    kit.AddProgressionEvent(Status::Start, "game_start", {{"count", 0}, {"days_since_reg", 3}});
    // Initialize and the first event make two lines, with no send or flush in between.
    EXPECT_EQ(journal.Lines().size(), 2u);
    kit.AddProgressionEvent(Status::Complete, "tutorial",
                            {{"tutorial_name", "reception"}, {"tutorial_step", 3}});

    const std::vector<nlohmann::json> lines = Parsed();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "initialize");
    EXPECT_EQ(lines[1]["status"], "Start");
    EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"([["count",0],["days_since_reg",3]])"));
    EXPECT_NEAR(lines[1]["time"].get<double>(), 0.5, 1e-4);
    EXPECT_EQ(lines[2]["status"], "Complete");
    EXPECT_EQ(lines[2]["event"], "tutorial");
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Warning));
}

TEST_F(GameAnalyticsKitTest, GlobalFieldsJoinOnlyWhenMergingIsAskedFor) {
    kit.Initialize();
    kit.SetGlobalCustomFields({{"build", "dev"}, {"level", 99}});
    const engine::AnalyticsParams fields{{"level", 7}, {"animal", "cat"}};
    kit.AddProgressionEvent(Status::Start, "level_start", fields);
    // The last argument asks for merging. The globals hold level 99 and the event level 7, so 7
    // stays in its place and only build is appended; the call above, without the argument, gets no
    // globals.
    kit.AddProgressionEvent(Status::Start, "level_start", fields, true);

    const std::vector<nlohmann::json> lines = Parsed();
    EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"([["level",7],["animal","cat"]])"));
    // The event's own value wins a shared key; the rest of the globals follow.
    EXPECT_EQ(lines[2]["params"],
              nlohmann::json::parse(R"([["level",7],["animal","cat"],["build","dev"]])"));
}

TEST_F(GameAnalyticsKitTest, ReportingBeforeInitializeWarnsAndStillWrites) {
    kit.AddProgressionEvent(Status::Start, "level_start");
    EXPECT_TRUE(log.Contains("before Initialize", engine::LogLevel::Warning));
    EXPECT_EQ(Events(), std::vector<std::string>{"GameAnalytics level_start"});

    kit.Initialize();
    kit.Initialize();
    // The early event and one initialize line make two: the second Initialize adds nothing.
    EXPECT_EQ(journal.Lines().size(), 2u);
}

}  // namespace
