/*
 * Tests how a clip's name and progress become the opacity of a full-screen cover, first through
 * the static CoverFor and then through a TransitionFade following a real ClipPlayer. The covered
 * flag carries the last outcome between calls, which is what an idle player shows. With a player,
 * each drawn frame is Cover followed by EndFrame.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "tests/support/SceneFixture.h"
#include "view/canvas/TransitionFade.h"

namespace {

using frontend::TransitionFade;

TEST(TransitionFade, ShowCoversHideClearsAndTheLastOneHolds) {
    bool covered = false;
    EXPECT_FLOAT_EQ(TransitionFade::CoverFor("", 0.0f, covered), 0.0f);
    EXPECT_FLOAT_EQ(TransitionFade::CoverFor("Show", 0.0f, covered), 0.0f);
    // The flag flips as soon as the clip is seen, while the cover itself is still 0.
    EXPECT_TRUE(covered);
    EXPECT_FLOAT_EQ(TransitionFade::CoverFor("Show", 0.5f, covered), 0.5f);
    EXPECT_FLOAT_EQ(TransitionFade::CoverFor("Show", 1.0f, covered), 1.0f);
    // Idle after showing: still covered; an unrelated clip changes nothing.
    EXPECT_FLOAT_EQ(TransitionFade::CoverFor("", 0.0f, covered), 1.0f);
    EXPECT_FLOAT_EQ(TransitionFade::CoverFor("Wiggle", 0.3f, covered), 1.0f);
    // The progress is eased: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
    EXPECT_FLOAT_EQ(TransitionFade::CoverFor("Hide", 0.25f, covered), 1.0f - 0.15625f);
    EXPECT_FALSE(covered);
    EXPECT_FLOAT_EQ(TransitionFade::CoverFor("", 0.0f, covered), 0.0f);
}

class TransitionFadeOnAPlayer : public testing_support::SceneFixture {
protected:
    engine::ClipPlayer& player =
        Object("Transition")
            .AddComponent<engine::ClipPlayer>(std::vector<engine::ClipPlayer::Clip>{
                {"Show", 0.4f, false}, {"Hide", 0.4f, false}});
    TransitionFade fade;

    // Advances the clip first, then draws and closes the frame; EndFrame is needed for the fade to
    // notice frames without a draw.
    float Frame() {
        Frames(1);
        const float cover = fade.Cover(player);
        fade.EndFrame();
        return cover;
    }
};

TEST_F(TransitionFadeOnAPlayer, FollowsTheClipsFrameByFrameAndRemembersTheOutcome) {
    EXPECT_FLOAT_EQ(Frame(), 0.0f);
    ASSERT_TRUE(player.Play("Show"));
    // Below the lowest cover, so the first comparison holds.
    float last = -1.0f;
    for (int i = 0; i < 30; ++i) {
        const float cover = Frame();
        EXPECT_GE(cover, last);
        last = cover;
    }
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(Frame(), 1.0f);  // the screen stays covered once the clip is over

    player.Play("Hide");
    EXPECT_LT(Frame(), 1.0f);
    // Time passes here without EndFrame, so the fade does not count these as frames that skipped
    // the player.
    Frames(30);
    EXPECT_FLOAT_EQ(Frame(), 0.0f);
}

TEST_F(TransitionFadeOnAPlayer, APlayerNotDrawnForAFrameIsForgotten) {
    player.Play("Show");
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    ASSERT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(Frame(), 1.0f);
    // Frame() has already closed its own frame, so this second EndFrame closes one without a Cover
    // call. The remembered outcome is dropped, and the idle player reads as clear.
    fade.EndFrame();  // a frame in which it was not drawn
    EXPECT_FLOAT_EQ(fade.Cover(player), 0.0f);
}

}  // namespace
