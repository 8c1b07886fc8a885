// Laying out and drawing a page of text: an 800 x 600 movie with one
// multiline, word-wrapped field of about 2 800 characters in a device font.
// "static" draws the same page every frame (the layout is kept); "changing"
// gives the field a new page every frame through its variable, so each frame
// lays the page out anew and draws it; "html" does the same with markup
// (bold, colours, aligned paragraphs). Reports ms per frame.

#include "swf/format/ActionCodes.h"
#include "swf/player/Player.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace swf;

const char* kSentence = "The quick brown fox jumps over the lazy dog while twelve boxers "
                        "whip the jolly wizards; pack my box with five dozen liquor jugs. ";

std::string page(const std::string& mark) {
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += mark + " " + kSentence;
    return text;
}

std::string htmlPage(const std::string& mark) {
    std::string html;
    const char* aligns[] = {"left", "center", "right", "justify"};
    for (int i = 0; i < 20; ++i)
        html += std::string("<p align=\"") + aligns[i % 4] + "\"><b>" + mark +
                "</b> <font color=\"#" + (i % 2 ? "A03010" : "1040C0") + "\">" + kSentence +
                "</font></p>";
    return html;
}

std::vector<std::uint8_t> setPage(const std::string& text) {
    Actions actions;
    actions.push({std::string("page"), text}).op(action::SetVariable);
    return actions.bytes();
}

// Two frames; `changing` gives the field a different page on each.
std::vector<std::uint8_t> pageMovie(bool changing, bool html) {
    MovieOptions options;
    options.width = 800;
    options.height = 600;
    MovieWriter movie(options);
    EditText field;
    field.bounds = {0, 780 * 20, 0, 580 * 20};
    field.multiline = true;
    field.wordWrap = true;
    field.html = html;
    field.fontHeight = 14 * 20;
    field.color = Rgba{0, 0, 0, 255};
    field.variableName = "page";
    Matrix at;
    at.tx = 200;
    at.ty = 200;
    movie.place(movie.defineEditText(field), 1, at);
    const auto text = [html](const std::string& mark) {
        return html ? htmlPage(mark) : page(mark);
    };
    movie.doAction(setPage(text("One"))).showFrame();
    if (changing)
        movie.doAction(setPage(text("Two")));
    movie.showFrame();
    return movie.bytes();
}

void playPage(benchmark::State& state, bool changing, bool html) {
    Player player;
    player.setAutoStart(true);
    player.setLoop(true);
    if (!player.loadBytes(pageMovie(changing, html))) {
        state.SkipWithError("the page movie did not load");
        return;
    }
    Surface surface(800, 600);
    player.runFrame();
    player.render(surface, ScaleMode::ShowAll, Quality::High);
    if (std::count(surface.pixels.begin(), surface.pixels.end(), surface.pixels.front()) ==
        static_cast<std::ptrdiff_t>(surface.pixels.size())) {
        state.SkipWithError("the page shows no text");
        return;
    }
    for (auto _ : state) {
        player.runFrame();
        player.render(surface, ScaleMode::ShowAll, Quality::High);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
}

void BM_TextPageStatic(benchmark::State& state) {
    playPage(state, false, false);
}
void BM_TextPageChanging(benchmark::State& state) {
    playPage(state, true, false);
}
void BM_TextPageHtml(benchmark::State& state) {
    playPage(state, true, true);
}

} // namespace

BENCHMARK(BM_TextPageStatic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextPageChanging)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextPageHtml)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
