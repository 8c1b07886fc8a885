#include "swf/player/TimelineActions.h"

#include "swf/player/Clip.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace swf {

namespace {

enum ActionCode : std::uint8_t {
    kEnd = 0x00,
    kNextFrame = 0x04,
    kPrevFrame = 0x05,
    kPlay = 0x06,
    kStop = 0x07,
    kGotoFrame = 0x81,
    kSetTarget = 0x8B,
    kGotoLabel = 0x8C,
    kConstantPool = 0x88,
    kPush = 0x96,
    kGotoFrame2 = 0x9F,
};

// Little-endian reads bounded by the payload of one action.
class Payload {
  public:
    explicit Payload(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::uint8_t u8() { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }
    std::uint16_t u16() {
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
        ++pos_;
        return s;
    }
    void skip(std::size_t n) { pos_ += n; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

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
    while (!payload.atEnd()) {
        const std::uint8_t type = payload.u8();
        switch (type) {
        case 0:
            value = payload.string();
            break;
        case 1: {
            const std::uint32_t bits = payload.u32();
            float f;
            std::memcpy(&f, &bits, sizeof f);
            value = static_cast<double>(f);
            break;
        }
        case 6: { // two 32-bit halves, high word first
            const std::uint64_t high = payload.u32();
            const std::uint64_t bits = (high << 32) | payload.u32();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            value = d;
            break;
        }
        case 7:
            value = static_cast<double>(static_cast<std::int32_t>(payload.u32()));
            break;
        case 8:
        case 9: {
            const std::size_t index = type == 8 ? payload.u8() : payload.u16();
            if (index < pool.size())
                value = pool[index];
            else
                value = std::monostate{};
            break;
        }
        case 4: // register
        case 5: // boolean
            payload.skip(1);
            value = std::monostate{};
            break;
        case 2: // null
        case 3: // undefined
            value = std::monostate{};
            break;
        default: // a type of unknown size: nothing after it can be read
            return std::monostate{};
        }
    }
    return value;
}

} // namespace

void TimelineActions::run(std::span<const std::uint8_t> actions, Clip& clip, RunContext& ctx) {
    Clip* target = &clip;
    std::vector<std::string> pool;
    Pushed pushed;
    std::size_t pos = 0;
    while (pos < actions.size()) {
        const std::uint8_t code = actions[pos++];
        if (code == kEnd)
            break;
        std::span<const std::uint8_t> body;
        if (code >= 0x80) {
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
        const Pushed previous = std::exchange(pushed, std::monostate{});
        switch (code) {
        case kStop:
            if (target)
                target->stop();
            break;
        case kPlay:
            if (target)
                target->play();
            break;
        case kNextFrame:
            if (target) {
                target->gotoFrame(target->currentFrame() + 1, ctx);
                target->stop();
            }
            break;
        case kPrevFrame:
            if (target) {
                target->gotoFrame(target->currentFrame() - 1, ctx);
                target->stop();
            }
            break;
        case kGotoFrame:
            if (target)
                target->gotoFrame(payload.u16(), ctx);
            break;
        case kGotoLabel:
            if (target)
                if (const auto frame = target->frameOfLabel(payload.string()))
                    target->gotoFrame(*frame, ctx);
            break;
        case kSetTarget: {
            const std::string path = payload.string();
            target = path.empty() ? &clip : resolveTarget(clip, path);
            break;
        }
        case kConstantPool:
            pool = readConstantPool(payload);
            break;
        case kPush:
            pushed = lastPushed(payload, pool);
            break;
        case kGotoFrame2: {
            const std::uint8_t flags = payload.u8();
            const int bias = (flags & 2) ? payload.u16() : 0;
            if (target)
                gotoFrame2(*target, previous, (flags & 1) != 0, bias, ctx);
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
    if (const double* number = std::get_if<double>(&frame)) {
        if (std::isfinite(*number))
            index = static_cast<int>(*number) - 1 + bias;
    } else if (const std::string* text = std::get_if<std::string>(&frame)) {
        std::string_view label = *text;
        if (const auto colon = label.rfind(':'); colon != std::string_view::npos) {
            clip = resolveTarget(target, label.substr(0, colon));
            label = label.substr(colon + 1);
        }
        if (!clip)
            return;
        char* end = nullptr;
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
    const bool slashes = path.find('/') != std::string_view::npos;
    const char separator = slashes ? '/' : '.';
    if (!path.empty() && path.front() == '/') {
        while (clip->parent())
            clip = clip->parent();
        path.remove_prefix(1);
    }
    while (!path.empty() && clip) {
        const auto cut = path.find(separator);
        const std::string_view part = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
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
