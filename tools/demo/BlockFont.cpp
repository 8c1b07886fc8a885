/*
 * Turns a table of 5 by 7 cell patterns into a vector font and lays out single lines of text with
 * it. blockFont() converts every pattern to an outline and fills the font's parallel lists in
 * table order, so a glyph's index is its place in the table. blockText() finds that index by
 * searching the font's codes, and spaces the glyphs evenly. It and blockTextWidth() compute from
 * the same cell grid, which is what lets a caller centre a line before building it.
 */
#include "tools/demo/BlockFont.h"

#include "swf/writer/ShapeBuilder.h"
#include "tools/demo/DemoKit.h"

#include <algorithm>
#include <array>

namespace glimmer::demo {

namespace {

// Em of DefineFont3 outlines; a grid cell is an eighth of it.
constexpr double kUnitsPerEm = 20480.0;
constexpr int kCell = 2560;
constexpr int kRows = 7;
constexpr int kColumns = 5;
// Five columns of pattern and one blank column between letters.
constexpr int kAdvanceCells = 6;

// Rows run from top to bottom and `#` marks a filled cell. The outline code reads five characters
// from each of the seven rows, so a pattern must supply them all.
struct GlyphPattern {
    char code;
    std::array<const char*, kRows> rows;
};

// Keep the entries in ascending order of their character: blockFont() copies this order into the
// font's code table, which SWF expects to be sorted. There are no lower-case letters, and
// blockText() drops what it does not find here.
constexpr GlyphPattern kPatterns[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};

// Each run of filled cells in a row becomes one rectangle; glyphs fill by the
// non-zero rule, so touching rectangles merge.
swf::Shape glyphOutline(const GlyphPattern& pattern) {
    swf::ShapeBuilder builder;
    builder.fill1(1); // a glyph's fill 1 is the text's colour
    for (int row = 0; row < kRows; ++row) {
        const std::string_view cells = pattern.rows[static_cast<std::size_t>(row)];
        // The baseline is y = 0 and y grows downwards, so the glyph lies at negative heights: row
        // 0 starts at -17920, row 6 at -2560 and ends on the baseline.
        const swf::Twips top = (row - kRows) * kCell;
        // The loop header has no increment because both paths move `column`: by one over an empty
        // cell, or to the end of a run.
        for (int column = 0; column < kColumns;) {
            if (cells[static_cast<std::size_t>(column)] != '#') {
                ++column;
                continue;
            }
            // Finds the first cell behind the run. For "##..#" the runs are columns 0 to 2 and 4
            // to 5, giving rectangles from 0 to 5120 and from 10240 to 12800.
            int end = column;
            while (end < kColumns && cells[static_cast<std::size_t>(end)] == '#') {
                ++end;
            }
            // The rectangle takes left, right, top, bottom, in that order.
            builder.rectangle(swf::Rect{column * kCell, end * kCell, top, top + kCell});
            column = end;
        }
    }
    return builder.build();
}

// Twips of em size for letters `capHeight` pixels high.
double emTwips(double capHeight) {
    // Capitals fill 7 of the em's 8 cells, so the em is 8/7 of the letter height: 84 pixels are
    // 1680 twips and need an em of 1920.
    return capHeight * swf::kTwipsPerPixel * kUnitsPerEm / (kRows * kCell);
}

} // namespace

swf::Font blockFont() {
    swf::Font font;
    font.name = "Glimmer Blocks";
    font.unitsPerEm = kUnitsPerEm;
    font.ansi = true;
    font.hasLayout = true;
    // These metrics are 16-bit: seven cells are 17920 units and fit, but a cell twice as large
    // would overflow.
    font.ascent = static_cast<std::int16_t>(kRows * kCell);
    font.descent = static_cast<std::int16_t>(kCell);
    font.leading = static_cast<std::int16_t>(kCell);
    // The four lists must grow together, since entry i of each describes the same glyph.
    for (const GlyphPattern& pattern : kPatterns) {
        font.glyphs.push_back(glyphOutline(pattern));
        font.codes.push_back(static_cast<std::uint16_t>(pattern.code));
        font.advances.push_back(static_cast<std::int16_t>(kAdvanceCells * kCell));
        // Every glyph gets the full 5 by 7 box, even the space and the narrow ones.
        font.glyphBounds.push_back(swf::Rect{0, kColumns * kCell, -kRows * kCell, 0});
    }
    return font;
}

swf::Text blockText(const swf::Font& font, std::uint16_t fontId, std::string_view text,
                    double capHeight, swf::Rgba color, double x, double baseline) {
    const double em = emTwips(capHeight);
    // Six cells scaled from em units to twips, with the fraction cut off. An em of 1920 gives 1440
    // twips, or 72 pixels per letter.
    const auto advance = static_cast<std::int32_t>(em * kAdvanceCells * kCell / kUnitsPerEm);
    swf::GlyphRun run;
    run.fontId = fontId;
    run.color = color;
    run.x = twips(x);
    run.y = twips(baseline);
    run.height = static_cast<swf::Twips>(em);
    for (const char c : text) {
        // Going through unsigned char keeps characters above 127 from being sign-extended to codes
        // such as 0xFFE9. A character the font lacks is skipped and leaves no gap.
        const auto found = std::find(font.codes.begin(), font.codes.end(),
                                     static_cast<std::uint16_t>(static_cast<unsigned char>(c)));
        if (found != font.codes.end()) {
            const auto index = static_cast<std::uint32_t>(found - font.codes.begin());
            run.glyphs.push_back(swf::GlyphEntry{index, advance});
        }
    }
    swf::Text result;
    // The width counts the glyphs actually found, including the blank column after the last one.
    // It has to be worked out before `run` is moved from below.
    result.bounds = swf::Rect{run.x, run.x + advance * static_cast<swf::Twips>(run.glyphs.size()),
                              twips(baseline - capHeight), twips(baseline)};
    result.runs.push_back(std::move(run));
    return result;
}

double blockTextWidth(std::string_view text, double capHeight) {
    const double cell = capHeight / kRows;
    // The blank column after the last letter is left out, so centring goes by what is visible:
    // "BITMAPS" at 84 pixels has 12-pixel cells and is 12 * (6 * 7 - 1) = 492 wide. Every
    // character counts here, also those blockText() would skip, so the two agree only for text the
    // font covers.
    return cell * (kAdvanceCells * static_cast<double>(text.size()) - 1.0);
}

} // namespace glimmer::demo
