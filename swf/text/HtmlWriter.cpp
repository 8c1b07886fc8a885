// htmlText as the reference writes it: a paragraph per line, TEXTFORMAT
// around paragraphs with block settings, and spans of text under a stack of
// tags. The first FONT of a paragraph names every attribute; a later run
// either returns to a tag on the stack whose style is exactly its own, or
// keeps the tags it can build on and opens only what differs: a FONT with
// the differing attributes, then A, B, I, U.

#include "swf/text/HtmlText.h"
#include "swf/text/Utf8.h"

#include <charconv>
#include <string>
#include <vector>

namespace swf::text {

namespace {

// The ampersand has to be replaced along with the brackets and quotes: text that spells out an
// entity would otherwise read back as the character that entity names. Other characters go out as
// UTF-8.
std::string escape(std::u32string_view chars) {
    std::string out;
    for (char32_t c : chars) {
        switch (c) {
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'&':
            out += "&amp;";
            break;
        case U'"':
            out += "&quot;";
            break;
        case U'\'':
            out += "&apos;";
            break;
        default:
            appendUtf8(out, c);
        }
    }
    return out;
}

// Left leaves the switch for the final return, which also gives a value outside the four a name.
const char* alignName(TextAlign align) {
    switch (align) {
    case TextAlign::Right:
        return "RIGHT";
    case TextAlign::Center:
        return "CENTER";
    case TextAlign::Justify:
        return "JUSTIFY";
    case TextAlign::Left:
        break;
    }
    return "LEFT";
}

// Without a precision, to_chars writes the shortest decimal that reads back as the same double, so
// at 20 twips to a pixel 250 gives 12.5 and 240 gives 12, with no trailing zeros. The buffer has
// room for that form of a double.
std::string twipsText(Twips t) {
    const double px = t / double{kTwipsPerPixel};
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, px);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// Two uppercase digits per channel, the high half first, so 255, 128, 0 gives #FF8000. Alpha is
// not written.
std::string colorText(Rgba c) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        out.push_back(digits[v >> 4]);
        out.push_back(digits[v & 15]);
    }
    return out;
}

// The attributes a FONT tag carries where `now` differs from `before`
// (all of them without a `before`).
std::string fontAttributes(const TextStyle& now, const TextStyle* before) {
    std::string out;
    if (!before || before->font != now.font)
        out += " FACE=\"" + now.font + "\"";
    if (!before || before->size != now.size)
        out += " SIZE=\"" + twipsText(now.size) + "\"";
    if (!before || !(before->color == now.color))
        out += " COLOR=\"" + colorText(now.color) + "\"";
    if (!before || before->letterSpacing != now.letterSpacing)
        out += " LETTERSPACING=\"" + twipsText(now.letterSpacing) + "\"";
    if (!before || before->kerning != now.kerning)
        out += " KERNING=\"" + std::string(now.kerning ? "1" : "0") + "\"";
    return out;
}

// Whether two styles agree on what a FONT tag sets: the five attributes above.
bool sameFont(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color &&
           a.letterSpacing == b.letterSpacing && a.kerning == b.kerning;
}

// Covers the same five fields as sameFont and fontAttributes. The three must change together, or
// the style recorded for an open FONT would no longer match the attributes written for it.
void copyFont(const TextStyle& from, TextStyle& to) {
    to.font = from.font;
    to.size = from.size;
    to.color = from.color;
    to.letterSpacing = from.letterSpacing;
    to.kerning = from.kerning;
}

// Compares what the span tags can express. Paragraph settings such as margins or alignment are
// left out, so runs that differ in those alone continue under the tags already open.
bool sameSpan(const TextStyle& a, const TextStyle& b) {
    return sameFont(a, b) && a.url == b.url && a.target == b.target && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline;
}

// Whether tags opened on `base` can give `style`: what they set stays set.
bool buildsOn(const TextStyle& base, const TextStyle& style) {
    // The font is not compared, because a nested FONT can replace it. Bold, italic, underline and
    // a link have no tag that turns them off, so a tag that sets one the style lacks has to be
    // closed.
    return (!base.bold || style.bold) && (!base.italic || style.italic) &&
           (!base.underline || style.underline) &&
           (base.url.empty() || (base.url == style.url && base.target == style.target));
}

// Writes the spans of one paragraph and tracks the open tags. The constructor opens the first
// FONT, write is called once per run in text order, and finish closes what remains; nothing may be
// written after that, since top needs an entry on the stack.
class SpanWriter {
  public:
    SpanWriter(const TextStyle& first, std::string& out) : out_(out) {
        // The bottom entry carries the font but no flags or link, so buildsOn holds for it
        // whatever the style. That is why moveTo never has to close it.
        TextStyle font = first;
        font.bold = font.italic = font.underline = false;
        font.url.clear();
        font.target.clear();
        push("FONT", fontAttributes(first, nullptr), font);
        openFlags(first);
    }

    void write(const TextStyle& style, std::u32string_view chars) {
        // A run that looks the same as the innermost tag adds no markup, only its text.
        if (!sameSpan(top(), style))
            moveTo(style);
        out_ += escape(chars);
    }

    void finish() {
        while (!stack_.empty())
            pop();
    }

  private:
    struct Open {
        const char* tag;
        TextStyle style; // the style inside the tag
    };

    // Precondition: the stack is not empty. This holds from the constructor until finish.
    const TextStyle& top() const { return stack_.back().style; }

    void push(const char* tag, const std::string& attributes, const TextStyle& style) {
        out_ += std::string("<") + tag + attributes + ">";
        stack_.push_back({tag, style});
    }

    void pop() {
        out_ += std::string("</") + stack_.back().tag + ">";
        stack_.pop_back();
    }

    void moveTo(const TextStyle& style) {
        // Looks for an exact match from the inside out, skipping the top, which write has already
        // found different. With FONT and B open and a plain run next, the FONT entry matches at
        // kept = 1, so B is closed and nothing is opened.
        for (std::size_t kept = stack_.size() - 1; kept > 0; --kept) {
            if (sameSpan(stack_[kept - 1].style, style)) {
                while (stack_.size() > kept)
                    pop();
                return;
            }
        }
        while (stack_.size() > 1 && !buildsOn(top(), style))
            pop();
        if (!sameFont(style, top())) {
            // The new FONT inherits the flags and link of the tags around it, so its entry starts
            // from the top's style and takes only the font fields from the run.
            TextStyle inside = top();
            copyFont(style, inside);
            push("FONT", fontAttributes(style, &top()), inside);
        }
        openFlags(style);
    }

    // The A, B, I and U tags `style` needs beyond those already open.
    void openFlags(const TextStyle& style) {
        // Gathers the flags as tags open, so each entry records everything in force inside its
        // tag, not just what that tag adds. The comparisons in moveTo depend on this.
        TextStyle inside = top();
        // A link already open needs no check against the style's own: moveTo has closed any that
        // differs, and the constructor starts with none.
        if (!style.url.empty() && inside.url.empty()) {
            inside.url = style.url;
            inside.target = style.target;
            push("A", " HREF=\"" + style.url + "\" TARGET=\"" + style.target + "\"", inside);
        }
        if (style.bold && !inside.bold) {
            inside.bold = true;
            push("B", "", inside);
        }
        if (style.italic && !inside.italic) {
            inside.italic = true;
            push("I", "", inside);
        }
        if (style.underline && !inside.underline) {
            inside.underline = true;
            push("U", "", inside);
        }
    }

    std::string& out_;
    std::vector<Open> stack_;
};

// Tests the same six settings textFormatTag writes. One added there but not here would be lost in
// paragraphs that set nothing else.
bool hasTextFormat(const TextStyle& s) {
    return s.leftMargin != 0 || s.rightMargin != 0 || s.indent != 0 || s.leading != 0 ||
           s.blockIndent != 0 || !s.tabStops.empty();
}

std::string textFormatTag(const TextStyle& s) {
    std::string out = "<TEXTFORMAT";
    if (s.leftMargin != 0)
        out += " LEFTMARGIN=\"" + twipsText(s.leftMargin) + "\"";
    if (s.rightMargin != 0)
        out += " RIGHTMARGIN=\"" + twipsText(s.rightMargin) + "\"";
    if (s.indent != 0)
        out += " INDENT=\"" + twipsText(s.indent) + "\"";
    if (s.blockIndent != 0)
        out += " BLOCKINDENT=\"" + twipsText(s.blockIndent) + "\"";
    if (s.leading != 0)
        out += " LEADING=\"" + twipsText(s.leading) + "\"";
    if (!s.tabStops.empty()) {
        out += " TABSTOPS=\"";
        // The comma goes before every stop but the first: at 20 twips to a pixel, stops at 400 and
        // 800 give 20,40.
        for (std::size_t i = 0; i < s.tabStops.size(); ++i)
            out += (i ? "," : "") + twipsText(s.tabStops[i]);
        out += "\"";
    }
    return out + ">";
}

// One paragraph [begin, end) of the text, with its spans.
void writeParagraph(const StyledText& text, std::size_t begin, std::size_t end,
                    const TextStyle& para, std::string& out) {
    const bool formatted = hasTextFormat(para);
    if (formatted)
        out += textFormatTag(para);
    out += para.bullet ? "<LI>" : std::string("<P ALIGN=\"") + alignName(para.align) + "\">";
    // An empty paragraph has no character to take a style from, so it uses the paragraph's and
    // still gets its FONT tag.
    SpanWriter spans(begin < end ? text.styleAt(begin) : para, out);
    std::size_t i = begin;
    while (i < end) {
        const TextStyle& s = text.styleAt(i);
        // Extends the run while the whole style stays equal. Runs split by a paragraph setting
        // alone are joined again by sameSpan in write.
        std::size_t j = i + 1;
        while (j < end && text.styleAt(j) == s)
            ++j;
        spans.write(s, std::u32string_view(text.chars()).substr(i, j - i));
        i = j;
    }
    spans.finish();
    out += para.bullet ? "</LI>" : "</P>";
    if (formatted)
        out += "</TEXTFORMAT>";
}

} // namespace

// Each carriage return or line feed ends a paragraph and is not written itself. Empty text still
// gives one paragraph, in a default style.
std::string toHtml(const StyledText& text) {
    std::string out;
    const std::u32string& chars = text.chars();
    std::size_t begin = 0;
    TextStyle fallback;
    while (true) {
        std::size_t end = begin;
        while (end < chars.size() && chars[end] != U'\r' && chars[end] != U'\n')
            ++end;
        // The first character sets the paragraph's settings. After a final break there is none, so
        // the empty last paragraph takes the style of the break itself.
        const TextStyle& para = begin < chars.size()
                                    ? text.styleAt(begin)
                                    : (chars.empty() ? fallback : text.styleAt(chars.size() - 1));
        writeParagraph(text, begin, end, para, out);
        // Tested after writing, so text that ends in a break gets one more, empty paragraph: "a"
        // and a line feed give two.
        if (end >= chars.size())
            break;
        begin = end + 1;
    }
    return out;
}

} // namespace swf::text
