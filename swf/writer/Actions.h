#pragma once
// Builds simple action byte code for DoAction tags and buttons.

#include <cstdint>
#include <string_view>
#include <vector>

namespace swf {

class Actions {
  public:
    Actions& stop();
    Actions& play();
    Actions& nextFrame();
    Actions& previousFrame();
    Actions& gotoFrame(std::uint16_t frame); // 0-based
    Actions& gotoLabel(std::string_view label);
    Actions& trace(std::string_view message); // pushes the string, then traces it
    Actions& raw(std::uint8_t opcode, const std::vector<std::uint8_t>& payload = {});

    // The code with its closing End action.
    std::vector<std::uint8_t> bytes() const;

  private:
    std::vector<std::uint8_t> code_;
};

} // namespace swf
