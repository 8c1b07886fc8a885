#pragma once
// What the text fuzz target does with each input, shared with the test that
// replays the inputs it once failed on. The first byte picks what the rest
// is:
//   0: a style sheet, a NUL, then HTML: parsed together, written back as
//      HTML and read again, and shown in an HTML field of a small movie;
//   1, 2, 3: the body of a DefineFont, DefineFont2 or DefineFont3 tag (its
//      id is made kFuzzedFontId), whose glyphs a dynamic field and a static
//      text draw.

#include "fuzz/FuzzLimits.h"
#include "swf/player/Player.h"
#include "swf/text/HtmlText.h"
#include "swf/text/StyleSheet.h"
#include "swf/writer/MovieWriter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace glimmer::fuzz {

inline constexpr std::uint16_t kFontTags[] = {10, 48, 75}; // DefineFont, 2 and 3
// Far above the ids the writer hands out to the field and the text.
inline constexpr std::uint16_t kFuzzedFontId = 1000;

inline void playTextMovie(const swf::MovieWriter& movie) {
    swf::Player player;
    player.setAutoStart(true);
    player.setLogSink({});
    player.setScriptActionBudget(kScriptActionBudget);
    player.setScriptMemoryBudget(kScriptMemoryBudget);
    if (!player.loadBytes(movie.bytes()))
        return;
    swf::Surface surface(64, 48);
    player.runFrame();
    player.render(surface, swf::ScaleMode::ShowAll, swf::Quality::High);
    player.runFrame();
    player.render(surface, swf::ScaleMode::ShowAll, swf::Quality::Low);
}

inline swf::MovieWriter textMovie() {
    swf::MovieOptions options;
    options.width = 64;
    options.height = 48;
    return swf::MovieWriter(options);
}

inline swf::EditText fuzzedField(std::string text) {
    swf::EditText field;
    field.bounds = {0, 1280, 0, 960};
    field.wordWrap = true;
    field.multiline = true;
    field.fontHeight = 240;
    field.initialText = std::move(text);
    return field;
}

inline void runHtmlAndCss(std::string_view input) {
    const std::size_t nul = std::min(input.find('\0'), input.size());
    const std::string_view css = input.substr(0, nul);
    const std::string_view html = input.substr(std::min(nul + 1, input.size()));
    swf::text::StyleSheet sheet;
    if (const auto rules = swf::text::parseCss(css))
        for (const auto& rule : *rules)
            sheet.set(rule.selector, swf::text::styleFrom(rule.declarations));
    const swf::text::TextStyle base;
    const auto styled = swf::text::parseHtml(html, base, {&sheet, input.size() % 2 == 0});
    (void)swf::text::parseHtml(swf::text::toHtml(styled), base);

    swf::MovieWriter movie = textMovie();
    swf::EditText field = fuzzedField(std::string(html));
    field.html = true;
    movie.place(movie.defineEditText(field), 1).showFrame().showFrame();
    playTextMovie(movie);
}

inline void runFont(std::uint16_t tagCode, std::span<const std::uint8_t> body) {
    std::vector<std::uint8_t> tag(body.begin(), body.end());
    tag.resize(std::max<std::size_t>(tag.size(), 2));
    tag[0] = static_cast<std::uint8_t>(kFuzzedFontId & 0xFF);
    tag[1] = static_cast<std::uint8_t>(kFuzzedFontId >> 8);
    swf::MovieWriter movie = textMovie();
    movie.rawTag(tagCode, tag, true);
    swf::EditText field = fuzzedField("Glimmer 0123 \xC3\x84\xE3\x81\x82 Wy");
    field.fontId = kFuzzedFontId;
    field.useOutlines = true;
    swf::Text text;
    text.bounds = {0, 1280, 0, 960};
    swf::GlyphRun run;
    run.fontId = kFuzzedFontId;
    run.color = {0, 0, 0, 255};
    run.y = 480;
    run.height = 400;
    for (std::uint32_t glyph = 0; glyph < 8; ++glyph)
        run.glyphs.push_back({glyph, 200});
    text.runs.push_back(run);
    movie.place(movie.defineEditText(field), 1).place(movie.defineText(text), 2);
    movie.showFrame().showFrame();
    playTextMovie(movie);
}

inline void runText(std::span<const std::uint8_t> input) {
    if (input.empty())
        return;
    const std::span<const std::uint8_t> rest = input.subspan(1);
    const int mode = input[0] % 4;
    if (mode == 0)
        runHtmlAndCss({reinterpret_cast<const char*>(rest.data()), rest.size()});
    else
        runFont(kFontTags[mode - 1], rest);
}

} // namespace glimmer::fuzz
