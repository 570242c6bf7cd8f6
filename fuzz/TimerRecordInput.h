#pragma once

#include <cstdint>
#include <span>

namespace fuzzing {

// Puts bytes in the settings store as the stored "AnalitycTimer" play-time record and runs
// a launch of the play-time timer on it: open, begin, a few seconds of play, a pause, a
// resume, the end. A record that does not decode, or whose values no run of the game
// writes, must give the fresh record; whatever the text, the timer keeps its ranges, reports
// only minutes 1..599 and leaves a record that decodes.
void RunTimerRecordInput(std::span<const std::uint8_t> input);

}  // namespace fuzzing
