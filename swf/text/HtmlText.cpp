#include "swf/text/HtmlText.h"

#include "swf/text/Ascii.h"
#include "swf/text/MarkupValues.h"
#include "swf/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace swf::text {

namespace {

constexpr std::size_t kMaxNesting = 256;
constexpr std::size_t kMaxEntityLength = 10;

struct Attribute {
    std::string name; // lower case
    std::string value;
};

struct Tag {
    std::string name; // lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes;

    std::optional<std::string_view> attribute(std::string_view key) const {
        for (const auto& a : attributes)
            if (a.name == key)
                return a.value;
        return std::nullopt;
    }
};

std::optional<char32_t> decodeEntity(std::string_view name) {
    const std::string key = asciiLower(name);
    if (key == "lt")
        return U'<';
    if (key == "gt")
        return U'>';
    if (key == "amp")
        return U'&';
    if (key == "quot")
        return U'"';
    if (key == "apos")
        return U'\'';
    if (key == "nbsp")
        return U'\u00A0';
    if (key.size() > 1 && key[0] == '#') {
        const bool hex = key[1] == 'x';
        const std::string_view digits = std::string_view(key).substr(hex ? 2 : 1);
        std::uint32_t code = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
            code > 0 && code <= 0x10FFFF)
            return static_cast<char32_t>(code);
    }
    return std::nullopt;
}

// Text with its entities decoded; an '&' that starts none stays as it is.
std::string decodeEntities(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            const std::size_t semi = s.find(';', i + 1);
            if (semi != std::string_view::npos && semi - i - 1 <= kMaxEntityLength)
                if (const auto c = decodeEntity(s.substr(i + 1, semi - i - 1))) {
                    appendUtf8(out, *c);
                    i = semi;
                    continue;
                }
        }
        out.push_back(s[i]);
    }
    return out;
}

// Reads the tag between '<' and '>' (both excluded).
Tag readTag(std::string_view body) {
    Tag tag;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < body.size() && isAsciiSpace(body[i]))
            ++i;
    };
    skipSpace();
    if (i < body.size() && body[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < body.size() && !isAsciiSpace(body[i]) && body[i] != '/')
        ++i;
    tag.name = asciiLower(body.substr(nameStart, i - nameStart));
    while (i < body.size()) {
        skipSpace();
        if (i < body.size() && body[i] == '/') {
            tag.selfClosing = true;
            ++i;
            continue;
        }
        const std::size_t keyStart = i;
        while (i < body.size() && !isAsciiSpace(body[i]) && body[i] != '=' && body[i] != '/')
            ++i;
        Attribute attribute{asciiLower(body.substr(keyStart, i - keyStart)), {}};
        skipSpace();
        if (i < body.size() && body[i] == '=') {
            ++i;
            skipSpace();
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                const char quote = body[i++];
                const std::size_t valueEnd = std::min(body.find(quote, i), body.size());
                attribute.value = decodeEntities(body.substr(i, valueEnd - i));
                i = std::min(valueEnd + 1, body.size());
            } else {
                const std::size_t valueStart = i;
                while (i < body.size() && !isAsciiSpace(body[i]))
                    ++i;
                attribute.value = decodeEntities(body.substr(valueStart, i - valueStart));
            }
        }
        if (!attribute.name.empty())
            tag.attributes.push_back(std::move(attribute));
        else if (i < body.size() && keyStart == i)
            ++i; // a stray character: step over it
    }
    return tag;
}

// Colours in HTML may leave out the '#'.
std::string_view withoutHash(std::string_view s) {
    return !s.empty() && s.front() == '#' ? s.substr(1) : s;
}

void applyFont(const Tag& tag, TextStyle& style) {
    if (const auto face = tag.attribute("face"))
        style.font = std::string(*face);
    if (const auto size = tag.attribute("size")) {
        const bool relative = !size->empty() && (size->front() == '+' || size->front() == '-');
        if (const auto px = leadingNumber(*size)) {
            const double base = relative ? style.size / double{kTwipsPerPixel} : 0.0;
            style.size = std::max<Twips>(0, pixelsToTwips(base + *px));
        }
    }
    if (const auto color = tag.attribute("color"))
        if (const auto rgb = hexColor(withoutHash(*color)))
            style.color = *rgb;
    if (const auto spacing = tag.attribute("letterspacing"))
        if (const auto px = leadingNumber(*spacing))
            style.letterSpacing = pixelsToTwips(*px);
    if (const auto kerning = tag.attribute("kerning"))
        style.kerning = leadingNumber(*kerning).value_or(0.0) != 0.0;
}

void applyTextFormat(const Tag& tag, TextStyle& style) {
    const std::pair<const char*, Twips TextStyle::*> lengths[] = {
        {"leftmargin", &TextStyle::leftMargin},
        {"rightmargin", &TextStyle::rightMargin},
        {"indent", &TextStyle::indent},
        {"leading", &TextStyle::leading},
        {"blockindent", &TextStyle::blockIndent}};
    for (const auto& [name, field] : lengths)
        if (const auto value = tag.attribute(name))
            if (const auto px = leadingNumber(*value))
                style.*field = pixelsToTwips(*px);
    if (const auto stops = tag.attribute("tabstops")) {
        style.tabStops.clear();
        std::string_view rest = *stops;
        while (!rest.empty()) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            if (const auto px = leadingNumber(rest.substr(0, comma)))
                style.tabStops.push_back(pixelsToTwips(*px));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    }
}

// Tags whose own name selects no rule: only their class does.
bool takesTagRule(const std::string& name) {
    return name != "span" && name != "font" && name != "textformat" && name != "b" && name != "i" &&
           name != "u";
}

class HtmlReader {
  public:
    HtmlReader(const TextStyle& base, const HtmlOptions& options)
        : sheet_(options.sheet), multiline_(options.multiline) {
        stack_.push_back({"", base});
    }

    StyledText read(std::string_view html) {
        std::size_t i = 0;
        while (i < html.size()) {
            const std::size_t open = html.find('<', i);
            const std::size_t textEnd = std::min(open, html.size());
            addText(decodeEntities(html.substr(i, textEnd - i)));
            if (open == std::string_view::npos)
                break;
            const std::size_t close = html.find('>', open + 1);
            if (close == std::string_view::npos)
                break; // an unfinished tag at the end shows nothing
            onTag(readTag(html.substr(open + 1, close - open - 1)));
            i = close + 1;
        }
        return std::move(out_);
    }

  private:
    struct Open {
        std::string tag;
        TextStyle style;
        bool block = false;  // a paragraph of its own
        bool hidden = false; // display: none, here or around it
    };

    const TextStyle& style() const { return stack_.back().style; }

    void addText(std::string_view utf8) {
        if (utf8.empty() || stack_.back().hidden)
            return;
        if (pendingBreak_)
            breakLine();
        out_.append(decodeUtf8(utf8), style());
    }

    void breakLine() {
        pendingBreak_ = false;
        if (!multiline_)
            return;
        out_.append(U"\r", style());
    }

    // A new paragraph starts on a line of its own.
    void startParagraph() {
        if (pendingBreak_ || (!out_.empty() && out_.chars().back() != U'\r'))
            breakLine();
    }

    void onTag(const Tag& tag) {
        if (tag.closing) {
            close(tag.name);
            return;
        }
        if (tag.name == "br") {
            if (pendingBreak_)
                breakLine();
            breakLine();
            return;
        }
        Open open{tag.name, style(), false, stack_.back().hidden};
        TextStyle& next = open.style;
        // The sheet's rules first: the tag's own attributes win over them.
        std::optional<CssDisplay> display;
        const bool styled = applySheet(tag, next, display);
        bool known = true;
        if (tag.name == "p") {
            open.block = true;
            if (const auto align = tag.attribute("align"))
                if (const auto a = alignNamed(*align))
                    next.align = *a;
        } else if (tag.name == "li") {
            open.block = true;
            next.bullet = true;
        } else if (tag.name == "b") {
            next.bold = true;
        } else if (tag.name == "i") {
            next.italic = true;
        } else if (tag.name == "u") {
            next.underline = true;
        } else if (tag.name == "font") {
            applyFont(tag, next);
        } else if (tag.name == "a") {
            next.url = std::string(tag.attribute("href").value_or(""));
            next.target = std::string(tag.attribute("target").value_or(""));
        } else if (tag.name == "textformat") {
            applyTextFormat(tag, next);
        } else if (tag.name != "span") {
            known = styled; // a tag of the author's own is a span the sheet styles
        }
        if (!known)
            return;
        if (display) {
            open.block = *display == CssDisplay::Block;
            open.hidden = open.hidden || *display == CssDisplay::None;
        }
        if (open.block && !open.hidden)
            startParagraph();
        if (!tag.selfClosing && stack_.size() < kMaxNesting)
            stack_.push_back(std::move(open));
    }

    // Applies the rules the tag's name and class select; whether any did.
    bool applySheet(const Tag& tag, TextStyle& style, std::optional<CssDisplay>& display) const {
        if (!sheet_)
            return false;
        const CssStyle* rules[] = {takesTagRule(tag.name) ? sheet_->find(tag.name) : nullptr,
                                   tag.attribute("class")
                                       ? sheet_->find("." + std::string(*tag.attribute("class")))
                                       : nullptr};
        bool styled = false;
        for (const CssStyle* rule : rules) {
            if (!rule)
                continue;
            rule->applyTo(style);
            if (rule->display)
                display = rule->display;
            styled = true;
        }
        return styled;
    }

    void close(const std::string& name) {
        for (std::size_t k = stack_.size(); k-- > 1;) {
            if (stack_[k].tag != name)
                continue;
            if (stack_[k].block && !stack_[k].hidden)
                pendingBreak_ = true;
            stack_.resize(k);
            return;
        }
    }

    const StyleSheet* sheet_;
    bool multiline_;
    std::vector<Open> stack_;
    StyledText out_;
    bool pendingBreak_ = false;
};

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

std::string twipsText(Twips t) {
    const double px = t / double{kTwipsPerPixel};
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, px);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string colorText(Rgba c) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        out.push_back(digits[v >> 4]);
        out.push_back(digits[v & 15]);
    }
    return out;
}

// A span's tags nest FONT, A, B, I, U from the outside in; a run of text
// closes and opens only the levels where it differs from the run before.
enum class SpanLevel { Font, Link, Bold, Italic, Underline };
constexpr int kSpanLevels = 5;

bool sameAt(SpanLevel level, const TextStyle& a, const TextStyle& b) {
    switch (level) {
    case SpanLevel::Font:
        return a.font == b.font && a.size == b.size && a.color == b.color &&
               a.letterSpacing == b.letterSpacing && a.kerning == b.kerning;
    case SpanLevel::Link:
        return a.url == b.url && a.target == b.target;
    case SpanLevel::Bold:
        return a.bold == b.bold;
    case SpanLevel::Italic:
        return a.italic == b.italic;
    case SpanLevel::Underline:
        return a.underline == b.underline;
    }
    return true;
}

// The tags of one level, or none where the style does not use it.
std::string openTag(SpanLevel level, const TextStyle& s) {
    switch (level) {
    case SpanLevel::Font:
        return "<FONT FACE=\"" + s.font + "\" SIZE=\"" + twipsText(s.size) + "\" COLOR=\"" +
               colorText(s.color) + "\" LETTERSPACING=\"" + twipsText(s.letterSpacing) +
               "\" KERNING=\"" + (s.kerning ? "1" : "0") + "\">";
    case SpanLevel::Link:
        return s.url.empty() ? "" : "<A HREF=\"" + s.url + "\" TARGET=\"" + s.target + "\">";
    case SpanLevel::Bold:
        return s.bold ? "<B>" : "";
    case SpanLevel::Italic:
        return s.italic ? "<I>" : "";
    case SpanLevel::Underline:
        return s.underline ? "<U>" : "";
    }
    return "";
}

std::string closeTag(SpanLevel level, const TextStyle& s) {
    switch (level) {
    case SpanLevel::Font:
        return "</FONT>";
    case SpanLevel::Link:
        return s.url.empty() ? "" : "</A>";
    case SpanLevel::Bold:
        return s.bold ? "</B>" : "";
    case SpanLevel::Italic:
        return s.italic ? "</I>" : "";
    case SpanLevel::Underline:
        return s.underline ? "</U>" : "";
    }
    return "";
}

// Closes the levels of `open` from the innermost out to `from`.
void closeFrom(int from, const TextStyle& open, std::string& out) {
    for (int level = kSpanLevels - 1; level >= from; --level)
        out += closeTag(static_cast<SpanLevel>(level), open);
}

void openFrom(int from, const TextStyle& style, std::string& out) {
    for (int level = from; level < kSpanLevels; ++level)
        out += openTag(static_cast<SpanLevel>(level), style);
}

// The outermost level where two styles differ; kSpanLevels when none does.
int firstDifference(const TextStyle& a, const TextStyle& b) {
    int level = 0;
    while (level < kSpanLevels && sameAt(static_cast<SpanLevel>(level), a, b))
        ++level;
    return level;
}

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
    const TextStyle* open = begin < end ? &text.styleAt(begin) : &para;
    openFrom(0, *open, out);
    std::size_t i = begin;
    while (i < end) {
        const TextStyle& s = text.styleAt(i);
        std::size_t j = i + 1;
        while (j < end && text.styleAt(j) == s)
            ++j;
        const int from = firstDifference(*open, s);
        closeFrom(from, *open, out);
        openFrom(from, s, out);
        open = &s;
        out += escape(std::u32string_view(text.chars()).substr(i, j - i));
        i = j;
    }
    closeFrom(0, *open, out);
    out += para.bullet ? "</LI>" : "</P>";
    if (formatted)
        out += "</TEXTFORMAT>";
}

} // namespace

StyledText parseHtml(std::string_view html, const TextStyle& base, const HtmlOptions& options) {
    return HtmlReader(base, options).read(html.substr(0, std::min(html.size(), kMaxHtmlBytes)));
}

std::string toHtml(const StyledText& text) {
    std::string out;
    const std::u32string& chars = text.chars();
    std::size_t begin = 0;
    TextStyle fallback;
    while (true) {
        std::size_t end = begin;
        while (end < chars.size() && chars[end] != U'\r' && chars[end] != U'\n')
            ++end;
        const TextStyle& para = begin < chars.size()
                                    ? text.styleAt(begin)
                                    : (chars.empty() ? fallback : text.styleAt(chars.size() - 1));
        writeParagraph(text, begin, end, para, out);
        if (end >= chars.size())
            break;
        begin = end + 1;
    }
    return out;
}

} // namespace swf::text
