#include <gtest/gtest.h>

#include "view/canvas/PlayerNotice.h"

namespace {

using frontend::PlayerNotice;

// The notice's clock starts at the first frame that draws it, so one posted while nothing
// was drawn (a fast-forward, a paused window) still gets its full time on screen.
TEST(PlayerNoticeTest, StaysItsTimeFromTheFirstFrameThatDrawsItThenFades) {
    PlayerNotice notice;
    EXPECT_FALSE(notice.Opacity(0.0));
    notice.Post("progress is not being saved: the disk is full");
    EXPECT_EQ(notice.Opacity(100.0), 1.0f);
    EXPECT_EQ(notice.Opacity(100.0 + PlayerNotice::kShowSeconds - PlayerNotice::kFadeSeconds),
              1.0f);
    EXPECT_NEAR(*notice.Opacity(100.0 + PlayerNotice::kShowSeconds - 0.25), 0.25f, 1e-4f);
    EXPECT_FALSE(notice.Opacity(100.0 + PlayerNotice::kShowSeconds));
    EXPECT_FALSE(notice.Opacity(100.0)) << "once down it stays down";
    EXPECT_EQ(notice.Text(), "progress is not being saved: the disk is full");
}

TEST(PlayerNoticeTest, ANewPostRestartsTheClockAndAnEmptyOneOrDismissShowsNothing) {
    PlayerNotice notice;
    notice.Post("first");
    EXPECT_TRUE(notice.Opacity(0.0));
    notice.Post("second");
    EXPECT_EQ(notice.Opacity(PlayerNotice::kShowSeconds - 2.0), 1.0f);
    EXPECT_EQ(notice.Opacity(2.0 * PlayerNotice::kShowSeconds - 3.0), 1.0f);
    EXPECT_EQ(notice.Text(), "second");

    notice.Dismiss();
    EXPECT_FALSE(notice.Opacity(0.0));
    notice.Post("");
    EXPECT_FALSE(notice.Opacity(0.0));
    // A clock that went back (a scene started again) shows the notice from there.
    notice.Post("third");
    EXPECT_TRUE(notice.Opacity(50.0));
    EXPECT_EQ(notice.Opacity(10.0), 1.0f);
    EXPECT_EQ(notice.Opacity(10.0 + PlayerNotice::kShowSeconds - 1.0), 1.0f);
    EXPECT_FALSE(notice.Opacity(10.0 + PlayerNotice::kShowSeconds));
}

}  // namespace
