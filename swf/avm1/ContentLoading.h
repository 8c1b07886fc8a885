#pragma once
// Carries out what loadMovie and loadVariables asked for during a frame:
// movies replace their target clip's content, variables land on the
// target's object. Only files inside the movie's own folder are read.

#include <filesystem>
#include <string_view>

namespace swf {
struct RunContext;
}

namespace swf::avm1 {

class Vm;

// Whether a script may have `url` loaded: a relative path below the movie's
// folder, with no ".." step, no drive and no scheme. Logs why not.
bool mayLoad(Vm& vm, std::string_view what, std::string_view url);

// Runs and clears ctx.loads. `folder` is the movie's own; when empty (a
// movie read from memory) nothing can be loaded.
void runLoadRequests(Vm& vm, RunContext& ctx, const std::filesystem::path& folder);

} // namespace swf::avm1
