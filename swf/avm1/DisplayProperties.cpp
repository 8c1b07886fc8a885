/*
 * Reads and writes a clip's underscore properties, such as _x or _quality, by name.
 * getDisplayProperty and setDisplayProperty look the name up in kProperties and call the getter or
 * setter of its row. Position, scale, rotation, alpha and visibility live in the clip's display
 * list entry, while quality, sound buffer and the player's focus rectangle live in the settings of
 * the current run context. Either may be absent: getters then fall back to a default and setters
 * change nothing. Setters that alter the entry's placement also flag the context as changed.
 */
#include "swf/avm1/DisplayProperties.h"

#include "swf/avm1/KeyboardFocus.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/player/Clip.h"
#include "swf/player/ClipGeometry.h"
#include "swf/player/NameMatch.h"
#include "swf/player/ScriptTransform.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>

namespace swf::avm1 {

namespace {

using Getter = Value (*)(Vm&, Clip&);
using Setter = void (*)(Vm&, Clip&, const Value&);

// One row of the property table. Plain function pointers keep the table constexpr.
struct DisplayProperty {
    std::string_view name;
    Getter get;
    Setter set; // null: read-only
};

// A number a display property accepts: undefined, null, NaN and the
// infinities leave the property as it was.
std::optional<double> settableNumber(Vm& vm, const Value& value) {
    // Tested before the conversion, so the outcome does not depend on which number undefined or
    // null would turn into.
    if (value.isNullish())
        return std::nullopt;
    const double n = vm.toNumber(value);
    if (!std::isfinite(n))
        return std::nullopt;
    return n;
}

// _rotation takes the infinities too, and keeps the NaN they come to.
std::optional<double> settableAngle(Vm& vm, const Value& value) {
    if (value.isNullish())
        return std::nullopt;
    const double n = vm.toNumber(value);
    if (std::isnan(n))
        return std::nullopt;
    return n;
}

// Pixels to whole twips, dropping the fraction as the player does.
double truncatedTwips(double pixels) {
    // 1.27 pixels are 25.4 twips and become 25, which reads back as 1.25; -1.27 becomes -25, as
    // trunc goes towards zero. The clamp keeps the result within 32 bits.
    return std::trunc(std::clamp(pixels * kTwipsPerPixel, double(INT32_MIN), double(INT32_MAX)));
}

// Called by the setters after a write to the entry. Without a run context there is nothing to
// flag.
void changed(Vm& vm) {
    if (RunContext* ctx = vm.runContext())
        ctx->changed = true;
}

// Null while no run context is set, so callers must test it.
PlayerSettings* settingsOf(Vm& vm) {
    RunContext* ctx = vm.runContext();
    return ctx ? &ctx->settings : nullptr;
}

const Movie* movieOf(Vm& vm) {
    RunContext* ctx = vm.runContext();
    return ctx ? &ctx->movie : nullptr;
}

// The box around the clip in its parent's space (or the root's own).
Rect boundsInParent(Vm& vm, Clip& clip) {
    // The movie is needed to measure the clip's content; without it the box counts as empty and
    // the sizes read 0.
    const Movie* movie = movieOf(vm);
    if (!movie)
        return kNoBounds;
    const DisplayObject* entry = clip.entry();
    // The root has no entry and hence no placement, so the identity matrix stands in.
    return boundsOf(clip, entry ? TwipsMatrix::from(entry->placement.matrix) : TwipsMatrix{},
                    *movie);
}

double pixels(Twips twips) {
    return double(twips) / kTwipsPerPixel;
}

// A box far off the stage may be wider than twips can count.
double widthInPixels(const Rect& box) {
    return (double(box.xMax) - double(box.xMin)) / kTwipsPerPixel;
}

double heightInPixels(const Rect& box) {
    return (double(box.yMax) - double(box.yMin)) / kTwipsPerPixel;
}

Value getX(Vm&, Clip& clip) {
    const DisplayObject* entry = clip.entry();
    // The matrix holds twips, so 25 reads as 1.25 pixels. A clip without an entry sits at 0.
    return entry ? entry->placement.matrix.tx / kTwipsPerPixel : 0.0;
}

Value getY(Vm&, Clip& clip) {
    const DisplayObject* entry = clip.entry();
    return entry ? entry->placement.matrix.ty / kTwipsPerPixel : 0.0;
}

void setX(Vm& vm, Clip& clip, const Value& value) {
    DisplayObject* entry = clip.entry();
    if (const auto n = settableNumber(vm, value); n && entry) {
        entry->placement.matrix.tx = truncatedTwips(*n);
        // Marks the placement as set by script, beside the new value itself.
        entry->transformedByScript = true;
        changed(vm);
    }
}

void setY(Vm& vm, Clip& clip, const Value& value) {
    DisplayObject* entry = clip.entry();
    if (const auto n = settableNumber(vm, value); n && entry) {
        entry->placement.matrix.ty = truncatedTwips(*n);
        entry->transformedByScript = true;
        changed(vm);
    }
}

Value getXScale(Vm&, Clip& clip) {
    DisplayObject* entry = clip.entry();
    // The entry keeps scales as factors while scripts see percent: a factor of 0.5 reads as 50,
    // and the setters divide by 100 again.
    return entry ? scaleRotationOf(*entry).xscale * 100.0 : 100.0;
}

Value getYScale(Vm&, Clip& clip) {
    DisplayObject* entry = clip.entry();
    return entry ? scaleRotationOf(*entry).yscale * 100.0 : 100.0;
}

Value getRotation(Vm&, Clip& clip) {
    DisplayObject* entry = clip.entry();
    return entry ? scaleRotationOf(*entry).rotation : 0.0;
}

void setXScaleProperty(Vm& vm, Clip& clip, const Value& value) {
    DisplayObject* entry = clip.entry();
    if (const auto n = settableNumber(vm, value); n && entry) {
        setXScale(*entry, *n / 100.0);
        changed(vm);
    }
}

void setYScaleProperty(Vm& vm, Clip& clip, const Value& value) {
    DisplayObject* entry = clip.entry();
    if (const auto n = settableNumber(vm, value); n && entry) {
        setYScale(*entry, *n / 100.0);
        changed(vm);
    }
}

void setRotationProperty(Vm& vm, Clip& clip, const Value& value) {
    DisplayObject* entry = clip.entry();
    if (const auto n = settableAngle(vm, value); n && entry) {
        // Brought into the normal range of degrees before it is stored, so a script may read back
        // another number than it set.
        setRotation(*entry, normalizedDegrees(*n));
        changed(vm);
    }
}

Value getAlpha(Vm&, Clip& clip) {
    const DisplayObject* entry = clip.entry();
    // A multiplier of 256 is fully opaque and reads as 100.
    return entry ? entry->placement.colorTransform.aMult / 256.0 * 100.0 : 100.0;
}

void setAlpha(Vm& vm, Clip& clip, const Value& value) {
    DisplayObject* entry = clip.entry();
    // The clamp comes before the cast, as a double outside the 16-bit range has no defined
    // conversion. Setting 20000 gives 51200, is held at 32767 and reads back as about 12799.6.
    if (const auto n = settableNumber(vm, value); n && entry) {
        // Kept in 8.8 fixed point, so 33 reads back as 32.8125.
        entry->placement.colorTransform.aMult = static_cast<std::int16_t>(
            std::clamp(std::trunc(*n / 100.0 * 256.0), -32768.0, 32767.0));
        entry->transformedByScript = true;
        changed(vm);
    }
}

Value getVisible(Vm&, Clip& clip) {
    const DisplayObject* entry = clip.entry();
    return entry ? entry->placement.visible : true;
}

// A number, as in the days of Flash 4: "false" is NaN and changes nothing.
void setVisible(Vm& vm, Clip& clip, const Value& value) {
    DisplayObject* entry = clip.entry();
    if (const auto n = settableNumber(vm, value); n && entry) {
        entry->placement.visible = *n != 0.0;
        changed(vm);
        // A hidden object loses the focus at once.
        if (!entry->placement.visible)
            dropLostFocus(vm);
    }
}

Value getWidth(Vm& vm, Clip& clip) {
    // This is the upright box around the clip as placed, so turning a clip changes its _width even
    // though its scales stay the same.
    const Rect box = boundsInParent(vm, clip);
    return hasBounds(box) ? widthInPixels(box) : 0.0;
}

Value getHeight(Vm& vm, Clip& clip) {
    const Rect box = boundsInParent(vm, clip);
    return hasBounds(box) ? heightInPixels(box) : 0.0;
}

// Setting _width or _height picks the scales the player would: on a turned
// clip the box's sides mix both of the clip's own sides.
struct Sides {
    // Both stay 0 for a clip with nothing to measure.
    double width = 0;
    double height = 0;
};

// Measured with the identity matrix, so the clip's own scale and rotation do not count; setWidth
// and setHeight relate the wanted size to these sides.
Sides ownSides(Vm& vm, Clip& clip) {
    const Movie* movie = movieOf(vm);
    const Rect box = movie ? boundsOf(clip, TwipsMatrix{}, *movie) : kNoBounds;
    if (!hasBounds(box))
        return {};
    return {widthInPixels(box), heightInPixels(box)};
}

void applyScales(Vm& vm, DisplayObject& entry, double xscale, double yscale) {
    // A side of zero makes the formulas of setWidth and setHeight divide by zero; the infinity or
    // NaN that results is stored as scale 0.
    setXScale(entry, std::isfinite(xscale) ? xscale : 0.0);
    setYScale(entry, std::isfinite(yscale) ? yscale : 0.0);
    changed(vm);
}

void setWidth(Vm& vm, Clip& clip, const Value& value) {
    DisplayObject* entry = clip.entry();
    const auto n = settableNumber(vm, value);
    if (!n || !entry)
        return;
    const Sides own = ownSides(vm, clip);
    // Worked example for an unturned clip of 100 by 50 set to width 200: aspect is 0.5, targetX 2,
    // cos 1 and sin 0. xscale comes to 0.5 * 2 / (1 * 0.5) = 2, and yscale to 0.5 * kept.yscale /
    // 0.5, its old value.
    const double aspect = own.height / own.width;
    const double targetX = own.width != 0.0 ? *n / own.width : 0.0;
    const double targetY = own.width != 0.0 ? *n / own.height : 0.0;
    // The old scales and angle have to be read before applyScales overwrites them, as both new
    // scales are computed from them.
    const ScaleRotation kept = scaleRotationOf(*entry);
    const double turn = kept.rotation * (std::numbers::pi / 180.0);
    // Absolute values, because the size of the box is the same whichever quadrant the clip is
    // turned into.
    const double cos = std::abs(std::cos(turn));
    const double sin = std::abs(std::sin(turn));
    const double xscale =
        aspect * (cos * targetX + sin * targetY) / ((cos + aspect * sin) * (aspect * cos + sin));
    // On a turned clip the other scale moves too: near 90 degrees cos is about 0 and yscale takes
    // on the old xscale.
    const double yscale = (sin * kept.xscale + aspect * cos * kept.yscale) / (aspect * cos + sin);
    applyScales(vm, *entry, xscale, yscale);
}

void setHeight(Vm& vm, Clip& clip, const Value& value) {
    DisplayObject* entry = clip.entry();
    const auto n = settableNumber(vm, value);
    if (!n || !entry)
        return;
    const Sides own = ownSides(vm, clip);
    // The mirror of setWidth, with aspect the other way up. An unturned clip of 100 by 50 set to
    // height 100 has aspect 2 and targetY 2, so yscale becomes 2 * 2 / (1 * 2) = 2 and xscale
    // keeps its value.
    const double aspect = own.width / own.height;
    const double targetX = own.height != 0.0 ? *n / own.width : 0.0;
    const double targetY = own.height != 0.0 ? *n / own.height : 0.0;
    const ScaleRotation kept = scaleRotationOf(*entry);
    const double turn = kept.rotation * (std::numbers::pi / 180.0);
    const double cos = std::abs(std::cos(turn));
    const double sin = std::abs(std::sin(turn));
    const double xscale = (aspect * cos * kept.xscale + sin * kept.yscale) / (aspect * cos + sin);
    const double yscale =
        aspect * (sin * targetX + cos * targetY) / ((cos + aspect * sin) * (aspect * cos + sin));
    applyScales(vm, *entry, xscale, yscale);
}

Value getCurrentFrame(Vm&, Clip& clip) {
    // Frames count from 0 inside and from 1 in scripts. A negative frame is raised to 0 first, so
    // it reads as 1.
    return static_cast<double>(std::max(clip.currentFrame(), 0) + 1);
}

Value getTotalFrames(Vm&, Clip& clip) {
    // Serves _framesloaded as well, so a script comparing the two finds every frame loaded.
    return static_cast<double>(clip.totalFrames());
}

Value getName(Vm&, Clip& clip) {
    return clip.name();
}

void setName(Vm& vm, Clip& clip, const Value& value) {
    // The name changes first, so that rememberPath works with the new one. The cast relies on a
    // clip's object being a MovieClipObject.
    clip.setName(vm.toString(value));
    static_cast<MovieClipObject*>(vm.clipObject(clip))->rememberPath();
}

Value getTarget(Vm&, Clip& clip) {
    return slashPath(clip);
}

// Where the clip's last drag would drop it, as a slash path.
Value getDropTarget(Vm& vm, Clip& clip) {
    if (const std::shared_ptr<const Clip> target = clip.dropTarget(); target && !target->removed())
        return Value(slashPath(*target));
    // With no live drop target, scripts before version 6 get undefined and later ones an empty
    // string.
    return vm.swfVersion() < 6 ? Value() : Value("");
}

Value getUrl(Vm& vm, Clip&) {
    const PlayerSettings* settings = settingsOf(vm);
    return settings ? Value(settings->url) : Value("");
}

Value getHighQuality(Vm& vm, Clip&) {
    const PlayerSettings* settings = settingsOf(vm);
    const ScriptQuality quality = settings ? settings->quality : ScriptQuality::High;
    // Medium has no number of its own here and reads as 0, like Low.
    return quality == ScriptQuality::Best ? 2.0 : quality == ScriptQuality::High ? 1.0 : 0.0;
}

void setHighQuality(Vm& vm, Clip&, const Value& value) {
    PlayerSettings* settings = settingsOf(vm);
    const double n = vm.toNumber(value);
    if (!settings || std::isnan(n))
        return;
    // 2 gives Best and 0 gives Low; everything else up to 1.5, negative numbers included, gives
    // High. Medium can be set through _quality but not here.
    settings->quality = n > 1.5    ? ScriptQuality::Best
                        : n == 0.0 ? ScriptQuality::Low
                                   : ScriptQuality::High;
}

constexpr std::array<std::pair<ScriptQuality, std::string_view>, 4> kQualityNames{{
    {ScriptQuality::Low, "LOW"},
    {ScriptQuality::Medium, "MEDIUM"},
    {ScriptQuality::High, "HIGH"},
    {ScriptQuality::Best, "BEST"},
}};

Value getQuality(Vm& vm, Clip&) {
    const PlayerSettings* settings = settingsOf(vm);
    const ScriptQuality quality = settings ? settings->quality : ScriptQuality::High;
    for (const auto& [level, name] : kQualityNames)
        if (level == quality)
            return name;
    return "HIGH";
}

void setQuality(Vm& vm, Clip&, const Value& value) {
    PlayerSettings* settings = settingsOf(vm);
    const std::string text = vm.toString(value);
    // Case does not matter, so "low" works; a text that matches no name leaves the quality as it
    // was.
    for (const auto& [level, name] : kQualityNames)
        if (settings && equalsIgnoringCase(text, name))
            settings->quality = level;
}

// The focus rectangle is the player's, read and set through any clip
// before version 6 and through the root from then on; other clips and
// buttons then have their own, null until set.
Value getFocusRect(Vm& vm, Clip& clip) {
    const PlayerSettings* settings = settingsOf(vm);
    if (!settings)
        return Value::null();
    // The type follows the version: a number before version 6, a boolean afterwards.
    if (vm.swfVersion() < 6)
        return settings->focusRect ? 1.0 : 0.0;
    if (!clip.parent())
        return settings->focusRect;
    const DisplayObject* entry = clip.entry();
    return entry && entry->focusRect ? Value(*entry->focusRect) : Value::null();
}

void setFocusRect(Vm& vm, Clip& clip, const Value& value) {
    PlayerSettings* settings = settingsOf(vm);
    if (!settings)
        return;
    if (vm.swfVersion() < 6 || !clip.parent()) {
        // The player's own setting has no unset state, so undefined and null are ignored here,
        // whereas below they clear the clip's own choice and it reads as null again.
        if (!value.isNullish())
            settings->focusRect = vm.toBoolean(value);
        return;
    }
    if (DisplayObject* entry = clip.entry())
        entry->focusRect = value.isNullish() ? std::nullopt : std::optional(vm.toBoolean(value));
}

Value getSoundBufferTime(Vm& vm, Clip&) {
    const PlayerSettings* settings = settingsOf(vm);
    return static_cast<double>(settings ? settings->soundBufferSeconds : 5);
}

void setSoundBufferTime(Vm& vm, Clip&, const Value& value) {
    PlayerSettings* settings = settingsOf(vm);
    const double n = vm.toNumber(value);
    if (!settings || std::isnan(n))
        return;
    // The fraction is dropped, so 2.9 stores 2. Values beyond int, the infinities among them,
    // become INT_MIN, because casting them would be undefined.
    settings->soundBufferSeconds =
        n >= double(INT_MIN) && n <= double(INT_MAX) ? static_cast<int>(n) : INT_MIN;
}

// The mouse in the clip's own coordinates; where it is on the stage when the
// clip is squashed flat.
Point mouseInClip(Vm& vm, Clip& clip) {
    const PlayerSettings* settings = settingsOf(vm);
    if (!settings)
        return {};
    // A clip scaled to zero in one direction has no inverse matrix, which leaves `toClip` empty.
    const auto toClip = clipToStage(clip).inverse();
    return toClip ? toClip->apply(settings->mouse) : settings->mouse;
}

Value getXMouse(Vm& vm, Clip& clip) {
    // The mouse is kept in twips, hence the conversion.
    return pixels(mouseInClip(vm, clip).x);
}

Value getYMouse(Vm& vm, Clip& clip) {
    return pixels(mouseInClip(vm, clip).y);
}

// In the order GetProperty and SetProperty number them.
constexpr std::array<DisplayProperty, 22> kProperties{{
    {"_x", getX, setX},
    {"_y", getY, setY},
    {"_xscale", getXScale, setXScaleProperty},
    {"_yscale", getYScale, setYScaleProperty},
    {"_currentframe", getCurrentFrame, nullptr},
    {"_totalframes", getTotalFrames, nullptr},
    {"_alpha", getAlpha, setAlpha},
    {"_visible", getVisible, setVisible},
    {"_width", getWidth, setWidth},
    {"_height", getHeight, setHeight},
    {"_rotation", getRotation, setRotationProperty},
    {"_target", getTarget, nullptr},
    {"_framesloaded", getTotalFrames, nullptr},
    {"_name", getName, setName},
    {"_droptarget", getDropTarget, nullptr},
    {"_url", getUrl, nullptr},
    {"_highquality", getHighQuality, setHighQuality},
    {"_focusrect", getFocusRect, setFocusRect},
    {"_soundbuftime", getSoundBufferTime, setSoundBufferTime},
    {"_quality", getQuality, setQuality},
    {"_xmouse", getXMouse, nullptr},
    {"_ymouse", getYMouse, nullptr},
}};

const DisplayProperty* find(std::string_view name) {
    // Every name in the table starts with an underscore, so ordinary variable names are turned
    // away without comparing strings.
    if (name.empty() || name.front() != '_')
        return nullptr;
    for (const DisplayProperty& property : kProperties)
        if (equalsIgnoringCase(property.name, name))
            return &property;
    return nullptr;
}

} // namespace

bool getDisplayProperty(Vm& vm, Clip& clip, std::string_view name, Value& out) {
    const DisplayProperty* property = find(name);
    // False tells the caller that the name is no display property, and `out` is left untouched.
    if (!property)
        return false;
    out = property->get(vm, clip);
    return true;
}

bool setDisplayProperty(Vm& vm, Clip& clip, std::string_view name, const Value& value) {
    const DisplayProperty* property = find(name);
    if (!property)
        return false;
    // Writing a read-only property such as _target does nothing but still returns true, which sets
    // it apart from an unknown name.
    if (property->set)
        property->set(vm, clip, value);
    return true;
}

} // namespace swf::avm1
