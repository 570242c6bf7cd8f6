/*
 * Checks what the console sink writes to its stream in each colour mode. Every test gives a sink
 * the fixture's temporary file, writes entries and then compares the whole content. Levels other
 * than info appear as a prefix, and the entry's time is not printed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/log/ConsoleLogSink.h"

namespace engine {
namespace {

// A console stream that is not a terminal, read back after writing.
class ConsoleLogSinkTest : public testing::Test {
protected:
    // The flush and the return to the start come before reading what was written through the same
    // stream. The read loop ends when fread returns 0.
    std::string Written() {
        std::fflush(_stream.get());
        std::rewind(_stream.get());
        std::string text;
        char buffer[256];
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, _stream.get())) {
            text.append(buffer, read);
        }
        return text;
    }

    // The fixture keeps ownership and closes the file after the test body, so the stream outlives
    // a sink declared there.
    std::FILE* Stream() { return _stream.get(); }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> _stream{std::tmpfile()};
};

TEST_F(ConsoleLogSinkTest, AutoStripsTagsWhenTheStreamIsNotATerminal) {
    ConsoleLogSink sink(Stream(), ColourMode::Auto);
    EXPECT_FALSE(sink.UsesColour());
    sink.Write({1.0, LogLevel::Info, "<color=#FFEB04>MoneyCount save value 3!</color>"});
    sink.Write({1.0, LogLevel::Warning, "low <color=#FF6666>stock</color>"});
    sink.Write({1.0, LogLevel::Error, "broken"});
    EXPECT_EQ(Written(), "MoneyCount save value 3!\nwarning: low stock\nerror: broken\n");
}

TEST_F(ConsoleLogSinkTest, NeverStripsTags) {
    ConsoleLogSink sink(Stream(), ColourMode::Never);
    // The lone "<" is not a tag and must survive the stripping.
    sink.Write({0.0, LogLevel::Info, "<color=#7F7F7F>grey</color> 1 < 2"});
    EXPECT_EQ(Written(), "grey 1 < 2\n");
}

TEST_F(ConsoleLogSinkTest, AlwaysColoursTagsAndLevelMarks) {
    ConsoleLogSink sink(Stream(), ColourMode::Always);
    EXPECT_TRUE(sink.UsesColour());
    sink.Write({0.0, LogLevel::Info, "<color=#FFEB04>y</color>"});
    sink.Write({0.0, LogLevel::Warning, "w"});
    sink.Write({0.0, LogLevel::Error, "e"});
    // Colours are used although the stream is no terminal. The level mark has its own colour, bold
    // yellow or bold red, and is reset before the message so that the text stays plain.
    EXPECT_EQ(Written(),
              "\x1b[38;2;255;235;4my\x1b[0m\n"
              "\x1b[1;33mwarning: \x1b[0mw\n"
              "\x1b[1;31merror: \x1b[0me\n");
}

}  // namespace
}  // namespace engine
