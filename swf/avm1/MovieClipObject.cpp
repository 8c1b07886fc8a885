/*
 * Gives scripts a lasting reference to a clip that may come and go. The object holds the clip
 * weakly together with its path; once the clip is destroyed, reads and writes are forwarded to the
 * object of whichever clip now sits at that path. While the clip lives, children and underscore
 * properties are computed from it on each access. Searches by name are charged to the script's
 * action budget.
 */
#include "swf/avm1/MovieClipObject.h"

#include "swf/avm1/ButtonObject.h"
#include "swf/avm1/DisplayProperties.h"
#include "swf/avm1/TextFieldObject.h"
#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"

#include <algorithm>

namespace swf::avm1 {

MovieClipObject::MovieClipObject(Vm& vm, Object* proto, std::weak_ptr<Clip> clip)
    : Object(vm, proto, ObjectKind::MovieClip), clip_(std::move(clip)) {
    rememberPath();
}

// If the clip is already gone the stored path stays as it was, since relocate depends on it from
// then on.
void MovieClipObject::rememberPath() {
    if (const auto live = clip_.lock())
        path_ = dotPath(*live);
}

// The pointer carries no ownership: the temporary lock ends on return, so callers should not keep
// it.
Clip* MovieClipObject::clip() const {
    if (const auto live = clip_.lock())
        return live.get();
    return relocate();
}

namespace {

// A search by name looks at every child, once for clips, buttons and text
// fields each; a few children's worth of comparisons cost about as much as
// one action.
std::uint64_t lookupCost(const Clip& clip) {
    // Integer division makes small clips free: 7 children cost 0 and 40 cost 5.
    return clip.displayList().size() / 8;
}

} // namespace

Clip* MovieClipObject::relocate() const {
    constexpr std::string_view kRoot = "_level0";
    if (path_.compare(0, kRoot.size(), kRoot) != 0)
        return nullptr;
    Clip* current = vm_.root();
    std::size_t pos = kRoot.size();
    while (current && pos < path_.size()) {
        // pos stands on the separator before the next name. For "_level0.a.b" it starts at 7,
        // where next is 9 and the name is "a"; then pos is 9, next is the length 11 and the name
        // is "b". A name that is not found ends the walk with null.
        const std::size_t next = std::min(path_.find('.', pos + 1), path_.size());
        vm_.spendActions(lookupCost(*current));
        current = current->childNamed(std::string_view(path_).substr(pos + 1, next - pos - 1),
                                      vm_.caseSensitive());
        pos = next;
    }
    return current;
}

// Null while the original clip exists, which tells getComputed and setComputed to work on this
// object.
Object* MovieClipObject::successor() const {
    if (!clip_.expired())
        return nullptr;
    Clip* found = relocate();
    return found ? vm_.clipObject(*found) : nullptr;
}

Clip* clipOf(const Value& value) {
    auto* object = dynamic_cast<MovieClipObject*>(value.object());
    return object ? object->clip() : nullptr;
}

std::string dotPath(const Clip& clip) {
    if (!clip.parent())
        return "_level0";
    return dotPath(*clip.parent()) + "." + clip.name();
}

std::string slashPath(const Clip& clip) {
    if (!clip.parent())
        return "/";
    const std::string parent = slashPath(*clip.parent());
    // The root's path already ends in a slash, so none is added after it: "/a", then "/a/b".
    return (parent == "/" ? parent : parent + "/") + clip.name();
}

Value MovieClipObject::rootSeenFrom(Clip& clip) {
    // The search includes the clip itself, and the nearest one that locks its root wins; otherwise
    // it ends at the clip without a parent.
    for (Clip* c = &clip; c; c = c->parent()) {
        auto* object = static_cast<MovieClipObject*>(vm_.clipObject(*c));
        if (object->locksRoot_ || !c->parent())
            return object;
    }
    return {};
}

bool MovieClipObject::getComputed(std::string_view name, Value& out) {
    // A reference to a clip that is gone reads the clip now at its path.
    if (Object* next = successor()) {
        out = next->get(name);
        return true;
    }
    Clip* c = clip();
    if (!c)
        return false;
    // Charged once, ahead of the child, button and field searches. Their order decides which one a
    // shared name gives, and all three come before the underscore properties.
    vm_.spendActions(lookupCost(*c));
    if (Clip* child = c->childNamed(name, vm_.caseSensitive())) {
        out = vm_.clipObject(*child);
        return true;
    }
    if (Object* button = buttonNamed(vm_, *c, name)) {
        out = button;
        return true;
    }
    if (const auto field = c->fieldNamed(name, vm_.caseSensitive())) {
        out = textFieldObject(vm_, *c, field);
        return true;
    }
    if (name.empty() || name.front() != '_')
        return false;
    const auto is = [&](std::string_view n) { return vm_.namesEqual(name, n); };
    if (is("_parent")) {
        out = c->parent() ? Value(vm_.clipObject(*c->parent())) : Value();
    } else if (is("_root")) {
        out = rootSeenFrom(*c);
    } else if (is("_level0")) {
        // In versions before 6 the name falls through to the display properties.
        out = vm_.root() ? Value(vm_.clipObject(*vm_.root())) : Value();
    } else if (is("_global") && vm_.swfVersion() >= 6) {
        out = vm_.global();
    } else {
        return getDisplayProperty(vm_, *c, name, out);
    }
    return true;
}

void MovieClipObject::computedKeys(std::vector<std::string>& keys) {
    Clip* c = clip();
    if (!c)
        return;
    // Only clips that have a name are listed.
    for (const auto& [depth, object] : c->displayList())
        if (object.clip && !object.clip->name().empty())
            keys.push_back(object.clip->name());
}

bool MovieClipObject::setComputed(std::string_view name, const Value& value) {
    if (Object* next = successor()) {
        next->set(name, value);
        return true;
    }
    Clip* c = clip();
    // Returning false means that nothing was set here. Names without a leading underscore end this
    // way, even when a child clip has that name.
    if (!c || name.empty() || name.front() != '_')
        return false;
    // A script's own property of that name wins over the clip's.
    if (findOwn(name))
        return false;
    return setDisplayProperty(vm_, *c, name, value);
}

} // namespace swf::avm1
