#pragma once
// An assembler for action byte code: DoAction tags, buttons and test scripts
// written by hand. Branches name labels; bytes() resolves them, forward and
// backward. The blocks of With and Try share their labels with the code
// around them, so a branch may leave them; a function body is a script of
// its own and resolves its labels by itself.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace swf {

class Actions {
  public:
    // The values a Push can carry besides strings, numbers and booleans.
    struct Null {};
    struct Undefined {};
    struct Float { // a 32-bit number, as older compilers wrote them
        float value;
    };
    struct Register {
        std::uint8_t index;
    };
    struct Constant { // an entry of the current constant pool
        std::uint16_t index;
        bool wide = false; // 16-bit index even when it fits in 8
    };
    using Value = std::variant<std::string, double, std::int32_t, bool, Null, Undefined, Float,
                               Register, Constant>;
    // Where a Try's catch block finds what was thrown.
    using CatchTarget = std::variant<std::string, Register>;
    struct Parameter { // of DefineFunction2; register 0 keeps it in a variable
        std::uint8_t reg;
        std::string name;
    };

    // Timeline steering.
    Actions& stop();
    Actions& play();
    Actions& nextFrame();
    Actions& previousFrame();
    Actions& gotoFrame(std::uint16_t frame); // 0-based
    Actions& gotoLabel(std::string_view label);
    Actions& gotoFrame2(bool play, std::uint16_t sceneBias = 0);
    Actions& setTarget(std::string_view target);
    Actions& waitForFrame(std::uint16_t frame, std::uint8_t skipCount);
    Actions& getUrl(std::string_view url, std::string_view target);
    Actions& getUrl2(std::uint8_t flags);     // action::GetURL2Flag bits
    Actions& trace(std::string_view message); // pushes the string, then traces it

    // Values and registers.
    Actions& push(const std::vector<Value>& values);
    Actions& constantPool(const std::vector<std::string>& strings);
    Actions& storeRegister(std::uint8_t index);

    // Any action without a payload (below 0x80), or any action with the
    // payload given as it is.
    Actions& op(std::uint8_t code);
    Actions& raw(std::uint8_t opcode, const std::vector<std::uint8_t>& payload = {});

    // Branches. A label marks the next action written; it may come before or
    // after the branches that name it.
    Actions& label(const std::string& name);
    Actions& jump(const std::string& label);
    Actions& ifTrue(const std::string& label);

    // Functions and blocks.
    Actions& defineFunction(std::string_view name, const std::vector<std::string>& params,
                            const Actions& body);
    Actions& defineFunction2(std::string_view name, std::uint8_t registerCount,
                             std::uint16_t flags, // action::Function2Flag bits
                             const std::vector<Parameter>& params, const Actions& body);
    Actions& with(const Actions& body);
    // A Try with a catch block, a finally block or both.
    Actions& tryCatch(const Actions& body, const CatchTarget& into,
                      const std::optional<Actions>& handler,
                      const std::optional<Actions>& finally = std::nullopt);

    // The code with its closing End action. Throws std::invalid_argument when
    // a branch names a label that is missing or out of reach.
    std::vector<std::uint8_t> bytes() const;

  private:
    struct Branch {
        std::size_t offsetAt; // where the 16-bit offset goes; it counts from offsetAt + 2
        std::string label;
    };

    // The code without End, every branch resolved.
    std::vector<std::uint8_t> resolved() const;
    // Appends another script's code, its labels and branches with it.
    void inlineBlock(const Actions& block);
    void branch(std::uint8_t code, const std::string& label);

    std::vector<std::uint8_t> code_;
    std::map<std::string, std::size_t> labels_;
    std::vector<Branch> branches_;
};

} // namespace swf
