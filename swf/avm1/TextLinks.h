#pragma once
// Links in text fields (<a href>): what a click on one does.

#include <string>

namespace swf {
class Clip;
}

namespace swf::avm1 {

class Vm;

// A click on a link of a field in `parent`. "asfunction:name,argument"
// calls the function the name leads to from the clip (or _global) with
// the argument; any other address opens as getURL opens it.
void followTextLink(Vm& vm, Clip& parent, const std::string& url, const std::string& target);

} // namespace swf::avm1
