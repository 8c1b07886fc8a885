/*
 * Runs a loaded movie for a host and draws it. loadMovie() builds a run context, a root clip and a
 * script machine anew for each movie; advance() turns elapsed time into ticks, and input calls
 * pass an event through clips, script listeners and buttons. These paths lead to settle(), which
 * runs queued actions, refreshes dependent state and raises the display version if something
 * visible changed. Rendering reads the resulting clip tree, and renderChanges() passes that
 * version on. Host settings such as sinks, budgets and the loop flag outlast a movie.
 */
#include "swf/player/Player.h"

#include "swf/avm1/ContentLoading.h"
#include "swf/avm1/KeyboardFocus.h"
#include "swf/avm1/ScriptRunner.h"
#include "swf/avm1/SystemListeners.h"
#include "swf/avm1/TextFieldObject.h"
#include "swf/avm1/TextFieldScroller.h"
#include "swf/avm1/TextLinks.h"
#include "swf/avm1/Value.h"
#include "swf/format/Parse.h"
#include "swf/player/ActionQueue.h"
#include "swf/player/BoundFields.h"
#include "swf/player/BroadcastEvents.h"
#include "swf/player/ButtonTracker.h"
#include "swf/player/Clip.h"
#include "swf/player/FieldUnderPointer.h"
#include "swf/player/FocusHover.h"
#include "swf/player/FrameClock.h"
#include "swf/player/FsCommand.h"
#include "swf/player/ImportedAssets.h"
#include "swf/player/KeyboardNavigation.h"
#include "swf/player/RetainedStage.h"
#include "swf/player/StageFit.h"
#include "swf/player/StageRenderer.h"
#include "swf/player/TextEditing.h"
#include "swf/player/TextFieldCaret.h"
#include "swf/text/FreetypeFace.h"
#include "swf/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <utility>

namespace swf {

namespace {

// "file:///…" for a movie read from a file, as scripts see it in _url.
std::string fileUrl(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return "file://" + (ec ? std::filesystem::path(path) : absolute).generic_string();
}

// Negative sizes count as zero; at 20 twips to the pixel, 11000 twips are 550 pixels.
int pixelsFromTwips(Twips twips) {
    return static_cast<int>(std::lround(std::max(twips, 0) / double{kTwipsPerPixel}));
}

} // namespace

// State behind Player. movie, ctx, root, vm and scripts exist together between loadMovie() and
// unload(), and methods that test just root before using ctx rely on that. The sinks, budgets,
// clipboard and device fonts are host settings and survive an unload.
struct Player::Impl {
    std::shared_ptr<const Movie> movie;
    std::unique_ptr<RunContext> ctx;
    std::shared_ptr<Clip> root;
    std::unique_ptr<avm1::Vm> vm;
    std::unique_ptr<avm1::ScriptRunner> scripts;
    std::filesystem::path folder;     // where companion files are looked for; empty: nowhere
    std::filesystem::path nextFolder; // the folder of the movie load() is about to start
    std::string nextUrl;              // and its address, for _url
    ImportedAssets imports;
    text::FontCatalog::DeviceChoice deviceFonts; // every movie's fields draw device text so
    ActionRunner* actions = nullptr; // the script machine's runner while a movie is loaded
    FrameClock clock;
    ButtonTracker buttons;
    bool keyTakenByButton = false; // the key now down went to a button's keyPress
    std::u32string clipboard;
    bool mouseKnown = false; // the host has reported the pointer at least once
    StageRenderer renderer;
    SceneScanner scanner;
    RetainedStage retained;
    std::string error;
    std::function<void(std::string_view)> traceSink;
    std::function<double()> wallClock;
    std::function<void(std::string_view)> logSink = [](std::string_view line) {
        std::cerr << "glimmerbox: " << line << '\n';
    };
    FsCommandSink fsCommandSink;
    bool quit = false; // the movie asked to stop for good, and the host lets it
    bool endOnQuit = false;
    std::set<std::string> loggedCommands; // each command is logged once per movie
    std::uint64_t version = 0;
    std::size_t focusSeen = 0; // focusLook() when the version last grew
    bool loop = true;
    bool autoStart = false;
    std::uint64_t scriptActionBudget = avm1::Vm::kActionBudget;
    std::size_t scriptMemoryBudget = avm1::Vm::kMemoryBudget;

    void runPendingActions() {
        if (actions)
            runQueuedActions(*ctx, *actions);
    }

    void log(std::string_view line) const {
        if (logSink)
            logSink(line);
    }

    // Every movie gets its own script machine, with the movie's version rules.
    void startScripts() {
        vm = std::make_unique<avm1::Vm>(movie->header.version);
        RunContext* context = ctx.get();
        vm->setTraceSink([context](std::string_view line) { context->trace(line); });
        vm->setLogSink([this](std::string_view line) { log(line); });
        vm->setWallClock(wallClock);
        vm->setActionBudget(scriptActionBudget);
        vm->setScriptMemoryBudget(scriptMemoryBudget);
        vm->startFrame();
        vm->setRoot(root.get());
        vm->setRunContext(context);
        vm->setUrlHandler([this](const std::string& url, const std::string& target, Clip*) {
            openUrl(url, target);
        });
        scripts = std::make_unique<avm1::ScriptRunner>(*vm, movie);
        actions = scripts.get();
        context->runner = actions;
        context->focus.hover = [this](const FocusTarget& target) {
            buttons.hoverByKeyboard(hoverTargetOf(target, *ctx), *ctx);
        };
    }

    // Acts on command URLs and ignores other ones. The log has one line per command name, with the
    // arguments of its first use, while the sink hears repeats too. `quit` is set before the sink
    // runs, so a host asking quit() from inside it gets the new answer.
    void openUrl(const std::string& url, const std::string& target) {
        const auto command = parseFsCommand(url, target);
        if (!command)
            return;
        if (loggedCommands.insert(command->command).second)
            log("fscommand " + command->command +
                (command->args.empty() ? "" : " " + command->args));
        if (isQuit(*command) && endOnQuit)
            quit = true;
        if (fsCommandSink)
            fsCommandSink(command->command, command->args);
    }

    // Brings the movie to rest after something ran; root and ctx must exist. Queued actions go
    // first because they may edit fields, move the focus or remove clips, which the next steps
    // pick up. The change test comes last, so one call raises the version once at most, however
    // much happened.
    void settle() {
        runPendingActions();
        if (vm)
            avm1::dropLostFocus(*vm);
        refreshBoundFields(*root, *ctx);
        if (vm)
            avm1::reportScrolledFields(*vm, *root);
        releaseUnloadedClips(*ctx);
        if (vm)
            vm->collectIfDue();
        // The focus shows too: its rectangle, a field's caret and selection.
        const std::size_t focusNow = focusLook();
        if (ctx->changed || focusNow != focusSeen) {
            ++version;
            ctx->changed = false;
            focusSeen = focusNow;
        }
    }

    // Folds the focus into one number so that settle() can notice a change by comparing. Expired
    // targets hash as null, so a focused clip or button that vanishes registers too; a field adds
    // its selection, so moving the caret counts.
    std::size_t focusLook() const {
        const FocusState& focus = ctx->focus;
        std::size_t look = static_cast<std::size_t>(focus.highlight);
        const auto mix = [&look](std::size_t v) { look = look * 1000003u ^ v; };
        mix(static_cast<std::size_t>(focus.target.kind));
        mix(std::hash<const void*>{}(focus.target.clip.lock().get()));
        mix(std::hash<const void*>{}(focus.target.button.lock().get()));
        if (const auto field = focus.target.field.lock()) {
            mix(std::hash<const void*>{}(field.get()));
            mix(field->selection().begin);
            mix(field->selection().end);
        }
        return look;
    }

    // Runs one frame: timers due by now, the clips' own frame, the pointer, then requested loads,
    // with a settle() between stages so that a later one sees the finished result of those before.
    // After a quit it does nothing.
    void tick() {
        if (quit)
            return;
        ++ctx->tick;
        // The action blocks of one frame share a stack; a new frame starts
        // with an empty one.
        if (vm) {
            vm->stack().clear();
            vm->startFrame();
        }
        // Timer time is counted in frames, not read from a clock: at 12 fps, tick 24 stands at
        // 2000 ms. A rate of zero would divide by zero and is skipped, timers included.
        if (vm && movie->header.framesPerSecond() > 0) {
            const double now =
                static_cast<double>(ctx->tick) * 1000.0 / movie->header.framesPerSecond();
            runTimers(now);
            vm->setTimer(now);
        }
        root->tick(*ctx);
        // What the playhead has passed stays known when the movie loops.
        int& furthest = ctx->settings.furthestRootFrame;
        furthest = std::max(furthest, root->currentFrame());
        settle();
        // Clips may have moved under a pointer at rest, so its position is tried again. Before the
        // host reports one, the stored position means nothing and is left out.
        if (mouseKnown) {
            buttons.pointerMoved(*root, *ctx);
            settle();
        }
        runLoads();
    }

    // A press on a field follows the link under it, and gives a field that
    // can be typed in or selected the focus, with the caret where the press
    // was.
    void pressFieldUnderPointer() {
        if (!vm)
            return;
        const auto hit = textFieldHitAt(*root, ctx->settings.mouse);
        if (!hit || !hit->parent)
            return;
        if (const auto index = hit->field->charIndexAt(hit->local)) {
            const text::TextStyle& style = hit->field->content().styleAt(*index);
            if (!style.url.empty()) {
                // Copied because `style` refers into the field's content, which scripts started by
                // the link may replace.
                const std::string url = style.url;
                const std::string target = style.target;
                avm1::followTextLink(*vm, *hit->parent, url, target);
                runPendingActions();
            }
        }
        const TextFieldSettings& settings = hit->field->settings();
        if (!settings.editable && !settings.selectable)
            return;
        // The caret is set after the focus has moved, so the press position has the last word on
        // the selection.
        avm1::moveFocus(*vm, FocusTarget{FocusTarget::Kind::Field, hit->parent, {}, hit->field});
        const std::size_t caret = hit->field->caretIndexAt(hit->local);
        hit->field->setSelection(caret, caret);
        ctx->changed = true;
    }

    // Runs `edit` on the focused field, if any; when it changed the text,
    // the field's variable and onChanged hear of it.
    template <class Edit> void editFocusedField(Edit&& edit) {
        if (!root || quit || !ctx)
            return;
        const FocusTarget target = ctx->focus.target;
        if (target.kind != FocusTarget::Kind::Field || target.empty())
            return;
        // Locked for the whole edit, so that handlers removing the field or its clip cannot free
        // them midway.
        const std::shared_ptr<TextField> field = target.field.lock();
        const std::shared_ptr<Clip> parent = target.clip.lock();
        if (!field || !parent)
            return;
        const bool edited = edit(*field);
        if (field->settings().editable)
            scrollToCaret(*field);
        if (edited && vm)
            avm1::textFieldEditedByUser(*vm, *parent, field);
        // Set even when the text is unchanged, since an edit may have moved just the caret or
        // selection.
        ctx->changed = true;
        settle();
    }

    // One piece of the user's input: the clips hear it first, then the
    // listeners of `broadcaster`, then the buttons (`drive`) react.
    template <class Drive>
    void input(ClipEvent event, std::string_view broadcaster, Drive&& drive) {
        if (!root || quit)
            return;
        queueEventForEveryClip(*root, event, *ctx);
        runPendingActions();
        if (vm)
            avm1::notifySystemListeners(*vm, broadcaster, clipEventMethod(event));
        drive();
        // Comes after `drive`, so the buttons react before a mouse event hides the rectangle; key
        // events leave it alone here.
        hideFocusRectangleOnMouse(*ctx, event);
        settle();
    }

    // Files scripts asked for during the frame arrive after it.
    void runLoads() {
        if (!vm || ctx->loads.empty())
            return;
        const std::vector<LoadedContent> loaded = avm1::runLoadRequests(*vm, *ctx, folder);
        // Runs what the new content queued before observers hear that it is initialized; the
        // second settle() handles what the observers did.
        settle();
        if (loaded.empty())
            return;
        avm1::announceInitialized(loaded);
        settle();
    }

    // The setInterval and setTimeout callbacks due since the last frame run
    // before the next one, as they would have between the two; what they
    // queue (a goto's actions) runs after each batch of them.
    void runTimers(double until) {
        if (vm->timers().size() == 0)
            return;
        vm->runTimers(until, [this] { runPendingActions(); });
        settle();
    }
};

Player::Player() : impl_(std::make_unique<Impl>()) {}
Player::~Player() = default;

// A failed load still ends the movie that was running. The error is stored after unload(), which
// clears it.
bool Player::load(const std::string& path) {
    ParseResult result = loadMovieFile(path);
    if (!result) {
        unload();
        impl_->error = result.error.empty() ? path + ": not a movie" : result.error;
        return false;
    }
    impl_->nextFolder = std::filesystem::path(path).parent_path();
    impl_->nextUrl = fileUrl(path);
    // A bare file name has no parent path; "." keeps it from being taken for a movie without a
    // folder.
    if (impl_->nextFolder.empty())
        impl_->nextFolder = ".";
    return loadMovie(std::move(result.movie));
}

// Bytes come without a path, so imports are not resolved and the movie's URL stays empty.
bool Player::loadBytes(std::span<const std::uint8_t> bytes) {
    ParseResult result = parseMovie(bytes);
    if (!result) {
        unload();
        impl_->error = result.error.empty() ? "not a movie" : result.error;
        return false;
    }
    return loadMovie(std::move(result.movie));
}

bool Player::loadMovie(std::shared_ptr<const Movie> movie) {
    // Taking these empties them, so a later loadBytes() does not inherit the folder and address of
    // an earlier file.
    const std::filesystem::path folder = std::exchange(impl_->nextFolder, {});
    const std::string url = std::exchange(impl_->nextUrl, {});
    unload();
    if (!movie) {
        impl_->error = "no movie";
        return false;
    }
    Impl& p = *impl_;
    p.movie = std::move(movie);
    p.folder = folder;
    // Built in order of need: the context from the movie, then imports and background, the root
    // clip, and the script machine after them, since it takes pointers to the context and root.
    p.ctx = std::make_unique<RunContext>(*p.movie);
    p.ctx->fonts->chooseDeviceFaces(p.deviceFonts);
    p.ctx->traceSink = p.traceSink;
    p.ctx->settings.url = url;
    if (!p.folder.empty() && !p.movie->imports.empty()) {
        p.imports = resolveImports(*p.movie, p.folder);
        p.ctx->imports = p.imports.characters;
        for (const std::string& problem : p.imports.problems)
            p.log(problem);
    }
    if (p.movie->backgroundColor)
        p.ctx->background = *p.movie->backgroundColor;
    p.root = std::make_shared<Clip>(p.movie->timeline, nullptr);
    p.buttons = {};
    p.startScripts();
    p.root->setLoops(p.loop);
    p.clock.setRate(p.movie->header.frameRate);
    // Time left over from the previous movie must not bring the first tick forward.
    p.clock.reset();
    if (!p.autoStart)
        p.root->stop();
    p.root->enterFirstFrame(*p.ctx);
    // The movie has loaded once its first frame is shown.
    p.root->queueEvent(ClipEvent::Load, *p.ctx);
    if (!p.autoStart)
        p.root->stop(); // whatever the first frame's actions said
    p.settle();
    return true;
}

// Drops one movie's state. The script machine goes before the context it points to, and the
// context before the movie it was built from. The version rises so that a host comparing versions
// sees that the picture is gone; it is not reset, because an equal number could then mean a
// different movie.
void Player::unload() {
    Impl& p = *impl_;
    p.root.reset();
    p.scripts.reset();
    p.vm.reset();
    p.imports = {};
    p.folder.clear();
    p.actions = nullptr;
    p.ctx.reset();
    p.movie.reset();
    p.error.clear();
    p.quit = false;
    p.loggedCommands.clear();
    ++p.version;
}

const std::string& Player::error() const {
    return impl_->error;
}

int Player::readyState() const {
    return impl_->movie ? kReadyStateLoaded : kReadyStateUninitialized;
}

int Player::totalFrames() const {
    return impl_->root ? impl_->root->totalFrames() : 0;
}

int Player::currentFrame() const {
    return impl_->root ? std::max(impl_->root->currentFrame(), 0) : 0;
}

bool Player::isPlaying() const {
    return impl_->root && impl_->root->playing();
}

double Player::frameRate() const {
    return impl_->movie ? impl_->movie->header.framesPerSecond() : 0.0;
}

int Player::stageWidth() const {
    return impl_->movie ? pixelsFromTwips(impl_->movie->header.stage.width()) : 0;
}

int Player::stageHeight() const {
    return impl_->movie ? pixelsFromTwips(impl_->movie->header.stage.height()) : 0;
}

// The alpha is forced to opaque; without a movie the result is a default Rgba.
Rgba Player::backgroundColor() const {
    if (!impl_->ctx)
        return {};
    const Rgba c = impl_->ctx->background;
    return {c.r, c.g, c.b, 255};
}

void Player::play() {
    if (impl_->root)
        impl_->root->play();
}

void Player::stop() {
    if (impl_->root)
        impl_->root->stop();
}

void Player::gotoFrame(int frame) {
    if (!impl_->root)
        return;
    impl_->root->gotoFrame(frame, *impl_->ctx);
    impl_->settle();
}

void Player::setLoop(bool loop) {
    impl_->loop = loop;
    if (impl_->root)
        impl_->root->setLoops(loop);
}

bool Player::loop() const {
    return impl_->loop;
}

// Read by loadMovie(); changing it does not start or stop a movie already loaded.
void Player::setAutoStart(bool autoStart) {
    impl_->autoStart = autoStart;
}

bool Player::autoStart() const {
    return impl_->autoStart;
}

void Player::setLogSink(std::function<void(std::string_view)> sink) {
    impl_->logSink = std::move(sink);
}

// Like the memory budget below, handed over when a movie's script machine is made, so a change
// waits for the next load.
void Player::setScriptActionBudget(std::uint64_t actions) {
    impl_->scriptActionBudget = actions;
}

void Player::setScriptMemoryBudget(std::size_t bytes) {
    impl_->scriptMemoryBudget = bytes;
}

void Player::setWallClock(std::function<double()> clock) {
    impl_->wallClock = std::move(clock);
    if (impl_->vm)
        impl_->vm->setWallClock(impl_->wallClock);
}

void Player::setFsCommandSink(FsCommandSink sink) {
    impl_->fsCommandSink = std::move(sink);
}

void Player::setEndOnQuit(bool end) {
    impl_->endOnQuit = end;
}

bool Player::quit() const {
    return impl_->quit;
}

void Player::setTraceSink(std::function<void(std::string_view)> sink) {
    impl_->traceSink = std::move(sink);
    if (impl_->ctx)
        impl_->ctx->traceSink = impl_->traceSink;
}

// Returns the frames that fell due. If the movie quits partway, the remaining ticks return at once
// but still count; from then on the result is 0 and the clock is not advanced. A stopped root does
// not stop the ticks.
int Player::advance(std::chrono::microseconds elapsed) {
    if (!impl_->root || impl_->quit)
        return 0;
    const int frames = impl_->clock.advance(elapsed);
    for (int i = 0; i < frames; ++i)
        impl_->tick();
    return frames;
}

// Steps one frame without touching the clock, so a partial frame already collected still counts
// towards the next.
void Player::runFrame() {
    if (impl_->root)
        impl_->tick();
}

void Player::mouseMove(double x, double y) {
    Impl& p = *impl_;
    if (!p.ctx)
        return;
    p.ctx->settings.mouse = {static_cast<Twips>(std::lround(x * kTwipsPerPixel)),
                             static_cast<Twips>(std::lround(y * kTwipsPerPixel))};
    p.mouseKnown = true;
    // A dragged clip follows before anything hears of the move.
    if (p.root && followDrag(*p.ctx, *p.root))
        p.ctx->changed = true;
    p.input(ClipEvent::MouseMove, "Mouse", [&p] { p.buttons.pointerMoved(*p.root, *p.ctx); });
}

void Player::mouseDown() {
    Impl& p = *impl_;
    // Recorded before the event goes out, so handlers that ask about the button find it down.
    if (p.vm)
        p.vm->keyboard().holdMouseButton(avm1::KeyboardState::kMainMouseButton, true);
    p.input(ClipEvent::MouseDown, "Mouse", [&p] {
        p.buttons.mousePressed(*p.root, *p.ctx);
        p.pressFieldUnderPointer();
    });
}

void Player::mouseUp() {
    Impl& p = *impl_;
    if (p.vm)
        p.vm->keyboard().holdMouseButton(avm1::KeyboardState::kMainMouseButton, false);
    p.input(ClipEvent::MouseUp, "Mouse", [&p] { p.buttons.mouseReleased(*p.root, *p.ctx); });
}

// Just records the state; no event is sent. The main button is refused because mouseDown() and
// mouseUp() handle it.
void Player::otherMouseButton(int keyCode, bool down) {
    if (impl_->vm && keyCode != avm1::KeyboardState::kMainMouseButton)
        impl_->vm->keyboard().holdMouseButton(keyCode, down);
}

void Player::keyDown(int keyCode, std::uint32_t charCode) {
    Impl& p = *impl_;
    if (p.vm)
        p.vm->keyboard().press(keyCode, charCode);
    // Cleared for each new key, so a key taken earlier does not swallow this one's text.
    p.keyTakenByButton = false;
    p.input(ClipEvent::KeyDown, "Key", [&p, keyCode, charCode] {
        // A button or clip waiting for the key takes it from the focus.
        p.keyTakenByButton =
            ButtonTracker::keyPressed(*p.root, keyPressCodeOf(keyCode, charCode), *p.ctx);
        if (!p.keyTakenByButton && p.vm)
            navigateByKey(*p.vm, *p.root, p.buttons, *p.ctx, keyCode, charCode,
                          [&p] { p.runPendingActions(); });
    });
}

void Player::textInput(char32_t c) {
    Impl& p = *impl_;
    // Relies on the host sending a character after its keyDown(). The flag is used up here: if a
    // button took the key, one character is dropped and the next gets through.
    if (std::exchange(p.keyTakenByButton, false))
        return;
    p.editFocusedField([c](TextField& field) { return typeInto(field, c); });
}

void Player::textControl(TextControl control) {
    Impl& p = *impl_;
    p.editFocusedField(
        [&p, control](TextField& field) { return editText(field, control, &p.clipboard); });
}

void Player::setClipboardText(const std::string& utf8) {
    impl_->clipboard = text::decodeUtf8(utf8);
}

std::string Player::clipboardText() const {
    return text::encodeUtf8(impl_->clipboard);
}

void Player::keyUp(int keyCode, std::uint32_t charCode) {
    Impl& p = *impl_;
    if (p.vm)
        p.vm->keyboard().release(keyCode, charCode);
    // Buttons have nothing to do on a release, hence the empty step; clips and listeners still
    // hear it.
    p.input(ClipEvent::KeyUp, "Key", [] {});
}

void Player::hostFocusLost() {
    Impl& p = *impl_;
    if (!p.root || !p.vm || p.quit)
        return;
    p.buttons.hoverByKeyboard({}, *p.ctx);
    p.runPendingActions();
    avm1::moveFocus(*p.vm, {});
    p.settle();
}

// An empty name sets the fallback face, another name its own entry. If the file does not open, the
// earlier choice stays. loadMovie() passes the choices to each new context.
bool Player::chooseDeviceFont(const std::string& name, const std::string& file) {
    std::shared_ptr<const text::FontFace> face = text::FreetypeFace::open(file, 0);
    if (!face)
        return false;
    (name.empty() ? impl_->deviceFonts.fallback : impl_->deviceFonts.byName[name]) =
        std::move(face);
    return true;
}

void Player::mouseWheel(int lines) {
    Impl& p = *impl_;
    if (!p.root || p.quit || lines == 0)
        return;
    if (p.vm) {
        const avm1::Value delta(static_cast<double>(lines));
        avm1::notifySystemListeners(*p.vm, "Mouse", "onMouseWheel", {&delta, 1});
        p.runPendingActions();
    }
    // Looked up after the scripts ran, since they may have moved the field. Positive lines scroll
    // back: scroll 5 with 3 lines asks for 2.
    const auto field = textFieldAt(*p.root, p.ctx->settings.mouse);
    if (field && field->settings().mouseWheelEnabled)
        field->setScroll(field->scroll() - lines);
    p.settle();
}

// Undoes the stage fit: if it doubles the stage with no margin, device (200, 100) is stage pixel
// (100, 50). Without a movie, or when the fit cannot be inverted, the point comes back unchanged.
Player::StagePoint Player::stagePointAt(int targetWidth, int targetHeight, ScaleMode mode, double x,
                                        double y) const {
    if (!impl_->movie)
        return {x, y};
    const StageFit fit = fitStage(impl_->movie->header.stage, targetWidth, targetHeight, mode);
    Matrix deviceToTwips;
    if (!fit.twipsToDevice.invert(deviceToTwips))
        return {x, y};
    double twipsX = 0, twipsY = 0;
    deviceToTwips.apply(x, y, twipsX, twipsY);
    return {twipsX / kTwipsPerPixel, twipsY / kTwipsPerPixel};
}

std::uint64_t Player::displayVersion() const {
    return impl_->version;
}

void Player::render(Surface& target, ScaleMode mode, Quality quality,
                    std::optional<Rgba> background) {
    render(target, Viewport{target.width, target.height, 0, 0}, mode, quality, background);
}

// `background` replaces the outside colour alone; the stage colour is still the movie's. With no
// movie, the whole target is filled with the outside colour.
void Player::render(Surface& target, const Viewport& view, ScaleMode mode, Quality quality,
                    std::optional<Rgba> background) {
    const Rgba stageColor = backgroundColor();
    const Rgba outside = background.value_or(impl_->movie ? stageColor : Rgba{});
    if (!impl_->root) {
        StageRenderer::fill(target, outside);
        return;
    }
    impl_->renderer.setFocusRectangle(impl_->vm ? avm1::focusRectangle(*impl_->vm) : std::nullopt);
    impl_->renderer.setFocusedField(impl_->ctx ? focusedField(impl_->ctx->focus) : nullptr);
    impl_->renderer.render(target, view, *impl_->root, *impl_->movie, mode, quality, outside,
                           stageColor);
}

void Player::forgetPicture() {
    impl_->retained.forget();
}

// Gives RetainedStage the setup, the version, a scan that lists what is drawn, and a callback that
// paints a part. Painting goes through render(), so parts and full pictures share one path.
std::vector<PictureRect> Player::renderChanges(Surface& target, const Viewport& view,
                                               ScaleMode mode, Quality quality,
                                               std::optional<Rgba> background) {
    Impl& p = *impl_;
    const Rgba stageColor = backgroundColor();
    const Rgba outside = background.value_or(p.movie ? stageColor : Rgba{});
    const PictureSetup setup{
        view,        target.width, target.height, mode,
        quality,     outside,      stageColor,    p.movie ? p.movie->header.stage : Rect{},
        p.root.get()};
    const auto scan = [&]() -> std::vector<DrawnItem> {
        if (!p.root)
            return {};
        StageFit fit = fitStage(p.movie->header.stage, view.width, view.height, mode);
        SceneSettings settings;
        // Shifted by the view's corner: with view.left 100, device x 120 lands at 20 in the
        // target.
        settings.stageToDevice = Matrix::translate(-view.left, -view.top) * fit.twipsToDevice;
        settings.focusedField = p.ctx ? focusedField(p.ctx->focus) : nullptr;
        settings.focusRectangle = p.vm ? avm1::focusRectangle(*p.vm) : std::nullopt;
        // The version serves as the mark for script bitmaps, so the mark differs after each change
        // that settle() counted.
        settings.scriptBitmaps = p.version;
        return p.scanner.scan(*p.root, *p.movie, settings);
    };
    const auto draw = [&](Surface& part, const Viewport& partView) {
        render(part, partView, mode, quality, background);
    };
    return p.retained.update(target, setup, p.version, scan, draw);
}

} // namespace swf
