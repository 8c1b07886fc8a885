/*
 * Keeps the text of one field with its selection, box and scroll position, and lays it out only
 * when somebody asks. Text setters and edits pass through setContent, which charges the census,
 * clamps the selection and marks the layout stale. The next layout() call then runs relayout,
 * which may also resize the box and pull the scroll back. So even const getters can move bounds_
 * and the scroll values, and geometry has to be read after layout() has run.
 */
#include "swf/player/TextField.h"

#include "swf/text/HtmlText.h"
#include "swf/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Text set by scripts or tags ends its paragraphs with "\r", as the
// reference player keeps them.
std::u32string normalizeBreaks(std::u32string chars) {
    std::u32string out;
    out.reserve(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // The "\r" of a "\r\n" pair is skipped and its "\n" then becomes "\r", so "a\r\nb\n" gives
        // "a\rb\r" and a pair counts as one break.
        if (chars[i] == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n')
            ++i;
        out.push_back(chars[i] == U'\n' ? U'\r' : chars[i]);
    }
    return out;
}

// The style new text starts with, from the tag. `embedded` is set only when the tag asks for
// outlines and its font is found and has glyphs; a font without them leaves it false.
text::TextStyle styleOf(const EditText& definition, const Movie& movie, bool& embedded) {
    text::TextStyle style;
    embedded = false;
    if (definition.fontId) {
        if (const Font* font = movie.findAs<Font>(*definition.fontId)) {
            style.font = font->name;
            // HTML says itself what is bold or italic.
            style.bold = font->bold && !definition.html;
            style.italic = font->italic && !definition.html;
            embedded = definition.useOutlines && !font->glyphs.empty();
        }
    }
    // A font class wins over the name of the font found by id, but the bold and italic taken from
    // that font stay.
    if (!definition.fontClass.empty())
        style.font = definition.fontClass;
    if (definition.fontId || !definition.fontClass.empty())
        style.size = definition.fontHeight;
    if (definition.color)
        style.color = *definition.color;
    style.align = definition.align;
    style.leftMargin = definition.leftMargin;
    style.rightMargin = definition.rightMargin;
    style.indent = definition.indent;
    style.leading = definition.leading;
    return style;
}

} // namespace

TextField::TextField(const EditText& definition, const Movie& movie,
                     std::shared_ptr<text::FontCatalog> fonts, std::shared_ptr<ClipCensus> census)
    : movie_(movie), fonts_(std::move(fonts)), bounds_(definition.bounds),
      census_(std::move(census)) {
    // The style and settings must be in place before restoreTagText at the end: parsing the
    // initial text reads newStyle_, html and multiline.
    newStyle_ = styleOf(definition, movie, settings_.embedFonts);
    settings_.html = definition.html;
    settings_.multiline = definition.multiline;
    settings_.wordWrap = definition.wordWrap;
    settings_.password = definition.password;
    // The tag's border flag gives both the white box and its black frame.
    settings_.border = definition.border;
    settings_.background = definition.border;
    settings_.selectable = !definition.noSelect;
    settings_.editable = !definition.readOnly;
    settings_.autoSize = definition.autoSize ? AutoSize::Left : AutoSize::None;
    settings_.maxChars = definition.maxLength.value_or(0);
    settings_.variable = definition.variableName;
    fromTag_ = true;
    // A tag that declares an empty text still gets a tag text, so restoring it clears the field; a
    // tag with no text at all leaves the content alone.
    if (definition.hasText || !definition.initialText.empty())
        tagText_ = definition.initialText;
    restoreTagText();
}

void TextField::restoreTagText() {
    if (!tagText_)
        return;
    if (settings_.html)
        setHtmlText(*tagText_);
    else
        setText(*tagText_);
}

TextField::TextField(const Rect& bounds, const Movie& movie,
                     std::shared_ptr<text::FontCatalog> fonts, std::shared_ptr<ClipCensus> census)
    : movie_(movie), fonts_(std::move(fonts)), bounds_(bounds), census_(std::move(census)) {}

// Call this for whatever affects the layout. Selection and scroll setters raise only version_,
// since the lines stay where they are.
void TextField::changed() {
    laidOut_ = false;
    ++version_;
}

// The layout is marked stale before the caller writes. A reference kept past the next layout()
// would change settings unnoticed, so ask for a new one for each change.
TextFieldSettings& TextField::changeSettings() {
    changed();
    return settings_;
}

void TextField::setContent(text::StyledText content) {
    // When the census refuses the full charge, the text is cut to the whole characters that still
    // fit and the shorter text is charged instead.
    if (census_ &&
        !chargeCensus(census_, content.size() * ClipCensus::kTextCharBytes, textCharge_)) {
        content.truncate(censusRoom(*census_, textCharge_) / ClipCensus::kTextCharBytes);
        chargeCensus(census_, content.size() * ClipCensus::kTextCharBytes, textCharge_);
    }
    content_ = std::move(content);
    // The old selection may lie beyond the new text, so it is clamped once content_ has been
    // replaced.
    setSelection(selection_.begin, selection_.end);
    givenHtml_.reset(); // the setters that keep it set it again
    changed();
}

void TextField::setText(std::string_view utf8) {
    if (styleSheet_) { // with style rules, text is markup too
        setStyledHtml(utf8);
        return;
    }
    setContent(text::StyledText(normalizeBreaks(text::decodeUtf8(utf8)), newStyle_));
}

void TextField::setStyledHtml(std::string_view html) {
    setContent(text::parseHtml(html, newStyle_, htmlOptions()));
    // This has to follow setContent, which drops the markup kept before. Only as many bytes as the
    // limit allows are kept.
    givenHtml_ = std::string(html.substr(0, text::kMaxHtmlBytes));
}

text::HtmlOptions TextField::htmlOptions() const {
    return {styleSheet_.get(), settings_.multiline};
}

std::string TextField::htmlText() const {
    // With a style sheet the markup comes back as it was given. After an edit it is gone, and
    // markup is built from the content instead.
    if (styleSheet_)
        return givenHtml_ ? *givenHtml_ : text::toHtml(content_);
    return settings_.html ? text::toHtml(content_) : text();
}

void TextField::setStyleSheet(std::shared_ptr<const text::StyleSheet> sheet) {
    styleSheet_ = std::move(sheet);
    if (!styleSheet_)
        givenHtml_.reset();
    else if (givenHtml_)
        setStyledHtml(std::string(*givenHtml_));
    changed();
}

void TextField::setHtmlText(std::string_view html) {
    if (styleSheet_) {
        setStyledHtml(html);
        return;
    }
    // A field that is not in HTML mode takes the markup as plain characters, tags included.
    if (!settings_.html) {
        setText(html);
        return;
    }
    setContent(text::parseHtml(html, newStyle_, htmlOptions()));
}

void TextField::setSelection(std::size_t begin, std::size_t end) {
    const std::size_t length = content_.size();
    // `begin` may be greater than `end`, as when a selection grows to the left; the order is kept,
    // and first() and last() give the sorted ends.
    selection_ = {std::min(begin, length), std::min(end, length)};
    ++version_;
}

void TextField::replaceSelection(std::u32string_view chars) {
    // Both ends are read before setContent, which may clamp the selection. The edit is made on a
    // copy so that its new size is charged like any other content. Empty `chars` delete the
    // selection and leave the caret at its start.
    const std::size_t first = selection_.first();
    const std::size_t last = selection_.last();
    const std::size_t room = chars.size();
    text::StyledText edited = content_;
    edited.replace(first, last, chars, newStyle_);
    const std::size_t before = edited.size();
    setContent(std::move(edited));
    // What the census cut off is gone from the end of the text.
    const std::size_t cut = before - content_.size();
    const std::size_t caret = first + (room > cut ? room - cut : 0);
    setSelection(caret, caret);
}

// Where the caret goes at the end of a line: before its break, not after it. A line holding "ab\r"
// from index 0 ends at 3 and gives 2; a line with only a break gives its own start.
std::size_t TextField::lineEnd(const text::LaidLine& line) const {
    std::size_t end = line.end;
    const auto& chars = content_.chars();
    if (end > line.first && end <= chars.size() &&
        (chars[end - 1] == U'\r' || chars[end - 1] == U'\n'))
        --end;
    return end;
}

// How far the text is moved inside the box, in twips. scroll_ counts lines from 1, so 1 means no
// shift down, and 3 shifts by the distance between the tops of the first and third lines.
TextField::ScrollShift TextField::scrollShift() const {
    const auto& lines = layout().lines;
    const auto first = static_cast<std::size_t>(std::max(scroll_, 1) - 1);
    const double down = first < lines.size() ? lines[first].top - lines.front().top : 0.0;
    return {hscroll_ * double{kTwipsPerPixel}, down};
}

std::size_t TextField::caretIndexAt(Point local) const {
    const text::TextLayout& laid = layout();
    const Rect box = bounds();
    const ScrollShift shift = scrollShift();
    const double x = local.x - box.xMin + shift.x;
    const double y = local.y - box.yMin + shift.y;
    // A point above the text takes the first line and one below it the last, so a caret place is
    // found for every point. The layout must hold at least one line.
    const text::LaidLine* line = &laid.lines.front();
    for (const text::LaidLine& candidate : laid.lines)
        if (y >= candidate.top)
            line = &candidate;
    const std::size_t end = lineEnd(*line);
    for (std::size_t i = line->first; i < end; ++i) {
        // The middle of a character decides the side: for one reaching from 100 to 140, x 115 puts
        // the caret before it and x 125 after it. The last character ends at the line's right
        // edge.
        const double right = i + 1 < end ? laid.charLeft[i + 1] : line->left + line->width;
        if (x < (laid.charLeft[i] + right) / 2.0)
            return i;
    }
    return end;
}

// Unlike caretIndexAt, this answers only for a point on a character. The search begins at the
// first line scrolled into view, so lines above it are not hit.
std::optional<std::size_t> TextField::charIndexAt(Point local) const {
    const text::TextLayout& laid = layout();
    const Rect box = bounds();
    const auto& lines = laid.lines;
    const auto top = static_cast<std::size_t>(std::max(scroll_, 1) - 1);
    if (top >= lines.size())
        return std::nullopt;
    const ScrollShift shift = scrollShift();
    const double x = local.x - box.xMin + shift.x;
    const double y = local.y - box.yMin + shift.y;
    for (std::size_t l = top; l < lines.size(); ++l) {
        const text::LaidLine& line = lines[l];
        if (y < line.top || y >= line.top + line.height())
            continue;
        for (std::size_t i = line.first; i < line.end && i < laid.charLeft.size(); ++i) {
            const double right = i + 1 < line.end && i + 1 < laid.charLeft.size()
                                     ? laid.charLeft[i + 1]
                                     : line.left + line.width;
            // The right edge is left out, so neighbours never both match and a character without
            // width is not hit.
            if (x >= laid.charLeft[i] && x < right)
                return i;
        }
    }
    return std::nullopt;
}

void TextField::restyle(std::size_t begin, std::size_t end,
                        const std::function<void(text::TextStyle&)>& change) {
    content_.restyle(begin, end, change);
    changed();
}

Rect TextField::bounds() const {
    layout(); // autosize may move the edges
    return bounds_;
}

void TextField::setBounds(const Rect& bounds) {
    bounds_ = bounds;
    changed();
}

const text::FontFace* TextField::faceFor(const text::TextStyle& style, char32_t c) const {
    return fonts_ ? fonts_->faceFor(style, movie_, settings_.embedFonts, c) : nullptr;
}

// The reference leads to the cached layout itself, which the first call after a change overwrites.
const text::TextLayout& TextField::layout() const {
    if (!laidOut_)
        relayout();
    return layout_;
}

void TextField::relayout() const {
    text::LayoutFrame frame;
    frame.width = bounds_.xMax - bounds_.xMin;
    frame.wordWrap = settings_.wordWrap;
    frame.password = settings_.password;
    // The style handed over for empty places is that of the last character, or the one for new
    // text when there is none.
    frame.emptyStyle = content_.empty() ? newStyle_ : content_.styleAt(content_.size() - 1);
    const text::FaceResolver resolve = [this](const text::TextStyle& s, char32_t c) {
        return faceFor(s, c);
    };
    layout_ = text::layoutText(content_, frame, resolve);
    // Set before the scroll limits are worked out below: maxScroll and maxHScroll call layout(),
    // which would otherwise come back here without end.
    laidOut_ = true;
    if (settings_.autoSize != AutoSize::None) {
        const Twips oldWidth = bounds_.xMax - bounds_.xMin;
        fitToText(layout_);
        // Right and centred text moves with the new width.
        if (bounds_.xMax - bounds_.xMin != oldWidth) {
            frame.width = bounds_.xMax - bounds_.xMin;
            layout_ = text::layoutText(content_, frame, resolve);
        }
    }
    // Text cut short scrolls no further than it still can.
    scroll_ = std::min(scroll_, maxScroll());
    hscroll_ = std::min(hscroll_, maxHScroll());
}

// Autosize keeps the top and the side it is named after where they are.
void TextField::fitToText(const text::TextLayout& laid) const {
    // The gutter counts twice, once for each side, and rounding up keeps the box from being
    // smaller than its text.
    const auto height = static_cast<Twips>(std::ceil(laid.textHeight + 2.0 * text::kGutter));
    bounds_.yMax = bounds_.yMin + height;
    // Wrapped text was broken to the present width, so only the height follows it.
    if (settings_.wordWrap)
        return;
    const auto width = static_cast<Twips>(std::ceil(laid.textWidth + 2.0 * text::kGutter));
    switch (settings_.autoSize) {
    case AutoSize::Left:
    case AutoSize::None:
        bounds_.xMax = bounds_.xMin + width;
        break;
    case AutoSize::Right:
        bounds_.xMin = bounds_.xMax - width;
        break;
    case AutoSize::Center: {
        // A box from 0 to 1000 with a new width of 600 has its middle at 500 and becomes 200 to
        // 800.
        const Twips middle = (bounds_.xMin + bounds_.xMax) / 2;
        bounds_.xMin = middle - width / 2;
        bounds_.xMax = bounds_.xMin + width;
        break;
    }
    }
}

int TextField::maxScroll() const {
    const auto& lines = layout().lines;
    const double room = (bounds_.yMax - bounds_.yMin) - 2.0 * text::kGutter;
    const double bottom = lines.back().top + lines.back().ascent + lines.back().descent;
    std::size_t first = 0;
    while (first + 1 < lines.size() && bottom - lines[first].top > room)
        ++first;
    return static_cast<int>(first) + 1;
}

int TextField::bottomScroll() const {
    const auto& lines = layout().lines;
    const double room = (bounds_.yMax - bounds_.yMin) - 2.0 * text::kGutter;
    // scroll_ must be at least 1 here, which setScroll sees to; below that the unsigned index
    // would wrap around.
    const std::size_t first = std::min<std::size_t>(scroll_ - 1, lines.size() - 1);
    std::size_t last = first;
    while (last + 1 < lines.size() && lines[last + 1].top + lines[last + 1].ascent +
                                              lines[last + 1].descent - lines[first].top <=
                                          room)
        ++last;
    return static_cast<int>(last) + 1;
}

void TextField::setScroll(int line) {
    scroll_ = std::clamp(line, 1, maxScroll());
    ++version_;
}

int TextField::maxHScroll() const {
    const double room = (bounds_.xMax - bounds_.xMin) - 2.0 * text::kGutter;
    // Part of a pixel is dropped: text 110 twips too wide scrolls by 5 pixels. Text narrower than
    // the room gives 0.
    return std::max(0, static_cast<int>((layout().textWidth - room) / kTwipsPerPixel));
}

void TextField::setHScroll(int pixels) {
    hscroll_ = std::clamp(pixels, 0, maxHScroll());
    ++version_;
}

TextField::ScrollState TextField::scrollState() const {
    return {scroll_, maxScroll(), hscroll_, maxHScroll()};
}

bool TextField::takeScrollChange() {
    const ScrollState now = scrollState();
    // The first call only records the state and reports no change. Later ones compare with the
    // last call, so a scroll that went away and came back in between is not reported.
    const bool changed = reportedScroll_ && !(*reportedScroll_ == now);
    reportedScroll_ = now;
    return changed;
}

} // namespace swf
