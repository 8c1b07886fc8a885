#pragma once
// Style rules a text field applies to its HTML: each names a tag ("p",
// "span", a tag of the author's own) or a class (".title") and sets text
// properties by their CSS names. The sheet's text is read by parseCss; the
// rules are kept as declarations (property names in the scripts' form,
// "fontSize" for "font-size") and made into styles by styleFrom.

#include "swf/text/TextStyle.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swf::text {

// Longest sheet text read; a longer one is refused as a whole.
inline constexpr std::size_t kMaxCssBytes = 1 << 20;

using CssDeclarations = std::vector<std::pair<std::string, std::string>>;

struct CssRule {
    std::string selector;
    CssDeclarations declarations;
};

// The rules of a sheet, in order; nothing when the text is not a sheet (a
// block left open, a declaration outside braces).
std::optional<std::vector<CssRule>> parseCss(std::string_view css);

// "font-size" as scripts name it: "fontSize".
std::string scriptPropertyName(std::string_view cssName);

enum class CssDisplay : std::uint8_t { Inline, Block, None };

// What one rule sets; what it leaves unset comes from around the element.
struct CssStyle {
    std::optional<std::string> font;
    std::optional<Twips> size;
    std::optional<Rgba> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> kerning;
    std::optional<Twips> letterSpacing;
    std::optional<Twips> leading;
    std::optional<Twips> leftMargin;
    std::optional<Twips> rightMargin;
    std::optional<Twips> indent;
    std::optional<TextAlign> align;
    std::optional<CssDisplay> display;

    void applyTo(TextStyle& style) const;
};

// The style declarations in the scripts' form describe; values the
// reference does not read (a colour without '#', a size of no number) are
// left unset.
CssStyle styleFrom(const CssDeclarations& declarations);

class StyleSheet {
  public:
    // Selectors match whatever their case.
    void set(std::string_view selector, CssStyle style);
    // The rule for a tag name or ".class"; null when there is none.
    const CssStyle* find(std::string_view selector) const;
    bool empty() const { return rules_.empty(); }

  private:
    std::map<std::string, CssStyle, std::less<>> rules_;
};

} // namespace swf::text
