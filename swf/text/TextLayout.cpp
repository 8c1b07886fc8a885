/*
 * Turns styled text into positioned glyphs, lines and underlines. run() cuts the text at breaks,
 * and layParagraph() measures a paragraph once, then alternates between lineEnd(), which picks
 * where a line stops, and layLine(), which sets its height, places its glyphs and moves nextTop_
 * down. Measurements are indexed from the paragraph's start, so base_ must be set before a line is
 * handled. Pen positions within a line start at 0 after its indent; line.left is added only when
 * glyphs are placed.
 */
#include "swf/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace swf::text {

namespace {

constexpr double kDefaultTabStop = 36.0 * kTwipsPerPixel;
// A list item's text starts at the first default tab stop, as if its bullet
// were followed by a tab.
constexpr double kBulletIndent = kDefaultTabStop;
constexpr char32_t kBullet = U'\u2022';

bool isBreak(char32_t c) {
    return c == U'\r' || c == U'\n';
}

// One character measured: what draws it and how far it moves the pen.
struct Measured {
    const FontFace* face = nullptr;
    std::optional<std::uint32_t> glyph;
    double advance = 0.0;
    bool space = false;
    bool tab = false;
};

double scaleOf(const FontFace& face, const TextStyle& style) {
    return face.unitsPerEm() > 0.0 ? style.size / face.unitsPerEm() : 0.0;
}

class Layouter {
  public:
    Layouter(const StyledText& text, const LayoutFrame& frame, const FaceResolver& faceFor)
        : text_(text), frame_(frame), faceFor_(faceFor) {}

    TextLayout run() {
        std::size_t start = 0;
        const std::size_t n = text_.size();
        out_.charLeft.assign(n, 0.0);
        while (true) {
            std::size_t end = start;
            while (end < n && !isBreak(text_.at(end)))
                ++end;
            layParagraph(start, end);
            if (end >= n)
                break;
            start = end + 1;
            // "\r\n" is one break.
            if (text_.at(end) == U'\r' && start < n && text_.at(start) == U'\n')
                ++start;
            if (start >= n) {
                layParagraph(start, start); // the empty line after a final break
                break;
            }
        }
        finish();
        return std::move(out_);
    }

  private:
    // An empty paragraph before a break takes the style of that break; only a position at the end
    // of the text falls back to emptyStyle.
    const TextStyle& styleAt(std::size_t i) const {
        return i < text_.size() ? text_.styleAt(i) : frame_.emptyStyle;
    }

    // The mask replaces spaces and tabs as well, so password text wraps as one long word. Breaks
    // still split it, since run() looks at the real text.
    char32_t shown(std::size_t i) const { return frame_.password ? U'*' : text_.at(i); }

    std::vector<Measured> measure(std::size_t start, std::size_t end) const {
        std::vector<Measured> out(end - start);
        for (std::size_t i = start; i < end; ++i) {
            const TextStyle& style = text_.styleAt(i);
            Measured& m = out[i - start];
            const char32_t c = shown(i);
            m.space = c == U' ';
            m.tab = c == U'\t';
            m.face = faceFor_(style, c);
            // Without a face the advance stays 0; not even letter spacing is added.
            if (!m.face)
                continue;
            const double scale = scaleOf(*m.face, style);
            // A tab borrows the space's glyph here, but its advance is not used: lineEnd() and
            // layLine() jump to a tab stop instead.
            m.glyph = m.face->glyphFor(m.tab ? U' ' : c);
            // Whole twips per glyph, as the reference lays text out: over a
            // line the dropped fractions add up to a visible pixel.
            if (m.glyph)
                m.advance = std::floor(m.face->advance(*m.glyph) * scale);
            // Kerning is added after the rounding and pairs the shown characters; the paragraph's
            // last one has no partner.
            if (style.kerning && i + 1 < end)
                m.advance += m.face->kerning(c, shown(i + 1)) * scale;
            m.advance += style.letterSpacing;
        }
        return out;
    }

    // The first stop beyond x wins, so the list has to be in ascending order. Past the listed
    // stops the default grid applies: a pen at 36 pixels moves on to 72, since a stop must lie
    // strictly to the right.
    double tabStop(const TextStyle& para, double x) const {
        for (const Twips stop : para.tabStops)
            if (stop > x)
                return stop;
        return (std::floor(x / kDefaultTabStop) + 1.0) * kDefaultTabStop;
    }

    // The end of the line starting at `pos`: as much as fits in `room` when
    // wrapping, breaking after the last space, or inside a word too long
    // for a line of its own.
    std::size_t lineEnd(const std::vector<Measured>& m, std::size_t pos, std::size_t end,
                        double room, const TextStyle& para) const {
        if (!frame_.wordWrap)
            return end;
        double x = 0.0;
        std::size_t afterSpace = 0;
        for (std::size_t i = pos; i < end; ++i) {
            const Measured& c = m[i - base_];
            const double next = c.tab ? tabStop(para, x) : x + c.advance;
            // A space may hang over the edge, and the first character is accepted whatever its
            // width, so the line is never empty and layParagraph() moves forward. With room 100
            // and advances of 30, "ab cd" breaks at c (120) and the line ends after the space, at
            // index 3.
            if (next > room && !c.space && i > pos)
                return afterSpace > pos ? afterSpace : i;
            x = next;
            if (c.space || c.tab)
                afterSpace = i + 1;
        }
        return end;
    }

    void layParagraph(std::size_t start, std::size_t end) {
        const TextStyle& para = styleAt(start);
        base_ = start;
        const std::vector<Measured> m = measure(start, end);
        bool first = true;
        std::size_t pos = start;
        // Runs at least once, so an empty paragraph still gets its line.
        do {
            const double indent = (first ? para.indent : 0.0) + para.leftMargin + para.blockIndent +
                                  (para.bullet ? kBulletIndent : 0.0);
            const double room = frame_.width - 2.0 * kGutter - indent - para.rightMargin;
            const std::size_t stop = lineEnd(m, pos, end, room, para);
            layLine(m, pos, stop, indent, room, para, stop >= end);
            // The bullet needs the baseline of the line just laid, so it follows layLine().
            if (first && para.bullet)
                placeBullet(para);
            first = false;
            pos = stop;
        } while (pos < end);
    }

    void layLine(const std::vector<Measured>& m, std::size_t pos, std::size_t stop, double indent,
                 double room, const TextStyle& para, bool lastOfParagraph) {
        LaidLine line;
        line.first = pos;
        line.end = stop;
        line.top = nextTop_;
        line.leading = para.leading;
        // Widths without the spaces the line ends with.
        std::size_t visibleEnd = stop;
        while (visibleEnd > pos && m[visibleEnd - 1 - base_].space)
            --visibleEnd;
        std::vector<double> xs(stop - pos);
        double x = 0.0;
        int spaces = 0;
        for (std::size_t i = pos; i < stop; ++i) {
            xs[i - pos] = x;
            const Measured& c = m[i - base_];
            x = c.tab ? tabStop(para, x) : x + c.advance;
            if (i < visibleEnd)
                line.width = x;
            if (c.space && i < visibleEnd)
                ++spaces;
        }
        measureHeight(line, m, pos, stop);
        line.left = kGutter + indent + alignOffset(para.align, room - line.width);
        // Justified lines spread the room left over across their spaces;
        // a paragraph's last line stays as it is.
        const double spread = para.align == TextAlign::Justify && !lastOfParagraph && spaces > 0
                                  ? std::max(0.0, room - line.width) / spaces
                                  : 0.0;
        // With room 1000, a width of 900 and 4 spaces, each space widens by 25.
        placeGlyphs(line, m, xs, spread);
        // Set after placeGlyphs(), which adds the spread to the natural width itself; earlier, the
        // right edge of the last underline would include it twice.
        if (spread > 0.0)
            line.width = std::max(line.width, room);
        nextTop_ = line.top + line.height();
        out_.lines.push_back(line);
    }

    // Slack is negative for a line wider than its room: right alignment keeps the right edge in
    // place and lets the text run over on the left.
    static double alignOffset(TextAlign align, double slack) {
        switch (align) {
        case TextAlign::Right:
            return slack;
        case TextAlign::Center:
            return slack / 2.0;
        case TextAlign::Left:
        case TextAlign::Justify:
            return 0.0;
        }
        return 0.0;
    }

    // Ascent and descent are maximised separately and may come from different characters: 200/40
    // beside 150/60 gives 200/60. An empty line has no character to ask, so the resolver is given
    // 0 with the style at its position.
    void measureHeight(LaidLine& line, const std::vector<Measured>& m, std::size_t pos,
                       std::size_t stop) const {
        auto take = [&line](const FontFace* face, const TextStyle& style) {
            if (!face)
                return;
            const double scale = scaleOf(*face, style);
            line.ascent = std::max(line.ascent, face->ascent() * scale);
            line.descent = std::max(line.descent, face->descent() * scale);
        };
        for (std::size_t i = pos; i < stop; ++i)
            take(m[i - base_].face, text_.styleAt(i));
        if (pos == stop)
            take(faceFor_(styleAt(pos), 0), styleAt(pos));
    }

    void placeGlyphs(const LaidLine& line, const std::vector<Measured>& m,
                     const std::vector<double>& xs, double spread) {
        const double baseline = line.top + line.ascent;
        double extra = 0.0;
        std::optional<Underline> underline;
        for (std::size_t i = line.first; i < line.end; ++i) {
            const Measured& c = m[i - base_];
            const TextStyle& style = text_.styleAt(i);
            const double x = line.left + xs[i - line.first] + extra;
            out_.charLeft[i] = x;
            if (c.face && c.glyph && !c.space && !c.tab)
                out_.glyphs.push_back(
                    {c.face, *c.glyph, x, baseline, double(style.size), style.color, i});
            if (c.space)
                extra += spread;
            const double right =
                line.left + (i + 1 < line.end ? xs[i + 1 - line.first] : line.width) + extra;
            trackUnderline(underline, style, x, right, baseline);
        }
        if (underline)
            out_.underlines.push_back(*underline);
    }

    void trackUnderline(std::optional<Underline>& open, const TextStyle& style, double x0,
                        double x1, double baseline) {
        // A run of one colour becomes one underline even if the size changes; its height is set by
        // the first character, size/16 below the baseline but at least 1 twip: 240 gives 15.
        const bool continues = open && style.underline && open->color == style.color;
        if (open && !continues) {
            out_.underlines.push_back(*open);
            open.reset();
        }
        if (!style.underline)
            return;
        if (!open)
            open = Underline{x0, x1, baseline + std::max(1.0, style.size / 16.0), style.color};
        open->x1 = std::max(open->x1, x1);
    }

    void placeBullet(const TextStyle& para) {
        const LaidLine& line = out_.lines.back();
        const FontFace* face =
            faceFor_(line.first < text_.size() ? text_.styleAt(line.first) : para, kBullet);
        if (!face)
            return;
        const auto glyph = face->glyphFor(kBullet);
        if (!glyph)
            return;
        // kBulletIndent is left out of x, so the bullet stands in the room it reserves before the
        // text. The glyph's index stays kNoCharacter.
        const double x = kGutter + para.leftMargin + para.blockIndent + para.indent;
        out_.glyphs.push_back(
            {face, *glyph, x, line.top + line.ascent, double(para.size), para.color});
    }

    void finish() {
        for (const LaidLine& line : out_.lines)
            out_.textWidth = std::max(out_.textWidth, line.width + line.left - kGutter);
        // An empty text reports no size, although a line was laid for it.
        if (text_.empty()) {
            out_.textWidth = 0.0;
            return;
        }
        const LaidLine& last = out_.lines.back();
        // The last line's leading is not counted: two lines of 240 with leading 40 make 280 + 240
        // = 520.
        out_.textHeight = last.top + last.ascent + last.descent - kGutter;
    }

    const StyledText& text_;
    const LayoutFrame& frame_;
    const FaceResolver& faceFor_;
    TextLayout out_;
    double nextTop_ = kGutter;
    std::size_t base_ = 0; // the first character of the paragraph being laid
};

} // namespace

TextLayout layoutText(const StyledText& text, const LayoutFrame& frame,
                      const FaceResolver& faceFor) {
    return Layouter(text, frame, faceFor).run();
}

} // namespace swf::text
