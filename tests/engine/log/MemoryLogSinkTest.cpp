/*
 * Writes three entries through a Log that has a MemoryLogSink attached, then checks that the sink
 * kept text, level and game time in writing order, can be searched by substring with or without a
 * level, and is empty after Clear.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/log/MemoryLogSink.h"

namespace engine {
namespace {

TEST(MemoryLogSinkTest, KeepsWhatTheLogWroteWithTimeAndLevel) {
    Log log;
    double now = 4.25;
    // The clock captures now by reference, so changing now between writes changes the time the
    // next entry gets: 4.25, then 5.0.
    log.SetGameClock([&] { return now; });
    MemoryLogSink& sink = log.AddSink<MemoryLogSink>();

    log.Info("<color=#FFEB04>TutorialStep save value 1!</color>");
    now = 5.0;
    log.Warning("TutorialStep is odd");
    log.Info("TutorialStep save value 2!");

    ASSERT_EQ(sink.Entries().size(), 3u);
    EXPECT_EQ(sink.Entries()[0].text, "<color=#FFEB04>TutorialStep save value 1!</color>");
    EXPECT_DOUBLE_EQ(sink.Entries()[0].gameTime, 4.25);
    EXPECT_EQ(sink.Entries()[1].level, LogLevel::Warning);
    EXPECT_DOUBLE_EQ(sink.Entries()[1].gameTime, 5.0);

    EXPECT_TRUE(sink.Contains("save value 1!"));
    EXPECT_FALSE(sink.Contains("save value 3!"));
    EXPECT_EQ(sink.Count("TutorialStep"), 3u);
    EXPECT_EQ(sink.Count("TutorialStep", LogLevel::Info), 2u);
    EXPECT_TRUE(sink.Contains("odd", LogLevel::Warning));
    EXPECT_FALSE(sink.Contains("odd", LogLevel::Error));

    sink.Clear();
    EXPECT_TRUE(sink.Entries().empty());
    EXPECT_EQ(sink.Count(""), 0u);
}

}  // namespace
}  // namespace engine
