#include "swf/writer/Actions.h"

namespace swf {

namespace {

constexpr std::uint8_t kStop = 0x07;
constexpr std::uint8_t kPlay = 0x06;
constexpr std::uint8_t kNextFrame = 0x04;
constexpr std::uint8_t kPreviousFrame = 0x05;
constexpr std::uint8_t kTrace = 0x26;
constexpr std::uint8_t kGotoFrame = 0x81;
constexpr std::uint8_t kGoToLabel = 0x8C;
constexpr std::uint8_t kPush = 0x96;
constexpr std::uint8_t kPushString = 0;

} // namespace

Actions& Actions::raw(std::uint8_t opcode, const std::vector<std::uint8_t>& payload) {
    code_.push_back(opcode);
    if (opcode >= 0x80) {
        code_.push_back(static_cast<std::uint8_t>(payload.size()));
        code_.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
        code_.insert(code_.end(), payload.begin(), payload.end());
    }
    return *this;
}

Actions& Actions::stop() {
    return raw(kStop);
}
Actions& Actions::play() {
    return raw(kPlay);
}
Actions& Actions::nextFrame() {
    return raw(kNextFrame);
}
Actions& Actions::previousFrame() {
    return raw(kPreviousFrame);
}

Actions& Actions::gotoFrame(std::uint16_t frame) {
    return raw(kGotoFrame,
               {static_cast<std::uint8_t>(frame), static_cast<std::uint8_t>(frame >> 8)});
}

Actions& Actions::gotoLabel(std::string_view label) {
    std::vector<std::uint8_t> payload(label.begin(), label.end());
    payload.push_back(0);
    return raw(kGoToLabel, payload);
}

Actions& Actions::trace(std::string_view message) {
    std::vector<std::uint8_t> payload{kPushString};
    payload.insert(payload.end(), message.begin(), message.end());
    payload.push_back(0);
    raw(kPush, payload);
    return raw(kTrace);
}

std::vector<std::uint8_t> Actions::bytes() const {
    std::vector<std::uint8_t> out = code_;
    out.push_back(0);
    return out;
}

} // namespace swf
