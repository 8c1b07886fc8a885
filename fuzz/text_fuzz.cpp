// libFuzzer entry: style sheets with HTML, and font tags, each in a small
// movie that shows them (see TextInput.h). A crash, a hang or runaway memory
// here is a fault of the engine.

#include "fuzz/TextInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    glimmer::fuzz::runText({data, size});
    return 0;
}
