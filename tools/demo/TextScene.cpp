/*
 * Builds a one-frame movie that shows several kinds of text: static text, a script-driven clock, a
 * story typed out by script, HTML and Japanese. textScene defines the shapes and the block font,
 * has placeFields add the fields, then attaches the script from setUpScene. That script installs
 * typeOn as the per-frame handler, which calls tellTime and advances the story. The C++ side and
 * the script meet through names alone: "clock" is a field's variable and "storyField" a placed
 * field's name, so a rename has to be made on both sides.
 */
#include "tools/demo/BlockFont.h"
#include "tools/demo/DemoKit.h"
#include "tools/demo/DemoMovies.h"
#include "tools/demo/ScriptKit.h"

#include <string>

namespace glimmer::demo {

namespace {

// Higher depths are drawn over lower ones, so the order here is the stacking order: backdrop,
// band, then text. Each depth holds one object at a time, so a new item needs a value of its own.
enum Depth : std::uint16_t {
    kBackdrop = 1,
    kBand,
    kClockField,
    kStoryField,
    kStyledField,
    kJapaneseField,
    kTitle,
    kNumber,
};

constexpr double kFieldLeft = 40.0;
// Takes the left margin off both sides, so a field placed at kFieldLeft is centred on the stage.
constexpr double kFieldWidth = kStageWidth - 2 * kFieldLeft;
constexpr int kLettersPerFrame = 2;
constexpr int kPauseFrames = 72; // three seconds with the whole story shown

// A field `width` x `height` pixels with its top left corner at its origin.
swf::EditText fieldOf(double width, double height, std::uint16_t fontId, double size,
                      swf::Rgba color, swf::TextAlign align) {
    swf::EditText field;
    // The order is left, right, top, bottom, not x, y, width, height, and the units are twips, 20
    // to a pixel: a width of 400 becomes 8000.
    field.bounds = swf::Rect{0, twips(width), 0, twips(height)};
    field.fontId = fontId;
    field.fontHeight = twips(size);
    field.color = color;
    field.align = align;
    field.readOnly = true;
    field.noSelect = true;
    return field;
}

// A font the movie names without embedding it: the system's font of that
// name draws the text.
swf::Font deviceFont(const std::string& name) {
    swf::Font font;
    font.name = name;
    return font;
}

swf::PlaceObject placeField(std::uint16_t id, std::uint16_t depth, double x, double y,
                            const std::string& name = {}) {
    swf::PlaceObject placement;
    placement.depth = depth;
    placement.characterId = id;
    placement.matrix = placeAt(x, y);
    // An unnamed field can't be reached from a script by name. The story needs its name because
    // typeOn sets its text; the clock is fed through its variable instead.
    if (!name.empty())
        placement.name = name;
    return placement;
}

// `into` = `number` as two digits: 7 as "07".
Script twoDigits(const std::string& into, const std::string& number) {
    // `number` is the name of a script variable, not a value. Joining to "" makes a string first,
    // so the later "0" is put in front as text: 7 gives "7", then "07", while 12 stays "12".
    return Script()
        .let(into, "" + var(number))
        .when(var(number) < 10, Script().let(into, "0" + var(into)));
}

// The host's time as HH:MM:SS into `clock`, the variable the field in the
// embedded font shows.
Script tellTime() {
    const Expr now = var("now");
    Script tell;
    // One Date is kept in `now` and asked for all three parts, so they belong to the same moment;
    // a new Date for each could straddle a minute change.
    tell.let("now", construct("Date"))
        .let("hours", now.call("getHours"))
        .let("minutes", now.call("getMinutes"))
        .let("seconds", now.call("getSeconds"))
        .then(twoDigits("hh", "hours"))
        .then(twoDigits("mm", "minutes"))
        .then(twoDigits("ss", "seconds"))
        .assign("clock", var("hh") + ":" + var("mm") + ":" + var("ss"));
    return tell;
}

// Every frame: the clock, and the story typed a few letters further; once
// it is all out it stays a while, then starts again.
Script typeOn() {
    const Expr typed = var("typed");
    const Expr story = var("story");
    Script type;
    // The steps run in order within one frame, and the second test sees the `typed` the first has
    // just raised. The frame that completes the story therefore already counts as pause 1. It
    // stays up while pause is 1 to 72; at 73 both counters return to 0 and the text is emptied in
    // that same frame. With an odd length `typed` ends one past the end, which substr tolerates by
    // stopping at the last letter.
    type.run(callFunction("tellTime"))
        .when(typed < story.get("length"),
              Script().assign("typed", typed + kLettersPerFrame).assign("pause", 0))
        .when(!(typed < story.get("length")), Script().assign("pause", var("pause") + 1))
        .when(var("pause") > kPauseFrames, Script().assign("typed", 0).assign("pause", 0))
        .set(var("storyField"), "text", story.call("substr", {0, typed}));
    return type;
}

// Runs once however often the timeline comes back to its first frame.
Script setUpScene() {
    Script setUp;
    // Set first and tested below: unset, it counts as false, so the set-up runs. A second run
    // would put `typed` and `pause` back to 0 and restart the story. tellTime has to be assigned
    // before it is called, and that early call fills the clock before the first onEnterFrame.
    setUp.assign("sceneReady", 1)
        .assign("typed", 0)
        .assign("pause", 0)
        .assign("story",
                "Every line here is laid out as the movie plays: the words wrap at the edge "
                "of their field, the clock above is drawn in a font the movie carries, and "
                "this paragraph in a font of your system.")
        .assign("tellTime", function({}, tellTime()))
        .run(callFunction("tellTime"))
        .set(self(), "onEnterFrame", function({}, typeOn()));
    return Script().when(!var("sceneReady"), setUp);
}

void placeFields(swf::MovieWriter& movie, std::uint16_t blockFontId) {
    // Fonts are defined ahead of the fields, since each field refers to its font by the id
    // returned here.
    const std::uint16_t sans = movie.defineFont(deviceFont("_sans"), 2);
    const std::uint16_t serif = movie.defineFont(deviceFont("_serif"), 2);

    swf::EditText clock =
        fieldOf(kFieldWidth, 64, blockFontId, 52, {255, 205, 90, 255}, swf::TextAlign::Center);
    // Makes the player draw with the glyphs embedded in the movie rather than a system font, so
    // each character the clock shows, digits and colon, needs a glyph in that font.
    clock.useOutlines = true;
    clock.variableName = "clock";
    // With its height of 64 the field spans 84 to 148, leaving 8 pixels above and below inside the
    // band that textScene draws from 76 to 156.
    movie.place(placeField(movie.defineEditText(clock), kClockField, kFieldLeft, 84));

    swf::EditText story =
        fieldOf(kFieldWidth, 150, serif, 21, {240, 232, 210, 255}, swf::TextAlign::Left);
    // Both flags are needed for a paragraph: lines break at the field's width and continue below.
    story.multiline = true;
    story.wordWrap = true;
    movie.place(
        placeField(movie.defineEditText(story), kStoryField, kFieldLeft, 172, "storyField"));

    swf::EditText styled =
        fieldOf(kFieldWidth, 32, sans, 19, {200, 230, 225, 255}, swf::TextAlign::Center);
    // Without this flag the tags in the text would be shown as plain characters.
    styled.html = true;
    styled.initialText = "<p align=\"center\"><b>Bold</b>, <i>italic</i>, <u>underlined</u> and "
                         "<font color=\"#FFC861\">coloured</font> words from HTML</p>";
    movie.place(placeField(movie.defineEditText(styled), kStyledField, kFieldLeft, 336));

    // A bordered field: the player paints it a white card with a black rim.
    swf::EditText japanese = fieldOf(400, 40, sans, 24, {150, 20, 40, 255}, swf::TextAlign::Center);
    japanese.border = true;
    japanese.initialText = "日本語のテキストも表示します";
    movie.place(placeField(movie.defineEditText(japanese), kJapaneseField, 120, 390));
}

} // namespace

swf::MovieWriter textScene() {
    swf::MovieWriter movie(demoMovieOptions());
    movie.setBackground({6, 26, 30, 255});
    const std::uint16_t backdrop = movie.defineShape(
        rectangleShape(0, 0, kStageWidth, kStageHeight,
                       linearFill({{0, {10, 58, 62, 255}}, {255, {4, 14, 26, 255}}},
                                  kStageWidth / 2.0, kStageHeight / 2.0, kStageHeight, 90.0)));
    // An alpha of 28 out of 255 is about 11%, so the gradient beneath shows through the band.
    const std::uint16_t band =
        movie.defineShape(rectangleShape(0, 76, kStageWidth, 80, solidFill({255, 205, 90, 28})));
    movie.place(backdrop, kBackdrop).place(band, kBand);

    const swf::Font font = blockFont();
    // Defined once and shared by id: the clock field and both static texts draw from the same
    // embedded font.
    const std::uint16_t fontId = movie.defineFont(font);
    placeFields(movie, fontId);
    movie.place(movie.defineText(blockText(font, fontId, "TEXT", 30, {120, 235, 220, 255}, 24, 56)),
                kTitle);
    movie.place(movie.defineText(blockText(font, fontId, "05", 20, {255, 205, 90, 255}, 24, 456)),
                kNumber);
    // The script belongs to the frame that showFrame closes, so it has to be added before that
    // call, as do the placements.
    movie.doAction(setUpScene().bytes());
    movie.showFrame();
    return movie;
}

} // namespace glimmer::demo
