#include "swf/avm1/MovieClipObject.h"

#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"

#include <algorithm>
#include <cmath>

namespace swf::avm1 {

namespace {

constexpr double kPi = 3.14159265358979323846;

double roundToTwips(double pixels) {
    return std::round(pixels * kTwipsPerPixel) / kTwipsPerPixel;
}

} // namespace

MovieClipObject::MovieClipObject(Vm& vm, Object* proto, std::weak_ptr<Clip> clip)
    : Object(vm, proto, ObjectKind::MovieClip), clip_(std::move(clip)) {}

Clip* MovieClipObject::clip() const {
    return clip_.lock().get();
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
    return (parent == "/" ? parent : parent + "/") + clip.name();
}

bool MovieClipObject::getComputed(std::string_view name, Value& out) {
    Clip* c = clip();
    if (!c)
        return false;
    if (Clip* child = c->childNamed(name, vm_.caseSensitive())) {
        out = vm_.clipObject(*child);
        return true;
    }
    if (name.empty() || name.front() != '_')
        return false;
    const auto is = [&](std::string_view n) { return vm_.namesEqual(name, n); };
    const Placement* placement = c->placement();
    if (is("_currentframe")) {
        out = static_cast<double>(c->currentFrame() + 1);
    } else if (is("_totalframes") || is("_framesloaded")) {
        out = static_cast<double>(c->totalFrames());
    } else if (is("_name")) {
        out = c->name();
    } else if (is("_target")) {
        out = slashPath(*c);
    } else if (is("_parent")) {
        out = c->parent() ? Value(vm_.clipObject(*c->parent())) : Value();
    } else if (is("_root") || is("_level0")) {
        out = vm_.root() ? Value(vm_.clipObject(*vm_.root())) : Value();
    } else if (is("_global") && vm_.swfVersion() >= 6) {
        out = vm_.global();
    } else if (is("_x")) {
        out = placement ? placement->matrix.tx / kTwipsPerPixel : 0.0;
    } else if (is("_y")) {
        out = placement ? placement->matrix.ty / kTwipsPerPixel : 0.0;
    } else if (is("_xscale")) {
        out = placement ? std::hypot(placement->matrix.a, placement->matrix.b) * 100 : 100.0;
    } else if (is("_yscale")) {
        out = placement ? std::hypot(placement->matrix.c, placement->matrix.d) * 100 : 100.0;
    } else if (is("_rotation")) {
        out = placement ? std::atan2(placement->matrix.b, placement->matrix.a) * 180 / kPi : 0.0;
    } else if (is("_alpha")) {
        out = placement ? placement->colorTransform.aMult / 256.0 * 100 : 100.0;
    } else if (is("_visible")) {
        out = placement ? placement->visible : true;
    } else {
        return false;
    }
    return true;
}

bool MovieClipObject::setComputed(std::string_view name, const Value& value) {
    Clip* c = clip();
    if (!c || name.empty() || name.front() != '_')
        return false;
    const auto is = [&](std::string_view n) { return vm_.namesEqual(name, n); };
    if (is("_currentframe") || is("_totalframes") || is("_framesloaded") || is("_target") ||
        is("_parent") || is("_root"))
        return true; // read-only
    if (is("_name")) {
        c->setName(vm_.toString(value));
        return true;
    }
    Placement* placement = c->placement();
    if (!placement)
        return false;
    const double n = vm_.toNumber(value);
    Matrix& m = placement->matrix;
    if (is("_x")) {
        if (std::isfinite(n))
            m.tx = roundToTwips(n) * kTwipsPerPixel;
    } else if (is("_y")) {
        if (std::isfinite(n))
            m.ty = roundToTwips(n) * kTwipsPerPixel;
    } else if (is("_xscale") || is("_yscale") || is("_rotation")) {
        if (!std::isfinite(n))
            return true;
        double xscale = std::hypot(m.a, m.b);
        double yscale = std::hypot(m.c, m.d);
        double rotation = std::atan2(m.b, m.a);
        const double skew = std::atan2(-m.c, m.d) - rotation;
        if (is("_xscale"))
            xscale = n / 100;
        else if (is("_yscale"))
            yscale = n / 100;
        else
            rotation = n * kPi / 180;
        m.a = xscale * std::cos(rotation);
        m.b = xscale * std::sin(rotation);
        m.c = -yscale * std::sin(rotation + skew);
        m.d = yscale * std::cos(rotation + skew);
    } else if (is("_alpha")) {
        if (std::isfinite(n))
            placement->colorTransform.aMult =
                static_cast<std::int16_t>(std::clamp(n * 2.56, -32768.0, 32767.0));
    } else if (is("_visible")) {
        placement->visible = vm_.toBoolean(value);
    } else {
        return false;
    }
    if (RunContext* ctx = vm_.runContext())
        ctx->changed = true;
    return true;
}

} // namespace swf::avm1
