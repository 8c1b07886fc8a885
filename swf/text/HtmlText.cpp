/*
 * Turns HTML markup into styled text in one pass. HtmlReader cuts the input into text and tags:
 * text is decoded and appended in the style on top of a stack, an opening tag pushes a changed
 * copy of that style, and a closing tag drops back to the style around it. Paragraph ends are held
 * back as a pending break and written when something follows, so the last paragraph leaves no
 * empty line.
 */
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

// Counts the base entry, so at most 255 tags are open at once; deeper ones leave the style as it
// is.
constexpr std::size_t kMaxNesting = 256;
// Characters between '&' and ';'. The longest plain code, #x10FFFF, has 8; a ';' further away does
// not belong to the '&'.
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

    // The first of several attributes with one name counts. The view points into the tag and is
    // valid as long as the tag is.
    std::optional<std::string_view> attribute(std::string_view key) const {
        for (const auto& a : attributes)
            if (a.name == key)
                return a.value;
        return std::nullopt;
    }
};

std::optional<char32_t> decodeEntity(std::string_view name) {
    // Lower case lets &LT; and &#X41; work, and means that the hex mark below is tested as 'x'
    // alone.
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
        // The digits must be used up: #x41 gives 65, 'A', while #12z, a bare #x, zero and numbers
        // too large are refused, and their text stays as written.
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
                    // Goes on behind the ';' without reading the decoded character again, so
                    // &amp;lt; becomes the text &lt; and not '<'.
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
    // Stops at '/' as well, so "br/" gives the name br and the slash is left for the loop below.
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
                // A quote that is not closed takes the rest of the tag; both minimums keep the
                // position within the body.
                const std::size_t valueEnd = std::min(body.find(quote, i), body.size());
                attribute.value = decodeEntities(body.substr(i, valueEnd - i));
                i = std::min(valueEnd + 1, body.size());
            } else {
                const std::size_t valueStart = i;
                // An unquoted value runs to the next white space and may hold slashes, as in
                // href=a/b.
                while (i < body.size() && !isAsciiSpace(body[i]))
                    ++i;
                attribute.value = decodeEntities(body.substr(valueStart, i - valueStart));
            }
        }
        // An attribute without '=' is kept with an empty value; a value without a name is dropped.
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
        // A sign makes the size relative to the one around the tag: on 12 pixels, "-3" gives 9,
        // while "8" gives 8 whatever came before. The result does not go below 0.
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
    // Unlike the attributes above, one that is present but not a number switches kerning off
    // instead of leaving it as it was.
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
    // A margin that is missing or not a number keeps the value of the surrounding text.
    for (const auto& [name, field] : lengths)
        if (const auto value = tag.attribute(name))
            if (const auto px = leadingNumber(*value))
                style.*field = pixelsToTwips(*px);
    if (const auto stops = tag.attribute("tabstops")) {
        // The new list replaces the inherited one and is not added to it. Entries that are not
        // numbers are left out: "10,x,30" gives stops at 10 and 30 pixels.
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

// Good for one read, which moves the result out. The bottom entry of stack_ holds the base style
// and is not removed by close, so there is a current style at any time. The style sheet is
// borrowed and must outlive the reader.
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
            // The text before the tag goes first, in the style that held before the tag changes
            // it.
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
    // Holds a complete style, not just the changes, so dropping an entry is enough to restore the
    // style around it.
    struct Open {
        std::string tag;
        TextStyle style;
        bool block = false;  // a paragraph of its own
        bool hidden = false; // display: none, here or around it
    };

    const TextStyle& style() const { return stack_.back().style; }

    void addText(std::string_view utf8) {
        // Returns before the pending break is looked at: empty or hidden text does not start a new
        // line.
        if (utf8.empty() || stack_.back().hidden)
            return;
        if (pendingBreak_)
            breakLine();
        out_.append(decodeUtf8(utf8), style());
    }

    void breakLine() {
        // Cleared for single-line fields too, where the break is dropped: two paragraphs "a" and
        // "b" become "ab".
        pendingBreak_ = false;
        if (!multiline_)
            return;
        out_.append(U"\r", style());
    }

    // A new paragraph starts on a line of its own.
    void startParagraph() {
        // The first paragraph gets no break, as nothing is out yet. After an empty paragraph the
        // break is still pending, so the empty line is kept.
        if (pendingBreak_ || (!out_.empty() && out_.chars().back() != U'\r'))
            breakLine();
    }

    void onTag(const Tag& tag) {
        if (tag.closing) {
            close(tag.name);
            return;
        }
        if (tag.name == "br") {
            // The end of a paragraph and the br each count: a paragraph "a", a br and then "b"
            // give two breaks between the letters.
            if (pendingBreak_)
                breakLine();
            breakLine();
            return;
        }
        // Starts as a copy of the current style, so what the tag does not set is inherited, and so
        // is being hidden.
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
        // A tag with neither a meaning nor a rule is skipped, but the text inside it still shows
        // in the surrounding style.
        if (!known)
            return;
        if (display) {
            // The sheet's display overrides the tag's own kind: a p can become inline and a span a
            // paragraph. Hidden is only ever added, so a block inside a hidden tag stays hidden.
            open.block = *display == CssDisplay::Block;
            open.hidden = open.hidden || *display == CssDisplay::None;
        }
        // Comes before the push, so the break is written in the surrounding style and not in that
        // of the new paragraph.
        if (open.block && !open.hidden)
            startParagraph();
        // A self-closing tag encloses nothing: <p/> may start a line but leaves no pending break
        // behind.
        if (!tag.selfClosing && stack_.size() < kMaxNesting)
            stack_.push_back(std::move(open));
    }

    // Applies the rules the tag's name and class select; whether any did.
    bool applySheet(const Tag& tag, TextStyle& style, std::optional<CssDisplay>& display) const {
        if (!sheet_)
            return false;
        // The class comes second, so where both rules set the same thing, display included, the
        // class wins.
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
        // Searches from the innermost tag outwards and stops above the base entry; with three
        // entries k is 2, then 1. A closing tag without an open partner changes nothing.
        for (std::size_t k = stack_.size(); k-- > 1;) {
            if (stack_[k].tag != name)
                continue;
            if (stack_[k].block && !stack_[k].hidden)
                pendingBreak_ = true;
            // Tags left open inside the closed one end with it: in <b><i>x</b>y the y is neither
            // bold nor italic.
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

} // namespace

StyledText parseHtml(std::string_view html, const TextStyle& base, const HtmlOptions& options) {
    // Longer input is cut at the limit; a tag split by the cut has no '>' and is dropped by read
    // like any unfinished one.
    return HtmlReader(base, options).read(html.substr(0, std::min(html.size(), kMaxHtmlBytes)));
}

} // namespace swf::text
