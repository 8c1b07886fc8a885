#pragma once
// The script object of a timeline (the root or a sprite instance). Display
// properties (_x, _currentframe, …) and the children's instance names are
// computed from the clip; everything else is an ordinary property.

#include "swf/avm1/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace swf {
class Clip;
}

namespace swf::avm1 {

class MovieClipObject final : public Object {
  public:
    MovieClipObject(Vm& vm, Object* proto, std::weak_ptr<Clip> clip);

    // The clip, or once it is gone, the clip now at the path it had (the
    // player's references hold a path rather than a clip); null when none.
    Clip* clip() const;
    bool alive() const { return !clip_.expired(); }
    // The clip was renamed or moved: later lookups follow its new path.
    void rememberPath();

    // _lockroot: _root seen from inside this clip is this clip.
    bool locksRoot() const { return locksRoot_; }
    void setLocksRoot(bool locks) { locksRoot_ = locks; }

    bool getComputed(std::string_view name, Value& out) override;
    bool setComputed(std::string_view name, const Value& value) override;
    // The children by name, lowest depth first: for..in lists them, the
    // topmost first, after the clip's own properties.
    void computedKeys(std::vector<std::string>& keys) override;

  private:
    Value rootSeenFrom(Clip& clip);
    Clip* relocate() const;
    // The object of the clip that took over this one's path, or null.
    Object* successor() const;

    std::weak_ptr<Clip> clip_;
    std::string path_; // "_level0.a.b" when last seen
    bool locksRoot_ = false;
};

// The clip behind a value, if it is a live movie clip object.
Clip* clipOf(const Value& value);
// "_level0.a.b" (TargetPath, targetPath()).
std::string dotPath(const Clip& clip);
// "/a/b", "/" for the root (_target).
std::string slashPath(const Clip& clip);

} // namespace swf::avm1
