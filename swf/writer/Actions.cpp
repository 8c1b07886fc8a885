/*
 * Builds action records one after another in code_ and returns the script itself so that calls
 * chain. Branches are written with an empty offset and noted in branches_; labels_ holds byte
 * positions in code_. resolved() fills the offsets into a copy, once all labels are known. With
 * and Try blocks are copied in unresolved, with labels and branches shifted, whereas function
 * bodies are resolved first and enter as plain bytes. Sizes and counts pass through blockSize(),
 * which throws rather than cut them to 16 bits.
 */
#include "swf/writer/Actions.h"

#include "swf/format/ActionCodes.h"
#include "swf/writer/BitWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace swf {

namespace {

// Merges the call operators of several lambdas into one object, so that std::visit picks the one
// matching the type a Value holds.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

void writePushValue(BitWriter& w, const Actions::Value& value) {
    std::visit(Overloaded{
                   [&](const std::string& s) {
                       w.u8(action::String);
                       w.string(s);
                   },
                   [&](double d) { // two 32-bit halves, high word first
                       // 1.0 is 3FF0000000000000 in hex, so 3FF00000 is written first and then 0.
                       const auto bits = std::bit_cast<std::uint64_t>(d);
                       w.u8(action::Double);
                       w.u32(static_cast<std::uint32_t>(bits >> 32));
                       w.u32(static_cast<std::uint32_t>(bits));
                   },
                   [&](std::int32_t n) {
                       w.u8(action::Integer);
                       w.u32(static_cast<std::uint32_t>(n));
                   },
                   [&](bool b) {
                       w.u8(action::Boolean);
                       w.u8(b ? 1 : 0);
                   },
                   [&](Actions::Null) { w.u8(action::Null); },
                   [&](Actions::Undefined) { w.u8(action::Undefined); },
                   [&](Actions::Float f) {
                       w.u8(action::Float);
                       w.u32(std::bit_cast<std::uint32_t>(f.value));
                   },
                   [&](Actions::Register r) {
                       w.u8(action::Register);
                       w.u8(r.index);
                   },
                   [&](Actions::Constant c) {
                       if (c.wide || c.index > 0xFF) {
                           w.u8(action::Constant16);
                           w.u16(c.index);
                       } else {
                           w.u8(action::Constant8);
                           w.u8(static_cast<std::uint8_t>(c.index));
                       }
                   },
               },
               value);
}

// One flag of a flags byte or word, when it is on.
constexpr unsigned flagIf(bool on, unsigned flag) {
    return on ? flag : 0u;
}

// Also guards the counts of strings and parameters, not only byte sizes. 65535 passes, 65536
// throws; a silently cut size would make a reader take the rest of the block for something else.
std::uint16_t blockSize(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::uint16_t>::max())
        throw std::invalid_argument("Actions: a block of " + std::to_string(bytes) +
                                    " bytes does not fit a 16-bit size");
    return static_cast<std::uint16_t>(bytes);
}

} // namespace

// An action with a payload gets a length word, low byte first: 300 bytes are written as 2C 01. For
// an opcode without one, a payload passed in is ignored.
Actions& Actions::raw(std::uint8_t opcode, const std::vector<std::uint8_t>& payload) {
    code_.push_back(opcode);
    if (action::hasPayload(opcode)) {
        const std::uint16_t length = blockSize(payload.size());
        code_.push_back(static_cast<std::uint8_t>(length));
        code_.push_back(static_cast<std::uint8_t>(length >> 8));
        code_.insert(code_.end(), payload.begin(), payload.end());
    }
    return *this;
}

Actions& Actions::op(std::uint8_t code) {
    return raw(code);
}

Actions& Actions::stop() {
    return raw(action::Stop);
}
Actions& Actions::play() {
    return raw(action::Play);
}
Actions& Actions::nextFrame() {
    return raw(action::NextFrame);
}
Actions& Actions::previousFrame() {
    return raw(action::PreviousFrame);
}

Actions& Actions::gotoFrame(std::uint16_t frame) {
    BitWriter w;
    w.u16(frame);
    return raw(action::GotoFrame, w.take());
}

Actions& Actions::gotoLabel(std::string_view label) {
    BitWriter w;
    w.string(label);
    return raw(action::GotoLabel, w.take());
}

Actions& Actions::gotoFrame2(bool play, std::uint16_t sceneBias) {
    BitWriter w;
    w.u8(static_cast<std::uint8_t>(flagIf(play, action::GotoAndPlay) |
                                   flagIf(sceneBias != 0, action::HasSceneBias)));
    if (sceneBias)
        w.u16(sceneBias);
    return raw(action::GotoFrame2, w.take());
}

Actions& Actions::setTarget(std::string_view target) {
    BitWriter w;
    w.string(target);
    return raw(action::SetTarget, w.take());
}

Actions& Actions::waitForFrame(std::uint16_t frame, std::uint8_t skipCount) {
    BitWriter w;
    w.u16(frame);
    w.u8(skipCount);
    return raw(action::WaitForFrame, w.take());
}

Actions& Actions::getUrl(std::string_view url, std::string_view target) {
    BitWriter w;
    w.string(url);
    w.string(target);
    return raw(action::GetURL, w.take());
}

Actions& Actions::getUrl2(std::uint8_t flags) {
    return raw(action::GetURL2, {flags});
}

Actions& Actions::trace(std::string_view message) {
    return push({std::string(message)}).op(action::Trace);
}

// All values share one Push action in the order given, so the last ends up on top of the stack.
// Together they must fit one payload, or raw() throws.
Actions& Actions::push(const std::vector<Value>& values) {
    BitWriter w;
    for (const Value& value : values)
        writePushValue(w, value);
    return raw(action::Push, w.take());
}

// Constant::index counts in this order from 0, so reordering the strings changes what existing
// pushes refer to.
Actions& Actions::constantPool(const std::vector<std::string>& strings) {
    BitWriter w;
    w.u16(blockSize(strings.size()));
    for (const auto& s : strings)
        w.string(s);
    return raw(action::ConstantPool, w.take());
}

Actions& Actions::storeRegister(std::uint8_t index) {
    return raw(action::StoreRegister, {index});
}

// Writes no bytes; it records the current end of the code. A label set last therefore marks the
// End action that bytes() adds.
Actions& Actions::label(const std::string& name) {
    if (!labels_.emplace(name, code_.size()).second)
        throw std::invalid_argument("Actions: label '" + name + "' is set twice");
    return *this;
}

void Actions::branch(std::uint8_t code, const std::string& label) {
    // The two zero bytes hold the place of the offset. A jump written first takes 5 bytes (opcode,
    // length, offset), so offsetAt is 3.
    raw(code, {0, 0});
    branches_.push_back({code_.size() - 2, label});
}

Actions& Actions::jump(const std::string& label) {
    branch(action::Jump, label);
    return *this;
}

Actions& Actions::ifTrue(const std::string& label) {
    branch(action::If, label);
    return *this;
}

// The body is not part of the action's own length: its size is the payload's last field and its
// bytes follow the record. Offsets are relative, so the resolved bytes stay valid wherever they
// land. A branch in the body to a label outside it makes resolved() throw.
Actions& Actions::defineFunction(std::string_view name, const std::vector<std::string>& params,
                                 const Actions& body) {
    const std::vector<std::uint8_t> code = body.resolved();
    BitWriter w;
    w.string(name);
    w.u16(blockSize(params.size()));
    for (const auto& param : params)
        w.string(param);
    w.u16(blockSize(code.size()));
    raw(action::DefineFunction, w.take());
    code_.insert(code_.end(), code.begin(), code.end());
    return *this;
}

Actions& Actions::defineFunction2(std::string_view name, std::uint8_t registerCount,
                                  std::uint16_t flags, const std::vector<Parameter>& params,
                                  const Actions& body) {
    // As in defineFunction(), an unresolved branch throws here, before this script is changed.
    const std::vector<std::uint8_t> code = body.resolved();
    BitWriter w;
    w.string(name);
    w.u16(blockSize(params.size()));
    w.u8(registerCount);
    w.u16(flags);
    for (const auto& param : params) {
        w.u8(param.reg);
        w.string(param.name);
    }
    w.u16(blockSize(code.size()));
    raw(action::DefineFunction2, w.take());
    code_.insert(code_.end(), code.begin(), code.end());
    return *this;
}

// The size can be taken before branches are resolved, since filling an offset never changes the
// length.
Actions& Actions::with(const Actions& body) {
    BitWriter w;
    w.u16(blockSize(body.code_.size()));
    raw(action::With, w.take());
    inlineBlock(body);
    return *this;
}

Actions& Actions::tryCatch(const Actions& body, const CatchTarget& into,
                           const std::optional<Actions>& handler,
                           const std::optional<Actions>& finally) {
    const auto* reg = std::get_if<Register>(&into);
    BitWriter w;
    // The flags tell whether a block exists, not whether it has code: an empty handler still sets
    // HasCatch with size 0.
    w.u8(static_cast<std::uint8_t>(flagIf(handler.has_value(), action::HasCatch) |
                                   flagIf(finally.has_value(), action::HasFinally) |
                                   flagIf(reg != nullptr, action::CatchInRegister)));
    // All three sizes are written, 0 for a missing block, and the blocks must follow in the same
    // order: body, handler, finally.
    w.u16(blockSize(body.code_.size()));
    w.u16(blockSize(handler ? handler->code_.size() : 0));
    w.u16(blockSize(finally ? finally->code_.size() : 0));
    if (reg)
        w.u8(reg->index);
    else
        w.string(std::get<std::string>(into));
    raw(action::Try, w.take());
    inlineBlock(body);
    if (handler)
        inlineBlock(*handler);
    if (finally)
        inlineBlock(*finally);
    return *this;
}

void Actions::inlineBlock(const Actions& block) {
    // Taken before the insertion. With a base of 10, a label at 4 in the block moves to 14, and
    // branch places shift alike.
    const std::size_t base = code_.size();
    code_.insert(code_.end(), block.code_.begin(), block.code_.end());
    for (const auto& [name, at] : block.labels_)
        if (!labels_.emplace(name, base + at).second)
            throw std::invalid_argument("Actions: label '" + name + "' is set twice");
    for (const Branch& b : block.branches_)
        branches_.push_back({base + b.offsetAt, b.label});
}

std::vector<std::uint8_t> Actions::resolved() const {
    // Works on a copy, so the script can be extended and resolved again.
    std::vector<std::uint8_t> out = code_;
    for (const Branch& b : branches_) {
        const auto target = labels_.find(b.label);
        if (target == labels_.end())
            throw std::invalid_argument("Actions: no label '" + b.label + "'");
        // A label at 0 and a jump right behind it, offsetAt 3, give 0 - 5 = -5, stored as FB FF.
        const auto offset = static_cast<std::ptrdiff_t>(target->second) -
                            static_cast<std::ptrdiff_t>(b.offsetAt + 2);
        if (offset < std::numeric_limits<std::int16_t>::min() ||
            offset > std::numeric_limits<std::int16_t>::max())
            throw std::invalid_argument("Actions: label '" + b.label + "' is out of reach");
        const auto bits = static_cast<std::uint16_t>(offset);
        out[b.offsetAt] = static_cast<std::uint8_t>(bits);
        out[b.offsetAt + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
    return out;
}

std::vector<std::uint8_t> Actions::bytes() const {
    // End is added here only, so blocks and function bodies do not get one of their own.
    std::vector<std::uint8_t> out = resolved();
    out.push_back(action::End);
    return out;
}

} // namespace swf
