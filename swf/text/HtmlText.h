#pragma once
// The HTML subset text fields understand: p, br, b, i, u, font, a, li,
// textformat and span; other tags are skipped, and the usual entities are
// decoded. Malformed markup never fails: what cannot be read as a tag is
// text, and input past a size cap is dropped.

#include "swf/text/StyleSheet.h"
#include "swf/text/StyledText.h"

#include <string>
#include <string_view>

namespace swf::text {

// Longest markup read; anything after it is ignored.
inline constexpr std::size_t kMaxHtmlBytes = 1 << 20;

struct HtmlOptions {
    // With a style sheet, p, li and a take the rule of their tag's name,
    // every tag the rule of its class (".name"), and a tag of the author's
    // own that has a rule is a span (a paragraph with display: block;
    // display: none hides what it holds).
    const StyleSheet* sheet = nullptr;
    // A field of one line takes no breaks from br, p or li.
    bool multiline = true;
};

// `base` is the style of text outside every tag.
StyledText parseHtml(std::string_view html, const TextStyle& base, const HtmlOptions& options = {});

// The markup that gives back `text`, in the reference player's form: one
// P per paragraph, FONT with every attribute, then B, I, U and A inside.
std::string toHtml(const StyledText& text);

} // namespace swf::text
