/*
 * Implements the backend on records and a virtual clock instead of real windows. Peers are kept
 * per control and only count the updates and repaints asked of them. Modal calls first record
 * themselves, then take the next scripted answer, run its callback and let virtual time pass
 * before returning. Message loops advance the same clock, so timers, scheduled actions and modal
 * waits share one timeline.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/Control.h"
#include "platform/Form.h"

namespace glimmer::headless {

void HeadlessBackend::At(VirtualClock::Millis delayMs, std::function<void()> action) {
    clock_.Schedule(delayMs, std::move(action));
}

void HeadlessBackend::AnswerMessageBox(int result, int waitMs, std::function<void()> during) {
    ModalAnswer answer;
    answer.result = result;
    answer.waitMs = waitMs;
    answer.during = std::move(during);
    messageBoxAnswers_.push_back(std::move(answer));
}

void HeadlessBackend::AnswerOpenDialog(bool accept, const std::string& fileName, int waitMs,
                                       std::function<void()> during) {
    ModalAnswer answer;
    answer.accept = accept;
    answer.fileName = fileName;
    answer.waitMs = waitMs;
    answer.during = std::move(during);
    openDialogAnswers_.push_back(std::move(answer));
}

// The pointer refers into the peer map and is valid until that control's peer is destroyed.
const PeerRecord* HeadlessBackend::PeerOf(const TControl& control) const {
    const auto found = peers_.find(&control);
    return found == peers_.end() ? nullptr : &found->second;
}

// Works without a peer, since the control paints straight into the image.
Image HeadlessBackend::Paint(TControl& control, std::uint32_t background) {
    Image image(control.ClientWidth(), control.ClientHeight(), background);
    ImageDevice device(image);
    control.PaintOn(device);
    return image;
}

HWND HeadlessBackend::CreatePeer(TControl& control, ControlKind kind,
                                 const CreateParamsRecord& params) {
    const HWND handle = nextHandle_;
    // Handles start at 0x100000 and go on to 0x100010, above the fixed application and desktop
    // handles. They are not reused, so an old handle can't match a newer peer.
    nextHandle_ += 0x10;
    PeerRecord record;
    record.kind = kind;
    record.params = params;
    record.handle = handle;
    // Creating a peer again replaces the record, and its counters restart at zero.
    peers_[&control] = std::move(record);
    return handle;
}

void HeadlessBackend::DestroyPeer(TControl& control) {
    if (const auto found = peers_.find(&control); found != peers_.end()) {
        // Capture must not outlive the window that holds it. This path does not add to the release
        // count.
        if (captured_ == found->second.handle) {
            captured_ = 0;
        }
        peers_.erase(found);
    }
}

void HeadlessBackend::UpdatePeer(TControl& control, PeerProperty property) {
    // Requests for a control without a peer are ignored, here and in the invalidate and repaint
    // calls below.
    if (const auto found = peers_.find(&control); found != peers_.end()) {
        ++found->second.updates[property];
    }
}

void HeadlessBackend::Invalidate(TControl& control) {
    if (const auto found = peers_.find(&control); found != peers_.end()) {
        ++found->second.invalidations;
    }
}

void HeadlessBackend::InvalidateRect(TControl& control, const TRect& rect) {
    if (const auto found = peers_.find(&control); found != peers_.end()) {
        ++found->second.invalidations;
        found->second.invalidatedRects.push_back(rect);
    }
}

void HeadlessBackend::Repaint(TControl& control) {
    if (const auto found = peers_.find(&control); found != peers_.end()) {
        ++found->second.repaints;
    }
}

FrameMargins HeadlessBackend::FormFrame(const TForm& form) const {
    return ClassicFormFrame(form);
}

// Uses the same cell arithmetic as ImageDevice, so measured text and painted text agree; change
// both together.
TSize HeadlessBackend::TextExtent(std::string_view text, const TFont& font) const {
    const TSize cell = GlyphCell(font);
    return TSize{cell.cx * static_cast<LONG>(text.size()), cell.cy};
}

void HeadlessBackend::RunLoop(const std::function<bool()>& done) {
    // The limit is fixed on entry: a loop entered at 2000 ms with the default hour must finish by
    // 3602000 ms, however many events run.
    const VirtualClock::Millis limit = clock_.Now() + loopLimit_;
    // The condition is tested before each step, so a loop that is already done runs nothing.
    while (!done()) {
        if (!clock_.RunNext(limit)) {
            throw ScriptError(clock_.NextDue() ? "message loop ran past its limit without finishing"
                                               : "message loop waits with nothing scheduled");
        }
    }
}

int HeadlessBackend::PopupMenu(TControl& control, TPoint clientPos,
                               const std::vector<MenuLine>& lines) {
    popupMenus_.push_back({&control, clientPos, lines});
    if (popupAnswers_.empty()) {
        return -1;
    }
    // The answer is used up even when no line matches it.
    const std::string caption = std::move(popupAnswers_.front());
    popupAnswers_.pop_front();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // An empty caption means dismiss, so it must not match a line whose own caption is empty.
        // With duplicate captions the first line wins.
        if (!caption.empty() && lines[index].caption == caption) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int HeadlessBackend::StartTimer(unsigned intervalMs, std::function<void()> onTick) {
    return clock_.StartTimer(intervalMs, std::move(onTick));
}

ModalAnswer HeadlessBackend::NextAnswer(std::deque<ModalAnswer>& queue, const std::string& what) {
    if (queue.empty()) {
        throw ScriptError("unexpected " + what + ": no answer scripted");
    }
    // The answer leaves the queue before its callback runs, so a modal call made inside the
    // callback takes the following answer, and the callback may queue more.
    ModalAnswer answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

void HeadlessBackend::WaitInModalLoop(const ModalAnswer& answer) {
    // The callback runs before the wait, so whatever it schedules can fall due during it. With a
    // wait of 0 the clock is not run here.
    if (answer.during) {
        answer.during();
    }
    if (answer.waitMs > 0) {
        RunFor(answer.waitMs);
    }
}

int HeadlessBackend::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    // Recorded before the answer is fetched, so the time is when the box opened and an unscripted
    // box is still listed.
    messageBoxes_.push_back(MessageBoxCall{text, caption, flags, clock_.Now()});
    const ModalAnswer answer =
        NextAnswer(messageBoxAnswers_, "message box \"" + caption + "\": " + text);
    WaitInModalLoop(answer);
    return answer.result;
}

bool HeadlessBackend::OpenFileDialog(OpenFileRequest& request) {
    // The copy keeps the request as the caller made it, before an accepted answer changes the file
    // name. A cancelled dialog leaves the request alone.
    openDialogs_.push_back(request);
    const ModalAnswer answer = NextAnswer(openDialogAnswers_, "open-file dialog");
    WaitInModalLoop(answer);
    if (answer.accept) {
        request.fileName = answer.fileName;
    }
    return answer.accept;
}

void HeadlessBackend::ReleaseCapture() {
    captured_ = 0;
    // Counts each call, even when nothing was captured.
    ++captureReleases_;
}

bool HeadlessBackend::WindowRect(HWND window, TRect& rect) const {
    if (window == kDesktopHandle) {
        rect = Rect(0, 0, screen_.cx, screen_.cy);
        return true;
    }
    // For an unknown window the caller's rectangle is left unchanged.
    const auto found = foreignWindows_.find(window);
    if (found == foreignWindows_.end()) {
        return false;
    }
    rect = found->second;
    return true;
}

bool HeadlessBackend::ShowForeignWindow(HWND window, int command) {
    // Calls for unknown windows are recorded too, although they return false.
    showWindowCalls_.emplace_back(window, command);
    return window == kApplicationHandle || foreignWindows_.count(window) != 0;
}

} // namespace glimmer::headless
