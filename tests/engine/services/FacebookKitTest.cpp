/*
 * Checks how initialisation and activation of the Facebook kit reach the journal. Init runs its
 * callback before it returns, with the kit already initialised, so a callback can activate the app
 * directly. Activation is written on each call, initialisation once.
 */
#include <string>
#include <vector>

#include "engine/log/MemoryLogSink.h"
#include "engine/services/FacebookKit.h"
#include "tests/engine/services/JournalLines.h"

namespace {

class FacebookKitTest : public services_test::JournalFixture {
protected:
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    engine::FacebookKit kit{journal, scene};

    // The start-up rule of the game's own Facebook component.
    void Activate() {
        if (kit.IsInitialized()) {
            kit.ActivateApp();
        } else {
            kit.Init([this] { kit.ActivateApp(); });
        }
    }
};

TEST_F(FacebookKitTest, InitRunsItsCallbackInitialisedAndTheActivationFollows) {
    bool initialisedInCallback = false;
    kit.Init([&] {
        initialisedInCallback = kit.IsInitialized();
        kit.ActivateApp();
    });
    EXPECT_TRUE(initialisedInCallback);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Facebook init", "Facebook activate_app"}));
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Warning));
}

TEST_F(FacebookKitTest, EveryLaunchAndResumeActivatesButInitialisesOnce) {
    Activate();
    Seconds(2.0);
    // The kit is initialised by now, so this call takes the direct branch and adds one
    // activate_app line at 2 seconds, without a second init.
    Activate();  // back from pause
    EXPECT_EQ(Events(), (std::vector<std::string>{"Facebook init", "Facebook activate_app",
                                                  "Facebook activate_app"}));
    EXPECT_NEAR(Parsed().back()["time"].get<double>(), 2.0, 1e-4);

    int calls = 0;
    kit.Init([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // A repeated Init still runs its callback, so callers waiting on it are not stranded, but the
    // journal stays at the three earlier lines.
    EXPECT_EQ(journal.Lines().size(), 3u);
}

TEST_F(FacebookKitTest, AnActivationBeforeInitWarnsAndIsStillWritten) {
    kit.ActivateApp();
    EXPECT_TRUE(log.Contains("before Init", engine::LogLevel::Warning));
    EXPECT_EQ(Events(), std::vector<std::string>{"Facebook activate_app"});
}

}  // namespace
