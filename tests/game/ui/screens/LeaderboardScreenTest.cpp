/*
 * Tests that Show() plays the opening clip for true and the closing clip for false, and does
 * nothing when no clip player is set. No frames run between calls, so each must switch clips at
 * once, even with the previous one unfinished.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "game/ui/screens/LeaderboardScreen.h"
#include "tests/support/SceneFixture.h"

namespace Game::UI {
namespace {

using LeaderboardScreenTest = testing_support::SceneFixture;

TEST_F(LeaderboardScreenTest, ShowAndHidePlayTheirClipsAndNeedNoClipsToBeCalled) {
    engine::GameObject& panel = Object("Leaderboard");
    auto& screen = panel.AddComponent<LeaderboardScreen>();
    screen.Show(true);  // no clips set: nothing to play, nothing to fail

    auto& clips = panel.AddComponent<engine::ClipPlayer>(std::vector<engine::ClipPlayer::Clip>{
        {"ShowLeaderboard", 0.5f, false}, {"HideLeaderboard", 0.5f, false}});
    screen.showAnimation = &clips;
    struct Case {
        bool show;
        const char* clip;
    };
    // Opening comes up again after a close, to show that the panel can be reused.
    for (const Case& c : {Case{true, "ShowLeaderboard"}, Case{false, "HideLeaderboard"},
                          Case{true, "ShowLeaderboard"}}) {
        screen.Show(c.show);
        EXPECT_EQ(clips.CurrentClip(), c.clip);
    }
}

}  // namespace
}  // namespace Game::UI
