/*
 * Drives the AppMetrica kit against a memory journal and a memory log. Activation is written at
 * once, while reported events are held in order until SendEventsBuffer or the kit's destruction
 * writes them. Sending needs an earlier successful Activate and a journal that accepts lines;
 * otherwise the events stay held. The tests also follow the API key through the journal and the
 * log, where just a shortened form may appear.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/log/MemoryLogSink.h"
#include "engine/services/AppMetricaKit.h"
#include "tests/engine/services/JournalLines.h"

namespace {

// What a real key looks like; never to be seen in the journal or the log.
const std::string kKey = "5d0ac39b-0cc3-4f2e-9b6b-SECRET7e1c2a";

class AppMetricaKitTest : public services_test::JournalFixture {
protected:
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    // Held by pointer so that a test can destroy the kit early and then look at what its
    // destructor wrote. The journal and scene belong to the base fixture, so they outlive the kit.
    std::unique_ptr<engine::AppMetricaKit> kit =
        std::make_unique<engine::AppMetricaKit>(journal, scene);

    void Activate() {
        const engine::Status activated = kit->Activate({kKey});
        ASSERT_TRUE(activated) << activated.Error();
    }
};

TEST_F(AppMetricaKitTest, EventsWaitInTheBufferUntilSentAndGoOutInOrder) {
    Activate();
    Seconds(1.0);
    kit->ReportEvent("game_start", {{"count", 0}, {"days_since_reg", 0}});
    Seconds(1.0);
    kit->ReportEvent("level_start", {{"level", 7}, {"animal", "dog"}, {"care", "healing"}});
    EXPECT_EQ(kit->BufferedCount(), 2u);
    // Activation bypasses the buffer, so it is the one line present while two events wait.
    EXPECT_EQ(Events(), std::vector<std::string>{"AppMetrica activate"});

    // The send happens at 3 seconds, so the times 1.0 and 2.0 checked below can come only from the
    // moments of reporting.
    Seconds(1.0);
    kit->SendEventsBuffer();
    EXPECT_EQ(kit->BufferedCount(), 0u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"AppMetrica activate", "AppMetrica game_start",
                                                  "AppMetrica level_start"}));
    const std::vector<nlohmann::json> lines = Parsed();
    // Each event carries the time it was reported, not the time it was sent.
    EXPECT_NEAR(lines[1]["time"].get<double>(), 1.0, 1e-4);
    EXPECT_NEAR(lines[2]["time"].get<double>(), 2.0, 1e-4);
    EXPECT_EQ(lines[2]["params"],
              nlohmann::json::parse(R"([["level",7],["animal","dog"],["care","healing"]])"));
    EXPECT_FALSE(lines[2].contains("status"));

    kit->SendEventsBuffer();  // nothing held, nothing written
    EXPECT_EQ(journal.Lines().size(), 3u);
}

TEST_F(AppMetricaKitTest, WhatIsStillBufferedIsWrittenWhenTheKitGoes) {
    Activate();
    kit->ReportEvent("tutorial", {{"tutorial_name", "walk"}, {"tutorial_step", 1}});
    kit->ReportEvent("tutorial", {{"tutorial_name", "take pet"}, {"tutorial_step", 2}});
    // No send is requested here: destroying the kit must write both held events itself.
    kit.reset();
    const std::vector<nlohmann::json> lines = Parsed();
    ASSERT_EQ(lines.size(), 3u);
    // Index [1][1] is the value of the second pair, tutorial_step.
    EXPECT_EQ(lines[1]["params"][1][1], 1);
    EXPECT_EQ(lines[2]["params"][1][1], 2);
}

TEST_F(AppMetricaKitTest, TheApiKeyNeverAppearsInClear) {
    Activate();
    kit->ReportEvent("game_start");
    kit->SendEventsBuffer();
    // The repeated call counts as success, so callers need not track whether they activated
    // before.
    EXPECT_TRUE(kit->Activate({kKey}));  // a second activation only warns
    EXPECT_TRUE(log.Contains("called again", engine::LogLevel::Warning));
    kit.reset();

    for (const std::string& line : journal.Lines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("SECRET"), std::string::npos) << entry.text;
    }
    EXPECT_EQ(Parsed().front()["params"][0], nlohmann::json::parse(R"(["api_key","5d0a…"])"));
    EXPECT_TRUE(log.Contains("5d0a…", engine::LogLevel::Info));
}

TEST(AppMetricaRedactTest, ShortKeysShowNothingOfThemselves) {
    struct Case {
        std::string key;
        std::string shown;
    };
    // A prefix of four characters appears from nine characters up. At eight or fewer it would give
    // away half the key or more, so the ellipsis stands alone, and an empty key gets a marker of
    // its own.
    const Case cases[] = {
        {kKey, "5d0a…"}, {"123456789", "1234…"}, {"12345678", "…"}, {"abc", "…"}, {"", "(none)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::AppMetricaKit::RedactKey(c.key), c.shown) << c.key;
    }
}

TEST_F(AppMetricaKitTest, EventsBeforeActivationAreHeldWithAWarningUntilActivated) {
    kit->ReportEvent("game_start");
    EXPECT_TRUE(log.Contains("before Activate", engine::LogLevel::Warning));
    // Sending while inactive must neither write nor drop the event, so the count stays at 1.
    kit->SendEventsBuffer();
    EXPECT_TRUE(journal.Lines().empty());
    EXPECT_EQ(kit->BufferedCount(), 1u);

    Activate();
    kit->SendEventsBuffer();
    EXPECT_EQ(Events(), (std::vector<std::string>{"AppMetrica activate", "AppMetrica game_start"}));
}

TEST_F(AppMetricaKitTest, AnEmptyKeyIsRefusedAndTheKitStaysInactive) {
    const engine::Status activated = kit->Activate({""});
    EXPECT_FALSE(activated);
    EXPECT_NE(activated.Error().find("API key"), std::string::npos);
    EXPECT_FALSE(kit->IsActivated());
    // A refused activation leaves no line either, so the journal never claims a start that did not
    // happen.
    EXPECT_TRUE(journal.Lines().empty());
}

TEST_F(AppMetricaKitTest, AFailedSendKeepsTheEventsForTheNextOne) {
    Activate();
    kit->ReportEvent("level_start", {{"level", 1}});
    kit->ReportEvent("level_complete", {{"level", 1}});
    journal.SetFailing(true);
    kit->SendEventsBuffer();
    // Both events survive the failed send. The full list compared after the retry shows that each
    // is then written once and in its old order.
    EXPECT_EQ(kit->BufferedCount(), 2u);
    EXPECT_TRUE(log.Contains("2 events stay held", engine::LogLevel::Error));

    journal.SetFailing(false);
    kit->SendEventsBuffer();
    EXPECT_EQ(Events(), (std::vector<std::string>{"AppMetrica activate", "AppMetrica level_start",
                                                  "AppMetrica level_complete"}));

    // A kit that cannot write even at exit says how much it lost.
    kit->ReportEvent("buy_bot");
    journal.SetFailing(true);
    kit.reset();
    // The count is 1 because the two earlier events already went out, leaving just buy_bot in the
    // buffer.
    EXPECT_TRUE(log.Contains("1 events lost at exit", engine::LogLevel::Error));
}

}  // namespace
