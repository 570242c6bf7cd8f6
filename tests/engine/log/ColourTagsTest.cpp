/*
 * Checks the handling of colour tags in log text: removing them, splitting text into coloured runs
 * and rendering it with terminal escapes. A tag counts only when it is written in lower case,
 * carries six or eight hex digits and has a partner; anything else stays as ordinary text. The
 * stripping cases come from a table, the other two functions have tests of their own.
 */
#include <gtest/gtest.h>

#include "engine/log/ColourTags.h"

namespace engine {
namespace {

// The views point at string literals, which live as long as the program, so copying a case is
// fine. The name becomes part of the test's name and must be unique, with no spaces or
// punctuation.
struct StripCase {
    const char* name;
    std::string_view text;
    std::string_view plain;
};

class StripColourTagsTest : public testing::TestWithParam<StripCase> {};

TEST_P(StripColourTagsTest, LeavesOnlyTheTextOutsideWellFormedPairs) {
    EXPECT_EQ(StripColourTags(GetParam().text), GetParam().plain);
}

// A closing tag pairs with the nearest open one. In OuterUnpaired it therefore takes the inner
// tag, and the outer opening tag remains in the output as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripColourTagsTest,
    testing::Values(
        StripCase{"Plain", "no tags here", "no tags here"}, StripCase{"Empty", "", ""},
        StripCase{"Upper", "<color=#FFEB04>MoneyCount save value 3!</color>",
                  "MoneyCount save value 3!"},
        StripCase{"Lower", "<color=#ffeb04>x</color>", "x"},
        StripCase{"WithAlpha", "<color=#FF666680>x</color>", "x"},
        StripCase{"TextAround", "a <color=#7F7F7F>b</color> c", "a b c"},
        StripCase{"Nested", "<color=#FF0000>a<color=#00FF00>b</color>c</color>", "abc"},
        StripCase{"Sequential", "<color=#FF0000>a</color><color=#00FF00>b</color>", "ab"},
        StripCase{"EmptyInside", "<color=#FF0000></color>", ""},
        StripCase{"LoneClose", "a</color>", "a</color>"},
        StripCase{"LoneOpen", "<color=#FF0000>a", "<color=#FF0000>a"},
        StripCase{"OuterUnpaired", "<color=#FF0000>a<color=#00FF00>b</color>", "<color=#FF0000>ab"},
        StripCase{"NamedColour", "<color=red>a</color>", "<color=red>a</color>"},
        StripCase{"FiveDigits", "<color=#FFEB0>a</color>", "<color=#FFEB0>a</color>"},
        StripCase{"SevenDigits", "<color=#FFEB04A>a</color>", "<color=#FFEB04A>a</color>"},
        StripCase{"NotHex", "<color=#GGEB04>a</color>", "<color=#GGEB04>a</color>"},
        StripCase{"UnclosedAtEnd", "<color=#FFEB04", "<color=#FFEB04"},
        StripCase{"OtherMarkup", "<b>bold</b> 1 < 2 > 0", "<b>bold</b> 1 < 2 > 0"},
        StripCase{"CapitalTagName", "<COLOR=#FFFFFF>a</COLOR>", "<COLOR=#FFFFFF>a</COLOR>"},
        StripCase{"NonAscii", "<color=#7F7F7F>все нормально</color>", "все нормально"}),
    [](const testing::TestParamInfo<StripCase>& param) { return std::string(param.param.name); });

TEST(SplitColourRunsTest, NestedTagRestoresOuterColour) {
    const auto runs = SplitColourRuns("x<color=#FF0000>a<color=#00ff00>b</color>c</color>y");
    // Stops the test before the indexing below if the number of runs is wrong.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "x");
    EXPECT_FALSE(runs[0].colour.has_value());
    EXPECT_EQ(runs[1].text, "a");
    // Comparing the optional directly also fails when it is empty, so has_value needs no check of
    // its own.
    EXPECT_EQ(runs[1].colour, (TagColour{255, 0, 0}));
    EXPECT_EQ(runs[2].text, "b");
    EXPECT_EQ(runs[2].colour, (TagColour{0, 255, 0}));
    EXPECT_EQ(runs[3].text, "c");
    EXPECT_EQ(runs[3].colour, (TagColour{255, 0, 0}));
    EXPECT_EQ(runs[4].text, "y");
    EXPECT_FALSE(runs[4].colour.has_value());
}

TEST(SplitColourRunsTest, AlphaDigitsAreReadButNotKept) {
    const auto runs = SplitColourRuns("<color=#0A0B0C00>a</color>");
    ASSERT_EQ(runs.size(), 1u);
    // 0A, 0B and 0C are 10, 11 and 12; the alpha of 00 does not hide the run.
    EXPECT_EQ(runs[0].colour, (TagColour{10, 11, 12}));
}

TEST(RenderColourTagsAnsiTest, UsesTrueColourAndResetsAfterEachRun) {
    EXPECT_EQ(RenderColourTagsAnsi("a<color=#FFEB04>b</color>c"), "a\x1b[38;2;255;235;4mb\x1b[0mc");
    // Each run ends with a reset, so the outer red has to be sent again before "c". Text outside
    // tags gets no escapes.
    EXPECT_EQ(RenderColourTagsAnsi("<color=#FF0000>a<color=#00FF00>b</color>c</color>"),
              "\x1b[38;2;255;0;0ma\x1b[0m\x1b[38;2;0;255;0mb\x1b[0m\x1b[38;2;255;0;0mc\x1b[0m");
    EXPECT_EQ(RenderColourTagsAnsi("a</color>"), "a</color>");
}

}  // namespace
}  // namespace engine
