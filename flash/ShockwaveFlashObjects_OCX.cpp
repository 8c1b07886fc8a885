/*
 * Implements the movie control by joining a player with its frame timer, a kept image of the stage
 * and an input translator. Paint works out which part of the client area shows, has the stage
 * image brought up to date for it and copies that image to the canvas. Between paints, timer
 * ticks, frame jumps and user input reach DisplayChanged, which renders the differences at once
 * and invalidates just their rectangles. Both paths depend on the look held by the stage image and
 * on shown_, the rectangle it was last painted to. Setters check their value before storing it, so
 * a rejected one leaves the old state in place.
 */
#include "flash/ShockwaveFlashObjects_OCX.h"

#include "flash/MovieInput.h"
#include "flash/MoviePlayback.h"
#include "flash/PlaybackMenu.h"
#include "flash/StageImage.h"
#include "flash/VisiblePart.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Menus.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

using ShockwaveFlashObjects::BackgroundFromMovie;
using ShockwaveFlashObjects::QualityHigh;
using ShockwaveFlashObjects::QualityLow;
using ShockwaveFlashObjects::ReadyStateComplete;

constexpr std::uint32_t kOpaque = 0xFF000000u;

constexpr std::array<std::pair<const char*, swf::ScaleMode>, 4> kScaleModes = {{
    {"ShowAll", swf::ScaleMode::ShowAll},
    {"NoBorder", swf::ScaleMode::NoBorder},
    {"ExactFit", swf::ScaleMode::ExactFit},
    {"NoScale", swf::ScaleMode::NoScale},
}};

constexpr std::array<const char*, 3> kWindowModes = {"Window", "Opaque", "Transparent"};

constexpr std::array<std::pair<const char*, swf::Quality>, 3> kQualityLevels = {{
    {"Low", swf::Quality::Low},
    {"Medium", swf::Quality::Medium},
    {"High", swf::Quality::High},
}};

// Names match exactly, case included; an unknown one gives no value, which SetScale turns into an
// exception.
std::optional<swf::ScaleMode> ScaleModeNamed(const std::string& name) {
    for (const auto& [text, mode] : kScaleModes) {
        if (name == text) {
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<swf::Quality> QualityNamed(const std::string& name) {
    for (const auto& [text, level] : kQualityLevels) {
        if (name == text) {
            return level;
        }
    }
    return std::nullopt;
}

// BackgroundColor holds 0x00RRGGBB, or -1 for the movie's own colour.
std::optional<swf::Rgba> StageBackground(int color) {
    if (color == BackgroundFromMovie) {
        return std::nullopt;
    }
    // The casts keep the low byte of each shift: 0x00FF8040 gives red 0xFF, green 0x80 and blue
    // 0x40, with alpha fixed at 255.
    const auto rgb = static_cast<std::uint32_t>(color);
    return swf::Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb), 255};
}

} // namespace

// The player lives inside playback_, which is declared first and so is built before input_ takes a
// reference to it and destroyed after it. The display callback uses stage_, which does not exist
// yet when the callback is made; that works because the timer stays off until a movie is loaded.
TShockwaveFlash::TShockwaveFlash(TComponent* owner)
    : TWinControl(owner),
      playback_(std::make_unique<glimmer::flash::MoviePlayback>([this] { DisplayChanged(); })),
      stage_(std::make_unique<glimmer::flash::StageImage>()),
      input_(std::make_unique<glimmer::flash::MovieInput>(playback_->Player())) {
    SetTabStop(true);
    playback_->Player().setLoop(false);
    playback_->Player().setAutoStart(true);
    popupMenu_ = glimmer::flash::CreatePlaybackMenu(*this);
}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the full definitions.
TShockwaveFlash::~TShockwaveFlash() = default;

void TShockwaveFlash::SetMovie(const std::string& path) {
    movie_ = path;
    // A file the engine cannot read leaves the control empty and never ready;
    // whoever placed it watches ReadyState, so no message is raised here.
    playback_->Load(path);
    // Makes the next drawing start afresh, so that nothing of the previous movie's picture stays
    // under the new one.
    stage_->Forget();
    Invalidate();
}

void TShockwaveFlash::SetQuality(int quality) {
    if (quality != QualityLow && quality != QualityHigh) {
        throw EOleError("Invalid quality " + std::to_string(quality) + ": 0 or 1 expected");
    }
    playback_->SetQuality(quality == QualityLow ? swf::Quality::Low : swf::Quality::High);
    Invalidate();
}

// Medium has no number of its own in this property: after SetQuality2("Medium") this returns
// QualityHigh.
int TShockwaveFlash::Quality() const {
    return playback_->Quality() == swf::Quality::Low ? QualityLow : QualityHigh;
}

void TShockwaveFlash::SetBackgroundColor(int color) {
    if (color != BackgroundFromMovie && (color < 0 || color > 0xFFFFFF)) {
        throw EOleError("Invalid background colour " + std::to_string(color));
    }
    backgroundColor_ = color;
    Invalidate();
}

void TShockwaveFlash::SetEmptyColor(int color) {
    if (color < 0 || color > 0xFFFFFF) {
        throw EOleError("Invalid empty colour " + std::to_string(color));
    }
    emptyColor_ = color;
    Invalidate();
}

int TShockwaveFlash::ReadyState() const {
    return playback_->Player().readyState();
}

int TShockwaveFlash::FrameNum() const {
    return playback_->Player().currentFrame();
}

int TShockwaveFlash::TotalFrames() const {
    return playback_->Player().totalFrames();
}

bool TShockwaveFlash::Playing() const {
    return playback_->Player().isPlaying();
}

void TShockwaveFlash::Play() {
    playback_->Player().play();
}

void TShockwaveFlash::Stop() {
    playback_->Player().stop();
}

void TShockwaveFlash::StopPlay() {
    playback_->Player().stop();
}

void TShockwaveFlash::GotoFrame(int frame) {
    playback_->Player().gotoFrame(frame);
    // The timer compares display versions only around its own advance, so a jump made between
    // ticks has to ask for its repaint here.
    DisplayChanged();
}

void TShockwaveFlash::SetLoop(bool loop) {
    playback_->Player().setLoop(loop);
}

bool TShockwaveFlash::Loop() const {
    return playback_->Player().loop();
}

void TShockwaveFlash::SetAutoStart(bool autoStart) {
    playback_->Player().setAutoStart(autoStart);
}

bool TShockwaveFlash::AutoStart() const {
    return playback_->Player().autoStart();
}

void TShockwaveFlash::SetScale(const std::string& scale) {
    // Paint and MovePointer dereference the lookup of scale_ without a test, so only a name found
    // in the table may be stored.
    if (!ScaleModeNamed(scale)) {
        throw EOleError("Invalid scale mode \"" + scale + "\"");
    }
    scale_ = scale;
    Invalidate();
}

void TShockwaveFlash::SetWMode(const std::string& mode) {
    for (const char* known : kWindowModes) {
        if (mode == known) {
            wmode_ = mode;
            return;
        }
    }
    throw EOleError("Invalid window mode \"" + mode + "\"");
}

void TShockwaveFlash::SetQuality2(const std::string& level) {
    const std::optional<swf::Quality> quality = QualityNamed(level);
    if (!quality) {
        throw EOleError("Invalid quality level \"" + level + "\"");
    }
    playback_->SetQuality(*quality);
    Invalidate();
}

std::string TShockwaveFlash::Quality2() const {
    for (const auto& [text, level] : kQualityLevels) {
        if (level == playback_->Quality()) {
            return text;
        }
    }
    return "High";
}

void TShockwaveFlash::Paint() {
    const int width = ClientWidth();
    const int height = ClientHeight();
    if (ReadyState() != ReadyStateComplete || width <= 0 || height <= 0) {
        PaintEmpty();
        return;
    }
    const TRect shown = VisibleClientRect();
    const glimmer::CanvasDevice* device = Canvas()->Device();
    const glimmer::flash::VisiblePart part =
        glimmer::flash::VisiblePartOf(width, height, shown, device ? device->PixelRatio() : 1.0);
    // Nothing of the control shows, so the kept image, its look and shown_ stay as they were.
    if (part.width <= 0 || part.height <= 0) {
        return;
    }
    const glimmer::flash::StageLook look{part.view,
                                         part.width,
                                         part.height,
                                         *ScaleModeNamed(scale_),
                                         playback_->Quality(),
                                         StageBackground(backgroundColor_)};
    // Compared before shown_ is overwritten, and shown_ is set before InvalidateParts runs, since
    // that maps image pixels through it.
    const bool moved = !(shown_ == shown);
    shown_ = shown;
    const std::vector<swf::PictureRect> redrawn = stage_->Update(playback_->Player(), look);
    const swf::Surface& image = stage_->Image();
    Canvas()->DrawImage(shown,
                        PixelsView{image.pixels.data(), image.width, image.height, image.width});
    // This paint may cover less than what was drawn anew.
    if (moved) {
        // The image now sits at another place or size, so the whole client area is out of date.
        // The paint that follows finds the same rectangle and takes the other branch, so this does
        // not repeat by itself.
        Invalidate();
    } else {
        InvalidateParts(redrawn);
    }
}

// Turns rectangles in image pixels into client pixels, rounding outwards so that no partly covered
// edge is missed. With shown_ 200 wide from 0 and an image 300 wide, a part from 10 to 20 maps to
// 6.67 and 13.33 and invalidates 6 to 14. The size test also keeps the divisions below from
// dividing by zero.
void TShockwaveFlash::InvalidateParts(const std::vector<swf::PictureRect>& parts) {
    const std::optional<glimmer::flash::StageLook>& look = stage_->Look();
    if (!look || look->width <= 0 || look->height <= 0) {
        return;
    }
    const double across = static_cast<double>(shown_.Width()) / look->width;
    const double down = static_cast<double>(shown_.Height()) / look->height;
    for (const swf::PictureRect& part : parts) {
        InvalidateRect(TRect{shown_.Left + static_cast<LONG>(std::floor(part.left * across)),
                             shown_.Top + static_cast<LONG>(std::floor(part.top * down)),
                             shown_.Left + static_cast<LONG>(std::ceil(part.right * across)),
                             shown_.Top + static_cast<LONG>(std::ceil(part.bottom * down))});
    }
}

void TShockwaveFlash::PaintEmpty() {
    glimmer::CanvasDevice* device = Canvas()->Device();
    if (device == nullptr) {
        return;
    }
    const int color = backgroundColor_ == BackgroundFromMovie ? emptyColor_ : backgroundColor_;
    // Neither colour can be negative at this point, as the setters reject that, so the top byte is
    // clear before full alpha is set: 0x00FFFFFF becomes 0xFFFFFFFF.
    const std::uint32_t argb = kOpaque | static_cast<std::uint32_t>(color);
    device->FillRect(ClientRect(), argb);
}

// Input is dropped until the movie is ready. The display version is compared on both sides of the
// call, so input that changes nothing visible costs no repaint. `hand` runs before this returns,
// which lets callers capture their locals by reference.
template <typename Hand> void TShockwaveFlash::Forward(Hand&& hand) {
    if (ReadyState() != ReadyStateComplete) {
        return;
    }
    const std::uint64_t before = playback_->Player().displayVersion();
    hand(*input_);
    if (playback_->Player().displayVersion() != before) {
        DisplayChanged();
    }
}

void TShockwaveFlash::MovePointer(glimmer::flash::MovieInput& input, int x, int y) {
    // Takes the full client size, not the visible part, so a position means the same spot on the
    // stage when part of the control is hidden.
    input.PointerMoved(ClientWidth(), ClientHeight(), *ScaleModeNamed(scale_), x, y);
}

void TShockwaveFlash::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    Forward([&](glimmer::flash::MovieInput& input) {
        // The pointer is moved first so that the press acts at the click position and not where
        // the last move left it.
        MovePointer(input, x, y);
        input.ButtonDown(button);
    });
}

void TShockwaveFlash::MouseMove(TShiftState shift, int x, int y) {
    TWinControl::MouseMove(shift, x, y);
    Forward([&](glimmer::flash::MovieInput& input) { MovePointer(input, x, y); });
}

void TShockwaveFlash::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseUp(button, shift, x, y);
    Forward([&](glimmer::flash::MovieInput& input) {
        MovePointer(input, x, y);
        input.ButtonUp(button);
    });
    // Outside Forward, so the menu also opens with no movie loaded; the movie gets the right
    // button's release before it does.
    if (button == mbRight && menu_) {
        popupMenu_->Popup(*this, x, y);
    }
}

void TShockwaveFlash::KeyDown(WORD& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    // The base class runs first and receives the key by reference; a key it leaves at 0 does not
    // reach the movie.
    if (key == 0 || key == VK_TAB) {
        return;
    }
    const char32_t typed = TypedChar();
    Forward([&](glimmer::flash::MovieInput& input) { input.KeyDown(key, shift, typed); });
}

void TShockwaveFlash::KeyUp(WORD& key, TShiftState shift) {
    TWinControl::KeyUp(key, shift);
    if (key == VK_TAB) {
        return;
    }
    Forward([&](glimmer::flash::MovieInput& input) { input.KeyUp(key); });
}

void TShockwaveFlash::KeyPress(char32_t& typed) {
    TWinControl::KeyPress(typed);
    Forward([&](glimmer::flash::MovieInput& input) { input.Typed(typed); });
}

void TShockwaveFlash::DoExit() {
    TWinControl::DoExit();
    Forward([](glimmer::flash::MovieInput& input) { input.FocusLost(); });
}

void TShockwaveFlash::BoundsChanged() {
    // Enough for a resize: Paint derives the look from the new client size, and Update replaces
    // the surface when the size of the visible part differs.
    Invalidate();
}

// Before the first paint there is no look to render with, and without a ready movie there is
// nothing to render, so the whole control is invalidated and Paint decides. Otherwise the changes
// are rendered here with the last look, and the paint that follows mainly copies them.
void TShockwaveFlash::DisplayChanged() {
    if (ReadyState() != ReadyStateComplete || !stage_->Look()) {
        Invalidate();
        return;
    }
    InvalidateParts(stage_->Refresh(playback_->Player()));
}
