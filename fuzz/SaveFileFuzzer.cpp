// libFuzzer's entry for save files; the work is in SaveFileInput.cpp, which the ordinary
// build's replay test runs too.
#include <cstddef>
#include <cstdint>

#include "fuzz/SaveFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::OpenSaveFileInput({data, size});
    return 0;
}
