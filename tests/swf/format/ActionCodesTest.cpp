#include "swf/format/ActionCodes.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace swf;

namespace {

// File versions 3 to 8 define 102 actions; every one has a name of its own
// and no other byte has one.
TEST(ActionCodes, NamesEveryDefinedCodeOnce) {
    std::set<std::string> names;
    int named = 0;
    for (int code = 0; code < 256; ++code) {
        const std::string_view name = action::name(static_cast<std::uint8_t>(code));
        if (name.empty())
            continue;
        ++named;
        names.emplace(name);
    }
    EXPECT_EQ(named, 102);
    EXPECT_EQ(names.size(), 102u) << "names are unique";
    EXPECT_EQ(action::name(action::Push), "Push");
    EXPECT_EQ(action::name(0x8E), "DefineFunction2");
    EXPECT_EQ(action::name(0x01), "");
    EXPECT_EQ(action::name(0xFF), "");
}

} // namespace
