/*
 * Checks the text of the progress bar for given shares, and when a bar draws at all, measured by
 * how far the position in a temporary file has moved.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/session/ProgressBar.h"

namespace {

TEST(ProgressBarTest, TextFillsWithTheShareDoneAndNeverOverflows) {
    struct Case {
        double done;
        const char* text;
    };
    // Cells are rounded down: 50 of 200 is 25%, or 2.5 of ten cells, so two are filled. Past the
    // end everything stops at 200; below zero the bar and the percentage stop at 0, but the count
    // still shows -3.
    const Case cases[] = {
        {0.0, "[..........]   0%  0/200 game s"},     {50.0, "[##........]  25%  50/200 game s"},
        {190.0, "[#########.]  95%  190/200 game s"}, {200.0, "[##########] 100%  200/200 game s"},
        {250.0, "[##########] 100%  200/200 game s"}, {-3.0, "[..........]   0%  -3/200 game s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::ProgressBar::Text(c.done, 200.0, 10), c.text) << c.done;
    }
}

TEST(ProgressBarTest, OffATerminalNothingIsWritten) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    app::ProgressBar bar(file, 10.0, false);
    bar.Update(5.0, 1.0);
    bar.Finish();
    EXPECT_EQ(std::ftell(file), 0L);
    std::fclose(file);
}

TEST(ProgressBarTest, OnATerminalRedrawsAtMostTenTimesASecondAndAlwaysAtTheEnd) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    app::ProgressBar bar(file, 10.0, true);
    bar.Update(1.0, 0.00);
    const long first = std::ftell(file);
    bar.Update(2.0, 0.05);  // too soon: skipped
    EXPECT_EQ(std::ftell(file), first);
    // Only 0.06 s after the first drawing, so the time limit alone would have skipped it.
    bar.Update(10.0, 0.06);  // the end is always drawn
    EXPECT_GT(std::ftell(file), first);
    std::fclose(file);
}

}  // namespace
