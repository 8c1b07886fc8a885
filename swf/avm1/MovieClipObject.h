#pragma once
// The script object of a timeline (the root or a sprite instance). Display
// properties (_x, _currentframe, …) and the children's instance names are
// computed from the clip; everything else is an ordinary property.

#include "swf/avm1/Object.h"

#include <memory>
#include <string>

namespace swf {
class Clip;
}

namespace swf::avm1 {

class MovieClipObject final : public Object {
  public:
    MovieClipObject(Vm& vm, Object* proto, std::weak_ptr<Clip> clip);

    // Null once the clip has left the stage.
    Clip* clip() const;
    bool alive() const { return !clip_.expired(); }

    bool getComputed(std::string_view name, Value& out) override;
    bool setComputed(std::string_view name, const Value& value) override;

  private:
    std::weak_ptr<Clip> clip_;
};

// The clip behind a value, if it is a live movie clip object.
Clip* clipOf(const Value& value);
// "_level0.a.b" (TargetPath, targetPath()).
std::string dotPath(const Clip& clip);
// "/a/b", "/" for the root (_target).
std::string slashPath(const Clip& clip);

} // namespace swf::avm1
