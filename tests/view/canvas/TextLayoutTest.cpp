#include <gtest/gtest.h>

#include <string>

#include "tests/view/canvas/CanvasFixture.h"
#include "view/canvas/TextLayout.h"

namespace {

using Alignment = engine::UiText::Alignment;
using frontend::LayoutText;
using frontend::TextBlock;

// A 200 x 100 box at (50, 20) (window pixels, y down); "abcd" at 20 px is 40 x 20.
constexpr glm::vec2 kBoxMin{50.0f, 20.0f};
constexpr glm::vec2 kBoxMax{250.0f, 120.0f};

TEST(TextLayout, EachAlignmentAnchorsTheLabelOnItsSideOfTheBox) {
    struct Case {
        Alignment alignment;
        glm::vec2 topLeft;
    };
    const Case cases[] = {
        {Alignment::TopLeft, {50, 20}},       {Alignment::Top, {130, 20}},
        {Alignment::TopRight, {210, 20}},     {Alignment::Left, {50, 60}},
        {Alignment::Center, {130, 60}},       {Alignment::Right, {210, 60}},
        {Alignment::BottomLeft, {50, 100}},   {Alignment::Bottom, {130, 100}},
        {Alignment::BottomRight, {210, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const TextBlock block =
            LayoutText("abcd", 20.0f, c.alignment, kBoxMin, kBoxMax, canvas_test::FakeMeasure);
        ASSERT_EQ(block.lines.size(), 1u);
        EXPECT_FLOAT_EQ(block.fontPixels, 20.0f);
        EXPECT_FLOAT_EQ(block.lines[0].topLeft.x, c.topLeft.x);
        EXPECT_FLOAT_EQ(block.lines[0].topLeft.y, c.topLeft.y);
        EXPECT_FLOAT_EQ(block.lines[0].width, 40.0f);
    }
}

TEST(TextLayout, LinesOfAMultiLineLabelAreAlignedOneByOne) {
    const TextBlock block = LayoutText("ab\nabcdef", 20.0f, Alignment::Right, kBoxMin, kBoxMax,
                                       canvas_test::FakeMeasure);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_EQ(block.lines[0].text, "ab");
    EXPECT_FLOAT_EQ(block.lines[0].topLeft.x, 230.0f);
    EXPECT_FLOAT_EQ(block.lines[0].topLeft.y, 50.0f);
    EXPECT_FLOAT_EQ(block.lines[1].topLeft.x, 190.0f);
    EXPECT_FLOAT_EQ(block.lines[1].topLeft.y, 70.0f);
}

// A caption too wide for its box: broken at spaces where the box has the height for it,
// shrunk where it has not, and centred over the box at half size when even that is not
// enough.
TEST(TextLayout, TooWideLabelsWrapThenShrinkThenOverflowEvenly) {
    // 24 characters at 20 px: 240 px wide in a 200 px box that holds five lines.
    const std::string caption = "Take the pet to the bath";
    const TextBlock wrapped =
        LayoutText(caption, 20.0f, Alignment::Center, kBoxMin, kBoxMax, canvas_test::FakeMeasure);
    EXPECT_FLOAT_EQ(wrapped.fontPixels, 20.0f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].text, "Take the pet to the");
    EXPECT_EQ(wrapped.lines[1].text, "bath");
    for (const TextBlock::Line& line : wrapped.lines) {
        EXPECT_LE(line.width, 200.0f);
    }

    // A box one line high: the caption shrinks until it fits on that line.
    const TextBlock shrunk =
        LayoutText(caption, 20.0f, Alignment::Center, {0, 0}, {200, 22}, canvas_test::FakeMeasure);
    ASSERT_EQ(shrunk.lines.size(), 1u);
    EXPECT_LT(shrunk.fontPixels, 20.0f);
    EXPECT_GE(shrunk.fontPixels, 10.0f);
    EXPECT_LE(shrunk.lines[0].width, 200.5f);

    // Far too long for its box: half size, overflowing both sides alike.
    const TextBlock overflowing = LayoutText("abcdefghijklmnopqrstuvwxyz", 20.0f, Alignment::Center,
                                             {0, 0}, {100, 22}, canvas_test::FakeMeasure);
    ASSERT_EQ(overflowing.lines.size(), 1u);
    EXPECT_FLOAT_EQ(overflowing.fontPixels, 10.0f);
    EXPECT_FLOAT_EQ(overflowing.lines[0].topLeft.x, 0.5f * (100.0f - 130.0f));
}

TEST(TextLayout, EmptyLabelsOrSizesLayOutNothing) {
    EXPECT_TRUE(LayoutText("", 20.0f, Alignment::Center, kBoxMin, kBoxMax, canvas_test::FakeMeasure)
                    .lines.empty());
    EXPECT_TRUE(
        LayoutText("abc", 0.0f, Alignment::Center, kBoxMin, kBoxMax, canvas_test::FakeMeasure)
            .lines.empty());
}

}  // namespace
