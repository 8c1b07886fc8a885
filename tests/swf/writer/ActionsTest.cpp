// The action assembler, checked by walking the bytes it writes the way a
// player reads them: code, length, payload, and branch offsets counted from
// the end of the branch.

#include "swf/writer/Actions.h"

#include "swf/format/ActionCodes.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace swf;

namespace {

using Bytes = std::vector<std::uint8_t>;

// `next - at` is 1 for a bare code and 3 plus the payload length for the rest. After a function,
// try or with header, `next` is the first byte of its block, not the byte behind it.
struct Decoded {
    std::size_t at;   // position of the code
    std::size_t next; // position of the next action
    std::uint8_t code;
    Bytes payload;
};

// Every action in stream order; blocks and function bodies follow their
// header in the stream, so they are walked too.
std::vector<Decoded> decode(const Bytes& bytes) {
    std::vector<Decoded> out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        Decoded d{pos, pos + 1, bytes[pos], {}};
        if (action::hasPayload(d.code)) {
            // Low byte first: 0x2C 0x01 gives 300. The length leaves out the three bytes of code
            // and length, hence the `+ 3` below. `at()` throws if the stream ends inside this
            // header.
            const std::size_t length = bytes.at(pos + 1) | (bytes.at(pos + 2) << 8);
            d.payload.assign(bytes.begin() + static_cast<long>(pos + 3),
                             bytes.begin() + static_cast<long>(pos + 3 + length));
            d.next = pos + 3 + length;
        }
        pos = d.next;
        out.push_back(std::move(d));
    }
    return out;
}

std::uint16_t u16At(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

// Where a Jump or If lands.
std::size_t branchTarget(const Decoded& d) {
    // Backward branches need the signed type: 0xF0 0xFF reads as 65520 and becomes -16.
    const auto offset = static_cast<std::int16_t>(u16At(d.payload, 0));
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(d.next) + offset);
}

// `nth` drops only on a matching code, because `&&` skips the decrement otherwise: with 1, the
// first match lowers it to 0 and the second is returned. The result points into `actions`, so pass
// a named vector that outlives it, not the temporary from decode().
const Decoded& findCode(const std::vector<Decoded>& actions, std::uint8_t code, int nth = 0) {
    for (const auto& d : actions)
        if (d.code == code && nth-- == 0)
            return d;
    throw std::out_of_range("no such action");
}

TEST(Actions, PushWritesEachValueWithItsTypeByte) {
    // Numbers are little-endian, but a double's two 32-bit halves are swapped: 1.5 is
    // 0x3FF8000000000000, and its upper half 00 00 F8 3F comes before four zeros. Constant 300
    // (0x012C) is too big for one byte and takes the wide form; `Constant{5, true}` takes it
    // although 5 would fit.
    const struct {
        Actions::Value value;
        Bytes payload;
    } cases[] = {
        {std::string("ab"), {action::String, 'a', 'b', 0}},
        {1.5, {action::Double, 0x00, 0x00, 0xF8, 0x3F, 0, 0, 0, 0}}, // high word first
        {std::int32_t{-2}, {action::Integer, 0xFE, 0xFF, 0xFF, 0xFF}},
        {true, {action::Boolean, 1}},
        {Actions::Null{}, {action::Null}},
        {Actions::Undefined{}, {action::Undefined}},
        {Actions::Float{1.0f}, {action::Float, 0x00, 0x00, 0x80, 0x3F}},
        {Actions::Register{3}, {action::Register, 3}},
        {Actions::Constant{5}, {action::Constant8, 5}},
        {Actions::Constant{300}, {action::Constant16, 0x2C, 0x01}},
        {Actions::Constant{5, true}, {action::Constant16, 5, 0}},
    };
    for (const auto& c : cases) {
        const auto actions = decode(Actions().push({c.value}).bytes());
        // The second action is the End that bytes() appends. ASSERT leaves the test here because
        // the lines below index both entries.
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0].code, action::Push);
        EXPECT_EQ(actions[0].payload, c.payload) << "type " << int(c.payload[0]);
        EXPECT_EQ(actions[1].code, action::End);
    }
    // Several values share one Push, back to back with no count between them; the type byte alone
    // tells where the next value starts.
    const auto several = decode(Actions().push({"a", 7, false}).bytes());
    EXPECT_EQ(several[0].payload,
              (Bytes{action::String, 'a', 0, action::Integer, 7, 0, 0, 0, action::Boolean, 0}));
}

TEST(Actions, FixedPayloadsFollowTheirAction) {
    // The 16-bit fields are low byte first: scene bias 260 is 4, 1 and frame 513 is 1, 2, followed
    // by the one-byte skip count 2. Without a scene bias, gotoFrame2 writes the flag byte alone.
    const struct {
        Actions actions;
        std::uint8_t code;
        Bytes payload;
    } cases[] = {
        {Actions().gotoFrame2(true), action::GotoFrame2, {action::GotoAndPlay}},
        {Actions().gotoFrame2(false, 260), action::GotoFrame2, {action::HasSceneBias, 4, 1}},
        {Actions().getUrl("u", "_self"), action::GetURL, {'u', 0, '_', 's', 'e', 'l', 'f', 0}},
        {Actions().getUrl2(action::LoadVariables | action::SendWithPost), action::GetURL2, {0x82}},
        {Actions().setTarget("/a"), action::SetTarget, {'/', 'a', 0}},
        {Actions().waitForFrame(513, 2), action::WaitForFrame, {1, 2, 2}},
        {Actions().storeRegister(4), action::StoreRegister, {4}},
        {Actions().constantPool({"x", "yz"}), action::ConstantPool, {2, 0, 'x', 0, 'y', 'z', 0}},
        {Actions().gotoFrame(300), action::GotoFrame, {0x2C, 1}},
        {Actions().gotoLabel("go"), action::GotoLabel, {'g', 'o', 0}},
        {Actions().op(action::Add2), action::Add2, {}},
    };
    for (const auto& c : cases) {
        const auto actions = decode(c.actions.bytes());
        ASSERT_EQ(actions.size(), 2u) << action::name(c.code);
        EXPECT_EQ(actions[0].code, c.code);
        EXPECT_EQ(actions[0].payload, c.payload) << action::name(c.code);
    }
}

TEST(Actions, BranchesLandOnTheirLabelsForwardAndBackward) {
    // Push and the branches take 5 bytes each, the other actions 1. The If ends at 10 and Stop is
    // at 16, an offset of 6; the jump to "top" ends at 16 and needs -16; the jump to "end" ends at
    // 22 and needs 1, over Play to the End at 23.
    const Bytes bytes = Actions()
                            .label("top")
                            .push({true})
                            .ifTrue("done")
                            .op(action::Pop)
                            .jump("top")
                            .label("done")
                            .stop()
                            .jump("end")
                            .play()
                            .label("end")
                            .bytes();
    const auto actions = decode(bytes);
    EXPECT_EQ(branchTarget(findCode(actions, action::If)), findCode(actions, action::Stop).at);
    EXPECT_EQ(branchTarget(findCode(actions, action::Jump, 0)), 0u);
    EXPECT_EQ(branchTarget(findCode(actions, action::Jump, 1)), findCode(actions, action::End).at)
        << "a label after the last action marks the End";
}

TEST(Actions, FunctionBodiesFollowTheirHeaderAndResolveTheirOwnLabels) {
    // The label sits on the body's first byte, which lets the test below expect the branch to land
    // exactly at `bodyAt`.
    const Actions body = Actions().label("again").push({1}).ifTrue("again").op(action::Return);
    const Bytes bodyCode = [&] {
        Bytes b = body.bytes();
        b.pop_back(); // a body has no End of its own
        return b;
    }();

    // After the name come the parameter count, the parameter names and the body's size, which is
    // the last 16-bit field of the header. The body itself is not part of the payload.
    const Bytes plain = Actions().defineFunction("f", {"a", "b"}, body).stop().bytes();
    EXPECT_EQ(decode(plain)[0].payload,
              (Bytes{'f', 0, 2, 0, 'a', 0, 'b', 0, static_cast<std::uint8_t>(bodyCode.size()), 0}));
    const std::size_t bodyAt = decode(plain)[0].next;
    // The body goes in byte for byte. Its branches are relative to themselves, so they stay right
    // wherever the function is placed.
    EXPECT_EQ(Bytes(plain.begin() + static_cast<long>(bodyAt),
                    plain.begin() + static_cast<long>(bodyAt + bodyCode.size())),
              bodyCode);
    const auto actions = decode(plain);
    EXPECT_EQ(branchTarget(findCode(actions, action::If)), bodyAt) << "the body's own label";
    EXPECT_EQ(findCode(actions, action::Stop).at, bodyAt + bodyCode.size());

    // The header adds a register count (3) and 16 flag bits; the two flags lie in different bytes,
    // giving 0x01, 0x01. A register number precedes each parameter name, here 1 for "p" and 0 for
    // "q".
    const Bytes two = Actions()
                          .defineFunction2("g", 3, action::PreloadThis | action::PreloadGlobal,
                                           {{1, "p"}, {0, "q"}}, body)
                          .bytes();
    EXPECT_EQ(decode(two)[0].payload, (Bytes{'g', 0, 2, 0, 3, 0x01, 0x01, 1, 'p', 0, 0, 'q', 0,
                                             static_cast<std::uint8_t>(bodyCode.size()), 0}));

    // No bytes() call is needed: a body has to resolve its labels by the time it is handed to
    // defineFunction.
    EXPECT_THROW(Actions().defineFunction("h", {}, Actions().jump("outside")),
                 std::invalid_argument)
        << "a function cannot branch into the code around it";
}

TEST(Actions, TryAndWithBlocksShareLabelsWithTheCodeAround) {
    // "after" is not defined in this block, so calling bytes() on it alone would throw. The open
    // branch is carried into the enclosing code and resolved there.
    const Actions body = Actions().push({"boom"}).op(action::Throw).jump("after");
    const Actions handler = Actions().trace("caught");
    const Actions finally = Actions().trace("finally");
    const Bytes inRegister =
        Actions().tryCatch(body, Actions::Register{2}, handler, finally).label("after").bytes();
    const auto actions = decode(inRegister);
    const Decoded& header = actions[0];
    ASSERT_EQ(header.code, action::Try);
    // The payload is one flag byte, three 16-bit block sizes at 1, 3 and 5, and the catch target
    // at 7: one register byte here, a zero-terminated name in the second case.
    const std::size_t trySize = u16At(header.payload, 1);
    const std::size_t catchSize = u16At(header.payload, 3);
    const std::size_t finallySize = u16At(header.payload, 5);
    EXPECT_EQ(header.payload[0], action::HasCatch | action::HasFinally | action::CatchInRegister);
    EXPECT_EQ(header.payload.size(), 8u);
    EXPECT_EQ(header.payload[7], 2) << "the catch register";
    const std::size_t end = header.next + trySize + catchSize + finallySize;
    EXPECT_EQ(end, findCode(actions, action::End).at) << "the blocks fill the rest";
    EXPECT_EQ(branchTarget(findCode(actions, action::Jump)), end) << "leaves the try block";
    // The first Trace is the handler's and the last action of its block, so its end must be where
    // the finally block begins.
    EXPECT_EQ(findCode(actions, action::Trace, 0).next, header.next + trySize + catchSize);

    // With no handler the name "e" is still written, but the HasCatch flag stays off and the catch
    // size is 0.
    const auto named =
        decode(Actions().tryCatch(body, "e", std::nullopt, finally).label("after").bytes());
    EXPECT_EQ(named[0].payload[0], action::HasFinally);
    EXPECT_EQ(u16At(named[0].payload, 3), 0) << "no catch block";
    EXPECT_EQ(Bytes(named[0].payload.begin() + 7, named[0].payload.end()), (Bytes{'e', 0}));

    const auto with = decode(Actions().with(body).label("after").op(action::Pop).bytes());
    EXPECT_EQ(with[0].code, action::With);
    EXPECT_EQ(with[0].next + u16At(with[0].payload, 0), findCode(with, action::Pop).at);
    EXPECT_EQ(branchTarget(findCode(with, action::Jump)), findCode(with, action::Pop).at);
}

TEST(Actions, BadLabelsAreRefusedWithAReason) {
    // A build that throws nothing yields "no error", which contains none of the words searched
    // for, so the check fails. Other exception types pass through and fail the test as well.
    const auto message = [](const auto& build) {
        try {
            build();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([] { Actions().jump("nowhere").bytes(); }).find("nowhere"),
              std::string::npos);
    // A repeated label is refused by label() itself, while the unknown one above is noticed only
    // in bytes().
    EXPECT_NE(message([] { Actions().label("x").stop().label("x"); }).find("twice"),
              std::string::npos);
    // `inner` is valid alone; the clash arises when with() merges its labels into a sequence that
    // already has "x".
    EXPECT_NE(message([] {
                  const Actions inner = Actions().label("x");
                  Actions().label("x").with(inner);
              }).find("twice"),
              std::string::npos);
    EXPECT_NE(message([] {
                  Actions far;
                  far.jump("end");
                  // Each Pop is one byte, so the jump would need an offset of 33000, past the
                  // 32767 that a signed 16-bit field can hold.
                  for (int i = 0; i < 33000; ++i)
                      far.op(action::Pop);
                  far.label("end").bytes();
              }).find("out of reach"),
              std::string::npos);
}

} // namespace
