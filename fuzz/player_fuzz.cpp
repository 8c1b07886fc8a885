// libFuzzer entry: any bytes as a movie. A crash, a hang or runaway memory
// here is a fault of the engine, never of the input.

#include "fuzz/PlayAndRender.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    glimmer::fuzz::playAndRender({data, size});
    return 0;
}
