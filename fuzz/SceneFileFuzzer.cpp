// libFuzzer's entry for scene files; the work is in SceneFileInput.cpp, which the ordinary
// build's replay test runs too.
#include <cstddef>
#include <cstdint>

#include "fuzz/SceneFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::LoadSceneFileInput({data, size});
    return 0;
}
