#pragma once
// Carries out what loadMovie and loadVariables asked for during a frame:
// movies replace their target clip's content, variables land on the
// target's object. Only files inside the movie's own folder are read.

#include "swf/player/LoadRequest.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace swf {
struct RunContext;
}

namespace swf::avm1 {

class Vm;

// Whether a script may have `url` loaded: a relative path below the movie's
// folder, with no ".." step, no drive and no scheme. Logs why not.
bool mayLoad(Vm& vm, std::string_view what, std::string_view url);

// Runs and clears ctx.loads. `folder` is the movie's own; when empty (a
// movie read from memory) nothing can be loaded. Gives the content whose
// observers wait to hear that its first frame has run.
std::vector<LoadedContent> runLoadRequests(Vm& vm, RunContext& ctx,
                                           const std::filesystem::path& folder);

// Tells those observers, once the content's first frame has run.
void announceInitialized(const std::vector<LoadedContent>& loaded);

} // namespace swf::avm1
