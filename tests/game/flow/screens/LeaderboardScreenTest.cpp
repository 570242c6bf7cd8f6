/*
 * Checks that the leaderboard panel turns Show(true) and Show(false) into its two named clips, and
 * that the close button leads to the hiding one once Init has bound it. CurrentClip is read
 * straight after each call, with no wait for a clip to end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/ui/UiButton.h"
#include "game/flow/screens/LeaderboardScreen.h"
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
    // Showing again after hiding catches a screen that reacts only the first time.
    for (const Case& c : {Case{true, "ShowLeaderboard"}, Case{false, "HideLeaderboard"},
                          Case{true, "ShowLeaderboard"}}) {
        screen.Show(c.show);
        EXPECT_EQ(clips.CurrentClip(), c.clip);
    }
}

TEST_F(LeaderboardScreenTest, ItsCloseButtonClosesItOnceInitHasBoundIt) {
    engine::GameObject& panel = Object("Leaderboard");
    auto& screen = panel.AddComponent<LeaderboardScreen>();
    auto& clips = panel.AddComponent<engine::ClipPlayer>(std::vector<engine::ClipPlayer::Clip>{
        {"ShowLeaderboard", 0.5f, false}, {"HideLeaderboard", 0.5f, false}});
    screen.showAnimation = &clips;
    auto& close =
        scene.CreateObject("Close", &panel.GetTransform()).AddComponent<engine::UiButton>();
    screen.closeButton = &close;
    screen.Show(true);
    close.Press();
    EXPECT_EQ(clips.CurrentClip(), "ShowLeaderboard") << "nothing is bound before Init";

    screen.Init();
    // A second Init must replace the binding, not add to it, or one press would close the board
    // twice.
    screen.Init();
    EXPECT_EQ(close.OnClick.Count(), 1u);
    ASSERT_TRUE(close.Press());
    EXPECT_EQ(clips.CurrentClip(), "HideLeaderboard");

    // Moved out of the panel so that it outlives it and its listeners can still be counted.
    close.GetTransform().SetParent(nullptr, true);
    scene.Destroy(panel);
    Frames(1);
    EXPECT_TRUE(close.OnClick.Empty());
}

}  // namespace
}  // namespace Game::UI
