/*
 * Plays named clips of fixed length on a ClipPlayer and checks when they end, wrap, are
 * interrupted or are refused. Progress comes from stepped frames, and ends are read from a list
 * that the OnClipFinished callback fills. That list separates a clip that ran out, which is
 * reported, from one that was stopped or replaced, which is not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/object/Cloneable.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/Recorder.h"

namespace {

using engine::ClipPlayer;
using engine::LogLevel;

class ClipPlayerTest : public anim_test::AnimFixture {
protected:
    // Each clip is a name, a length in seconds and whether it loops. At 60 frames per second, Show
    // lasts 30 frames and Hide 15.
    ClipPlayer& player = Object("Panel").AddComponent<ClipPlayer>(std::vector<ClipPlayer::Clip>{
        {"Show", 0.5f, false}, {"Hide", 0.25f, false}, {"Pulse", 0.5f, true}});
    testing_support::Recorder finished;

    void SetUp() override {
        player.OnClipFinished.Subscribe([this](const std::string& name) { finished.Add(name); });
    }
};

TEST_F(ClipPlayerTest, AClipPlaysForItsLengthAndReportsItsEndOnce) {
    ASSERT_TRUE(player.Play("Show"));
    EXPECT_TRUE(player.IsPlaying("Show"));
    EXPECT_FALSE(player.IsPlaying("Hide"));
    EXPECT_EQ(player.CurrentClip(), "Show");
    Frames(15);
    EXPECT_NEAR(player.NormalizedTime(), 0.5f, 1e-4f);
    Frames(14);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(finished.lines.empty());
    Frames(1);  // 30 frames = 0.5 s
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CurrentClip(), "");
    Frames(30);
    EXPECT_EQ(finished.lines, (std::vector<std::string>{"Show"}));
}

// Starts a clip from inside its own Update, as game code does.
class Starter : public engine::Cloneable<Starter> {
public:
    explicit Starter(ClipPlayer* target = nullptr) : player(target) {}
    ClipPlayer* player;
    void Update() override {
        // Clearing the pointer makes this a single start; later updates do nothing.
        if (player) {
            player->Play("Hide");
            player = nullptr;
        }
    }
};

TEST_F(ClipPlayerTest, AClipStartedDuringAFrameLastsTheSameWhicheverUpdateRunsFirst) {
    engine::GameObject& early = Object("early");
    early.AddComponent<Starter>();  // runs before the player
    ClipPlayer& later = Object("later").AddComponent<ClipPlayer>(
        std::vector<ClipPlayer::Clip>{{"Hide", 0.25f, false}});
    // The pointer is set afterwards because the starter has to be added before the player it
    // starts exists.
    early.GetComponent<Starter>()->player = &later;
    Object("late").AddComponent<Starter>(&player);  // runs after the player
    // The frame that starts the clip does not count towards its time, whichever update ran first,
    // so 15 frames leave only 14 of progress.
    Frames(15);  // started in frame 1, so 0.25 s takes frames 2 to 16
    EXPECT_TRUE(later.IsPlaying("Hide"));
    EXPECT_TRUE(player.IsPlaying("Hide"));
    Frames(1);
    EXPECT_FALSE(later.IsPlaying());
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, ALoopingClipWrapsAndNeverFinishes) {
    player.Play("Pulse");
    // 45 frames are 0.75 s, and 0.75 / 0.5 is 1.5 passes, which wraps to 0.5.
    Frames(45);  // 1.5 passes
    EXPECT_TRUE(player.IsPlaying("Pulse"));
    EXPECT_NEAR(player.NormalizedTime(), 0.5f, 1e-3f);
    Frames(600);
    EXPECT_TRUE(player.IsPlaying("Pulse"));
    EXPECT_TRUE(finished.lines.empty());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(finished.lines.empty());
}

TEST_F(ClipPlayerTest, AnUnknownClipIsReportedAndLeavesThePlayingOneAlone) {
    player.Play("Show");
    Frames(6);
    EXPECT_FALSE(player.Play("Shwo"));
    EXPECT_TRUE(log.Contains("ClipPlayer on 'Panel': no clip named 'Shwo'", LogLevel::Warning));
    EXPECT_TRUE(player.IsPlaying("Show"));
    // Six frames are 0.1 s of 0.5 s, so the failed call did not restart the clip.
    EXPECT_NEAR(player.NormalizedTime(), 0.2f, 1e-4f);
}

TEST_F(ClipPlayerTest, PlayingAnotherClipInterruptsWithoutFinishing) {
    player.Play("Show");
    Frames(10);
    player.Play("Hide");
    Frames(15);
    EXPECT_EQ(finished.lines, (std::vector<std::string>{"Hide"}));
}

TEST_F(ClipPlayerTest, NothingPlaysOnAnInactiveObjectAndDeactivatingStops) {
    player.Play("Pulse");
    Frames(3);
    player.GetGameObject().SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Play("Show"));
    EXPECT_FALSE(player.IsPlaying());
    player.GetGameObject().SetActive(true);
    // Show needs 30 frames, so a request kept from the inactive time would have finished by now.
    Frames(60);
    EXPECT_TRUE(finished.lines.empty());
}

}  // namespace
