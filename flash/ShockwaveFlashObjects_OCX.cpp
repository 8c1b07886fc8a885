#include "flash/ShockwaveFlashObjects_OCX.h"

#include "flash/MoviePlayback.h"
#include "platform/Exceptions.h"

TShockwaveFlash::TShockwaveFlash(TComponent* owner)
    : TWinControl(owner), playback_(std::make_unique<glimmer::flash::MoviePlayback>()) {
    playback_->Player().setLoop(false);
    playback_->Player().setAutoStart(true);
}

TShockwaveFlash::~TShockwaveFlash() = default;

void TShockwaveFlash::SetMovie(const std::string& path) {
    movie_ = path;
    playback_->Load(path);
    Invalidate();
}

void TShockwaveFlash::SetQuality(int quality) {
    playback_->SetQuality(quality == ShockwaveFlashObjects::QualityLow ? swf::Quality::Low
                                                                       : swf::Quality::High);
    Invalidate();
}

int TShockwaveFlash::Quality() const {
    return playback_->Quality() == swf::Quality::Low ? ShockwaveFlashObjects::QualityLow
                                                     : ShockwaveFlashObjects::QualityHigh;
}

void TShockwaveFlash::SetBackgroundColor(int color) {
    backgroundColor_ = color;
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
    Invalidate();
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
    scale_ = scale;
    Invalidate();
}

void TShockwaveFlash::SetWMode(const std::string& mode) {
    wmode_ = mode;
}

void TShockwaveFlash::SetQuality2(const std::string& level) {
    if (level == "Low")
        playback_->SetQuality(swf::Quality::Low);
    else if (level == "Medium")
        playback_->SetQuality(swf::Quality::Medium);
    else if (level == "High")
        playback_->SetQuality(swf::Quality::High);
    else
        throw EOleError("Invalid quality level: " + level);
    Invalidate();
}

std::string TShockwaveFlash::Quality2() const {
    switch (playback_->Quality()) {
    case swf::Quality::Low:
        return "Low";
    case swf::Quality::Medium:
        return "Medium";
    case swf::Quality::High:
        break;
    }
    return "High";
}

void TShockwaveFlash::Paint() {}

void TShockwaveFlash::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseUp(button, shift, x, y);
    if (button == mbRight && menu_)
        ShowMenu(x, y);
}

void TShockwaveFlash::BoundsChanged() {
    Invalidate();
}

void TShockwaveFlash::ShowMenu(int, int) {}
