#pragma once
// After a frame's scripts, every text field bound to a variable shows the
// variable's current value.

namespace swf {

class Clip;
struct RunContext;

void refreshBoundFields(Clip& root, RunContext& ctx);

} // namespace swf
