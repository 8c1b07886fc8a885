// libFuzzer entry: a version byte and one frame script of a fixed movie, so
// mutations land in the interpreter instead of the movie's container. A
// crash, a hang or runaway memory here is a fault of the engine.

#include "fuzz/RunScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    glimmer::fuzz::runScript({data, size});
    return 0;
}
