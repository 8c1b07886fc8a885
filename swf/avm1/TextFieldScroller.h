#pragma once
// onScroller: a field whose scroll values moved (scrolled by a script, the
// user or the wheel, or its text grown or cut) tells its object and its
// listeners once the scripts that moved them are done.

namespace swf {
class Clip;
}

namespace swf::avm1 {

class Vm;

// Every field under `root` that scripts know of and whose scroll, maxscroll,
// hscroll or maxhscroll changed since the last look.
void reportScrolledFields(Vm& vm, Clip& root);

} // namespace swf::avm1
