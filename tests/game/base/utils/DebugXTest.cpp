/*
 * Pins down the exact text of coloured log lines. One part checks the wrapping alone, as a string:
 * the colour digits in the tag and the untouched message inside it. The other sends messages
 * through a real log into a sink that keeps them in memory, so the level and the text can be read
 * back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/log/MemoryLogSink.h"
#include "game/base/utils/DebugX.h"

namespace Korvan {
namespace {

struct ColourCase {
    std::optional<glm::vec4> color;
    const char* tag;
};

TEST(DebugXTest, ColorPartWrapsTheMessageInAHexTag) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are scaled by 255 before the cut: 0.5 gives 127.5, then 127, written 7F. No colour
    // gives the grey 7F7F7F, and alpha adds no digits.
    const ColourCase cases[] = {
        {std::nullopt, "7F7F7F"},
        {DebugX::Yellow, "FFEB04"},
        {glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f), "FFEB04"},
        {glm::vec4(1.0f, 0.4f, 0.4f, 1.0f), "FF6666"},
        {glm::vec4(0.0f, 0.0f, 0.0f, 0.0f), "000000"},
        {glm::vec4(0.999f, 0.5f, 0.0039f, 1.0f), "FE7F00"},  // truncated, not rounded
        {glm::vec4(2.0f, -1.0f, nan, 1.0f), "FF0000"},       // out of range: clamped
    };
    for (const ColourCase& c : cases) {
        EXPECT_EQ(DebugX::ColorPart("Hello", c.color),
                  std::string("<color=#") + c.tag + ">Hello</color>");
    }
}

TEST(DebugXTest, ColorPartKeepsTheMessageAsItIs) {
    EXPECT_EQ(DebugX::ColorPart("a {0} } <b>\nc"), "<color=#7F7F7F>a {0} } <b>\nc</color>");
    EXPECT_EQ(DebugX::ColorPart(""), "<color=#7F7F7F></color>");
}

TEST(DebugXTest, ColorMessageWritesAnInfoLine) {
    engine::Log log;
    engine::MemoryLogSink& sink = log.AddSink<engine::MemoryLogSink>();
    DebugX::ColorMessage(log, "MoneyCount save value 5!", DebugX::Yellow);
    DebugX::ColorMessage(log, "note");
    ASSERT_EQ(sink.Entries().size(), 2u);
    EXPECT_EQ(sink.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(sink.Entries()[0].text, "<color=#FFEB04>MoneyCount save value 5!</color>");
    EXPECT_EQ(sink.Entries()[1].text, "<color=#7F7F7F>note</color>");
}

}  // namespace
}  // namespace Korvan
