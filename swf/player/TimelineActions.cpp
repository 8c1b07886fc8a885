/*
 * Runs a block of timeline actions against a clip without a real value stack. The loop in run cuts
 * the bytes into records, an action code followed for some codes by a 16-bit length and a body,
 * and carries three things from one record to the next: the target clip, the constant pool and the
 * last value pushed. Jumps whose frame comes from a pushed value go through gotoFrame2, and target
 * paths through resolveTarget. Action codes without a case are stepped over.
 */
#include "swf/player/TimelineActions.h"

#include "swf/format/ActionCodes.h"
#include "swf/player/Clip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace swf {

namespace {

// Little-endian reads bounded by the payload of one action.
class Payload {
  public:
    explicit Payload(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool atEnd() const { return pos_ >= bytes_.size(); }
    // Past the end this gives 0 and does not move. The wider reads are built on it, so a payload
    // that is too short reads as zeros and never beyond its bytes.
    std::uint8_t u8() { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }
    std::uint16_t u16() {
        // Read in a statement of its own because C++ does not fix which operand of | is evaluated
        // first. The bytes 2C 01 give 0x2C + 0x100 = 300.
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        return lo | (std::uint32_t{u16()} << 16);
    }
    std::string string() {
        std::string s;
        while (pos_ < bytes_.size() && bytes_[pos_] != 0)
            s += static_cast<char>(bytes_[pos_++]);
        // Steps over the terminator. When the payload ends without one, this leaves pos_ beyond
        // the end, which is why atEnd compares with >=.
        ++pos_;
        return s;
    }
    void skip(std::size_t n) { pos_ += n; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// A 16-bit count comes first, then that many strings. If the payload runs out early, the remaining
// entries are empty strings, so the indices of the others still hold.
std::vector<std::string> readConstantPool(Payload payload) {
    std::vector<std::string> pool(payload.u16());
    for (auto& entry : pool)
        entry = payload.string();
    return pool;
}

// The last value a Push leaves on the stack, as far as frame numbers and
// labels go: numbers and strings; anything else is "no constant".
std::variant<std::monostate, double, std::string> lastPushed(Payload payload,
                                                             const std::vector<std::string>& pool) {
    std::variant<std::monostate, double, std::string> value;
    // Each value overwrites the one before it, since the last one pushed is on top of the stack.
    // An empty payload leaves "no constant".
    while (!payload.atEnd()) {
        const std::uint8_t type = payload.u8();
        switch (type) {
        case action::String:
            value = payload.string();
            break;
        case action::Float: {
            const std::uint32_t bits = payload.u32();
            float f;
            std::memcpy(&f, &bits, sizeof f);
            value = static_cast<double>(f);
            break;
        }
        case action::Double: { // two 32-bit halves, high word first
            const std::uint64_t high = payload.u32();
            // 1.0 is stored as 00 00 F0 3F 00 00 00 00: the high word 0x3FF00000, then a low word
            // of 0.
            const std::uint64_t bits = (high << 32) | payload.u32();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            value = d;
            break;
        }
        case action::Integer:
            value = static_cast<double>(static_cast<std::int32_t>(payload.u32()));
            break;
        case action::Constant8:
        case action::Constant16: {
            const std::size_t index = type == action::Constant8 ? payload.u8() : payload.u16();
            if (index < pool.size())
                value = pool[index];
            else
                value = std::monostate{};
            break;
        }
        case action::Register:
        case action::Boolean:
            // The value itself is not known here, but its one byte must be passed over or the next
            // type would be read from the wrong place.
            payload.skip(1);
            value = std::monostate{};
            break;
        case action::Null:
        case action::Undefined:
            value = std::monostate{};
            break;
        default: // a type of unknown size: nothing after it can be read
            return std::monostate{};
        }
    }
    return value;
}

// Numbers as a script prints them: integers without a fraction, others with
// up to 15 significant digits.
std::string formatNumber(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0"; // and -0
    char text[32];
    // The %g form drops trailing zeros: 3.0 prints as "3" and 2.50 as "2.5".
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Only a pushed string or number is known to this runner; a traced value it
// cannot know is left out rather than printed wrong.
void traceValue(const std::variant<std::monostate, double, std::string>& value, RunContext& ctx) {
    if (const auto* text = std::get_if<std::string>(&value))
        ctx.trace(*text);
    else if (const auto* number = std::get_if<double>(&value))
        ctx.trace(formatNumber(*number));
}

} // namespace

void TimelineActions::run(std::span<const std::uint8_t> actions, Clip& clip, RunContext& ctx) {
    Clip* target = &clip;
    std::vector<std::string> pool;
    Pushed pushed;
    std::size_t pos = 0;
    while (pos < actions.size()) {
        const std::uint8_t code = actions[pos++];
        if (code == action::End)
            break;
        std::span<const std::uint8_t> body;
        if (action::hasPayload(code)) {
            // A record cut off in its length or its body ends the run; the actions before it have
            // already taken effect.
            if (pos + 2 > actions.size())
                break;
            const std::size_t length = actions[pos] | (actions[pos + 1] << 8);
            pos += 2;
            if (pos + length > actions.size())
                break;
            body = actions.subspan(pos, length);
            pos += length;
        }
        Payload payload(body);
        // Each action takes the pushed value away, so only the action right after a Push sees it:
        // Push then Trace prints, while Push, Stop, Trace prints nothing.
        const Pushed previous = std::exchange(pushed, std::monostate{});
        switch (code) {
        case action::Stop:
            if (target)
                target->stop();
            break;
        case action::Play:
            if (target)
                target->play();
            break;
        case action::NextFrame:
            if (target) {
                target->gotoFrame(target->currentFrame() + 1, ctx);
                target->stop();
            }
            break;
        case action::PreviousFrame:
            if (target) {
                target->gotoFrame(target->currentFrame() - 1, ctx);
                target->stop();
            }
            break;
        case action::GotoFrame:
            if (target)
                target->gotoFrame(payload.u16(), ctx);
            break;
        case action::GotoLabel:
            if (target)
                if (const auto frame = target->frameOfLabel(payload.string()))
                    target->gotoFrame(*frame, ctx);
            break;
        case action::SetTarget: {
            const std::string path = payload.string();
            // Paths start from the clip the actions belong to, not from the current target, and an
            // empty path returns to that clip. A path that leads nowhere makes target null, and
            // the clip actions then do nothing until another SetTarget finds a clip.
            target = path.empty() ? &clip : resolveTarget(clip, path);
            break;
        }
        case action::ConstantPool:
            pool = readConstantPool(payload);
            break;
        case action::Push:
            pushed = lastPushed(payload, pool);
            break;
        case action::Trace:
            traceValue(previous, ctx);
            break;
        case action::DefineFunction:
        case action::DefineFunction2: // the body follows; it runs only when called
            // The last two bytes of the body give the size of the function's code, and pos already
            // stands at its start. With 0A 00 there, the next 10 bytes are skipped, or fewer if
            // the block ends first.
            if (body.size() >= 2)
                pos = std::min(actions.size(),
                               pos + (body[body.size() - 2] | (body[body.size() - 1] << 8)));
            break;
        case action::GotoFrame2: {
            const std::uint8_t flags = payload.u8();
            // The bias is in the payload only when its flag is set.
            const int bias = (flags & action::HasSceneBias) ? payload.u16() : 0;
            if (target)
                gotoFrame2(*target, previous, (flags & action::GotoAndPlay) != 0, bias, ctx);
            break;
        }
        default:
            break;
        }
    }
}

void TimelineActions::gotoFrame2(Clip& target, const Pushed& frame, bool play, int bias,
                                 RunContext& ctx) {
    Clip* clip = &target;
    std::optional<int> index;
    // Pushed frame numbers count from 1 and gotoFrame counts from 0: frame 5 with a bias of 10
    // goes to 5 - 1 + 10 = 14. With NaN, an infinity or no constant, index stays empty and the
    // clip is left as it was.
    if (const double* number = std::get_if<double>(&frame)) {
        if (std::isfinite(*number))
            index = static_cast<int>(*number) - 1 + bias;
    } else if (const std::string* text = std::get_if<std::string>(&frame)) {
        std::string_view label = *text;
        // A clip path may stand before the last colon: "menu:5" means frame 5 of the clip "menu",
        // looked up from the target.
        if (const auto colon = label.rfind(':'); colon != std::string_view::npos) {
            clip = resolveTarget(target, label.substr(0, colon));
            label = label.substr(colon + 1);
        }
        if (!clip)
            return;
        char* end = nullptr;
        // strtol needs a terminated string, which a view does not promise. Only text read to its
        // end counts as a number: "12" is frame 12, but "12a" is looked up as a label, to which no
        // bias is added.
        const std::string labelText(label);
        const long parsed = std::strtol(labelText.c_str(), &end, 10);
        if (!labelText.empty() && end && *end == '\0')
            index = static_cast<int>(parsed) - 1 + bias;
        else
            index = clip->frameOfLabel(label);
    }
    if (!index)
        return;
    clip->gotoFrame(*index, ctx);
    if (play)
        clip->play();
    else
        clip->stop();
}

Clip* TimelineActions::resolveTarget(Clip& from, std::string_view path) {
    Clip* clip = &from;
    // One slash anywhere makes the slash the separator, and dots then belong to the names: "a.b/c"
    // is "a.b" then "c", while "a.b" alone is "a" then "b".
    const bool slashes = path.find('/') != std::string_view::npos;
    const char separator = slashes ? '/' : '.';
    if (!path.empty() && path.front() == '/') {
        while (clip->parent())
            clip = clip->parent();
        path.remove_prefix(1);
    }
    // Stops as soon as a step leaves no clip, such as the parent of the topmost one, and null is
    // then the answer.
    while (!path.empty() && clip) {
        const auto cut = path.find(separator);
        const std::string_view part = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        // Empty parts are passed over, so "a//b/" leads to the same clip as "a/b".
        if (part.empty() || part == ".")
            continue;
        if (part == ".." || part == "_parent") {
            clip = clip->parent();
        } else if (part == "_root" || part == "_level0") {
            while (clip->parent())
                clip = clip->parent();
        } else {
            clip = clip->childNamed(part);
        }
    }
    return clip;
}

} // namespace swf
