/*
 * Turns sheet text into rules and rules into changes to a text style. parseCss strips comments,
 * splits the text into selector lists and blocks, and returns one rule per selector with its
 * declarations still as strings. styleFrom reads those strings into a CssStyle whose unset fields
 * mean "no change", and applyTo lays the set ones over a TextStyle. StyleSheet stores finished
 * styles by lowercased selector; parseCss does not fill it, so a caller passes each rule through
 * styleFrom and set.
 */
#include "swf/text/StyleSheet.h"

#include "swf/text/Ascii.h"
#include "swf/text/MarkupValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace swf::text {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && isAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A comment becomes one space, so the words on either side of it stay apart. One that is never
// closed drops the rest of the sheet.
std::string withoutComments(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size();) {
        if (css.compare(i, 2, "/*") == 0) {
            // The search starts past the opening mark, so its star cannot also serve as the start
            // of the closing one.
            const std::size_t end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 2;
            out.push_back(' ');
            continue;
        }
        out.push_back(css[i++]);
    }
    return out;
}

// Keeps declarations in order, duplicates included, so that styleFrom can let later ones win.
// Items without a colon or a name are skipped, while an empty value is kept.
CssDeclarations readDeclarations(std::string_view body) {
    CssDeclarations declarations;
    while (!body.empty()) {
        // The last declaration needs no semicolon: when none is found, the item runs to the end,
        // and the second min keeps remove_prefix within the view.
        const std::size_t semicolon = std::min(body.find(';'), body.size());
        const std::string_view item = body.substr(0, semicolon);
        body.remove_prefix(std::min(semicolon + 1, body.size()));
        // Splits at the first colon, so a value may contain more of them.
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = trim(item.substr(0, colon));
        if (!name.empty())
            declarations.emplace_back(scriptPropertyName(name),
                                      std::string(trim(item.substr(colon + 1))));
    }
    return declarations;
}

// A list such as "p, .title" gives two rules, each with its own copy of the declarations. Empty
// parts between commas are skipped.
void addRules(std::string_view selectors, const CssDeclarations& declarations,
              std::vector<CssRule>& rules) {
    while (!selectors.empty()) {
        const std::size_t comma = std::min(selectors.find(','), selectors.size());
        const std::string_view selector = trim(selectors.substr(0, comma));
        selectors.remove_prefix(std::min(comma + 1, selectors.size()));
        if (!selector.empty())
            rules.push_back({std::string(selector), declarations});
    }
}

// The unit is not looked at: "12px", "12pt" and "12" all give twelve pixels.
std::optional<Twips> pixels(std::string_view s) {
    const auto px = leadingNumber(s);
    if (!px)
        return std::nullopt;
    return pixelsToTwips(*px);
}

// Style sheets name colours with the '#'.
std::optional<Rgba> color(std::string_view s) {
    s = trim(s);
    if (s.empty() || s.front() != '#')
        return std::nullopt;
    return hexColor(s.substr(1));
}

// Two keywords for off and on; anything else sets nothing.
std::optional<bool> choice(std::string_view s, std::string_view off, std::string_view on) {
    const std::string word = asciiLower(trim(s));
    if (word == off)
        return false;
    if (word == on)
        return true;
    return std::nullopt;
}

// The first family of a list, generic names as the device fonts are called.
std::string fontFamily(std::string_view list) {
    std::string_view first = trim(list.substr(0, std::min(list.find(','), list.size())));
    // Quotes come off only as a matching pair, and the length test keeps a lone quote mark from
    // counting as both ends. A list starting with "Arial" in quotes gives Arial.
    if (first.size() >= 2 && (first.front() == '"' || first.front() == '\'') &&
        first.back() == first.front())
        first = first.substr(1, first.size() - 2);
    // The lowercase copy is for comparison only; a name that is not generic keeps its own case.
    const std::string generic = asciiLower(first);
    if (generic == "sans-serif")
        return "_sans";
    if (generic == "serif")
        return "_serif";
    if (generic == "mono" || generic == "monospace")
        return "_typewriter";
    return std::string(first);
}

std::optional<CssDisplay> display(std::string_view s) {
    const std::string word = asciiLower(trim(s));
    if (word == "inline")
        return CssDisplay::Inline;
    if (word == "block")
        return CssDisplay::Block;
    if (word == "none")
        return CssDisplay::None;
    return std::nullopt;
}

// Sets `into` only when the value was readable: a bad declaration keeps
// what an earlier one set.
template <typename T> void keep(const std::optional<T>& value, std::optional<T>& into) {
    if (value)
        into = value;
}

// Names are matched exactly in the scripts' form, and unknown ones are ignored. With color set to
// #FF0000 and then to red, the second cannot be read, so #FF0000 stays.
void setProperty(const std::string& name, std::string_view value, CssStyle& style) {
    if (name == "color")
        keep(color(value), style.color);
    else if (name == "fontFamily")
        style.font = fontFamily(value);
    else if (name == "fontSize") {
        // A negative size is held at zero, while margins, indent and spacing may be negative.
        if (const auto size = pixels(value))
            style.size = std::max<Twips>(0, *size);
    } else if (name == "fontStyle")
        keep(choice(value, "normal", "italic"), style.italic);
    else if (name == "fontWeight")
        keep(choice(value, "normal", "bold"), style.bold);
    else if (name == "textDecoration")
        keep(choice(value, "none", "underline"), style.underline);
    else if (name == "kerning")
        keep(choice(value, "false", "true"), style.kerning);
    else if (name == "letterSpacing")
        keep(pixels(value), style.letterSpacing);
    else if (name == "leading")
        keep(pixels(value), style.leading);
    else if (name == "marginLeft")
        keep(pixels(value), style.leftMargin);
    else if (name == "marginRight")
        keep(pixels(value), style.rightMargin);
    else if (name == "textIndent")
        keep(pixels(value), style.indent);
    else if (name == "textAlign")
        keep(alignNamed(trim(value)), style.align);
    else if (name == "display")
        keep(display(value), style.display);
}

// An unset field leaves the target as it was, which is how an element keeps the style around it.
template <typename T> void put(const std::optional<T>& value, T& into) {
    if (value)
        into = *value;
}

} // namespace

// Drops each hyphen and raises the letter after it. A name without hyphens passes unchanged, so
// "fontSize" in a sheet works like "font-size".
std::string scriptPropertyName(std::string_view cssName) {
    std::string out;
    bool upper = false;
    for (char c : cssName) {
        if (c == '-') {
            upper = true;
            continue;
        }
        // toupper is undefined for negative values other than EOF, which a plain char above 127
        // can be, hence the cast to unsigned char.
        out.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        upper = false;
    }
    return out;
}

// A sheet that is blank or all comments gives an empty list, which differs from the nothing
// returned for a refused one. An error anywhere discards the rules read before it.
std::optional<std::vector<CssRule>> parseCss(std::string_view css) {
    if (css.size() > kMaxCssBytes)
        return std::nullopt;
    // The views below point into this string, so it must live until the loop ends. The rules hold
    // their own copies and can outlive it.
    const std::string text = withoutComments(css);
    std::string_view rest = text;
    std::vector<CssRule> rules;
    while (!trim(rest).empty()) {
        const std::size_t open = rest.find('{');
        if (open == std::string_view::npos)
            return std::nullopt;
        const std::string_view selectors = rest.substr(0, open);
        // A closing brace or semicolon ahead of the next opening brace means something stands
        // outside a block.
        if (selectors.find_first_of("};") != std::string_view::npos)
            return std::nullopt;
        const std::size_t close = rest.find('}', open + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        addRules(selectors, readDeclarations(rest.substr(open + 1, close - open - 1)), rules);
        rest.remove_prefix(close + 1);
    }
    return rules;
}

// Applies declarations in order to a style with nothing set, so the last readable value of a
// property wins.
CssStyle styleFrom(const CssDeclarations& declarations) {
    CssStyle style;
    for (const auto& [name, value] : declarations)
        setProperty(name, value, style);
    return style;
}

// display is not copied here; whoever lays out the element reads it from the CssStyle.
void CssStyle::applyTo(TextStyle& style) const {
    put(font, style.font);
    put(size, style.size);
    put(color, style.color);
    put(bold, style.bold);
    put(italic, style.italic);
    put(underline, style.underline);
    put(kerning, style.kerning);
    put(letterSpacing, style.letterSpacing);
    put(leading, style.leading);
    put(leftMargin, style.leftMargin);
    put(rightMargin, style.rightMargin);
    put(indent, style.indent);
    put(align, style.align);
}

// Replaces any earlier rule for the selector as a whole; the two are not merged.
void StyleSheet::set(std::string_view selector, CssStyle style) {
    rules_[asciiLower(selector)] = std::move(style);
}

// Lowercases as set does, so the keys meet. The pointer refers into the map: adding other
// selectors leaves it valid, while setting the same one changes the style it points to.
const CssStyle* StyleSheet::find(std::string_view selector) const {
    const auto found = rules_.find(asciiLower(selector));
    return found == rules_.end() ? nullptr : &found->second;
}

} // namespace swf::text
