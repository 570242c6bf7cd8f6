// libFuzzer's entry for the stored play-time record; the work is in TimerRecordInput.cpp, which the
// ordinary build's replay test runs too.
#include <cstddef>
#include <cstdint>

#include "fuzz/TimerRecordInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::RunTimerRecordInput({data, size});
    return 0;
}
