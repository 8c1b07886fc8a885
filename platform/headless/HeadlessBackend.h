#pragma once

// A backend without widgets, for tests: peers are records, time is a virtual clock,
// modal dialogs and message boxes are answered from a script and recorded, and the
// Windows-only services are fakes the test sets up.
//
//   glimmer::headless::HeadlessBackend backend;
//   glimmer::ApplicationScope app(backend);
//   ... create forms ...
//   backend.RunFor(5000);                       // timers tick in due order
//   backend.AnswerMessageBox(IDOK);             // the next box is answered with OK
//   backend.At(1000, [&] { form->UserClose(); });
//   Application->Run();                         // runs the clock until the main form closes

#include "platform/Backend.h"
#include "platform/headless/FakeSystem.h"
#include "platform/headless/ImageDevice.h"
#include "platform/headless/VirtualClock.h"

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmer::headless {

// A modal service was called with no answer scripted, or a loop would wait forever.
class ScriptError : public std::logic_error {
    using std::logic_error::logic_error;
};

struct MessageBoxCall {
    std::string text;
    std::string caption;
    UINT flags = 0;
    VirtualClock::Millis at = 0;
};

// How a modal service is answered: after `waitMs` of virtual time (timers keep
// ticking meanwhile), having run `during` inside the modal loop first.
struct ModalAnswer {
    int result = IDOK;
    bool accept = true;
    std::string fileName;
    int waitMs = 0;
    std::function<void()> during;
};

struct PopupMenuCall {
    const TControl* control = nullptr;
    TPoint at;
    std::vector<MenuLine> lines;
};

struct PeerRecord {
    ControlKind kind = ControlKind::Custom;
    CreateParamsRecord params;
    HWND handle = 0;
    std::map<PeerProperty, int> updates;
    int invalidations = 0;
    std::vector<TRect> invalidatedRects; // parts asked for, in order
    int repaints = 0;
};

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend() = default;

    // Time.
    VirtualClock& Clock() { return clock_; }
    VirtualClock::Millis Now() const { return clock_.Now(); }
    void RunFor(VirtualClock::Millis ms) { clock_.RunUntil(clock_.Now() + ms); }
    // Runs `action` (usually user input) `delayMs` from now on the clock.
    void At(VirtualClock::Millis delayMs, std::function<void()> action);
    // The longest a message loop may wait before the test is failed.
    void SetLoopLimit(VirtualClock::Millis ms) { loopLimit_ = ms; }

    // Modal scripts.
    void AnswerMessageBox(int result, int waitMs = 0, std::function<void()> during = {});
    void AnswerOpenDialog(bool accept, const std::string& fileName, int waitMs = 0,
                          std::function<void()> during = {});
    const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<OpenFileRequest>& OpenDialogs() const { return openDialogs_; }
    // The next context menu picks the line with this caption; an empty caption, an
    // unknown one or no script at all dismisses it.
    void AnswerPopupMenu(const std::string& caption) { popupAnswers_.push_back(caption); }
    const std::vector<PopupMenuCall>& PopupMenus() const { return popupMenus_; }
    bool ScriptsUsedUp() const {
        return messageBoxAnswers_.empty() && openDialogAnswers_.empty() && popupAnswers_.empty();
    }

    // Screen, cursor and foreign windows.
    void SetScreenSize(int width, int height) { screen_ = TSize{width, height}; }
    void SetCursorPos(TPoint point) { cursor_ = point; }
    bool CursorVisible() const { return cursorVisible_; }
    HWND CapturedWindow() const { return captured_; }
    int CaptureReleases() const { return captureReleases_; }
    void AddForeignWindow(HWND window, const TRect& rect) { foreignWindows_[window] = rect; }
    // ShowWindow calls on foreign windows and the application window, in order.
    const std::vector<std::pair<HWND, int>>& ShowWindowCalls() const { return showWindowCalls_; }

    FakeSystem& System() { return system_; }

    // Peers.
    const PeerRecord* PeerOf(const TControl& control) const;
    // Paints a self-painting control into a new image of its client size, filled
    // with `background` first.
    Image Paint(TControl& control, std::uint32_t background = 0xFF000000u);

    int Initializations() const { return initializations_; }

    // Backend.
    void InitializeApplication() override { ++initializations_; }
    HWND CreatePeer(TControl& control, ControlKind kind, const CreateParamsRecord& params) override;
    void DestroyPeer(TControl& control) override;
    void UpdatePeer(TControl& control, PeerProperty property) override;
    void Invalidate(TControl& control) override;
    void InvalidateRect(TControl& control, const TRect& rect) override;
    void Repaint(TControl& control) override;
    FrameMargins FormFrame(const TForm& form) const override;
    TSize TextExtent(std::string_view text, const TFont& font) const override;

    void RunLoop(const std::function<bool()>& done) override;
    void ProcessPending() override { clock_.RunUntil(clock_.Now()); }
    void Wake() override {}
    int StartTimer(unsigned intervalMs, std::function<void()> onTick) override;
    void StopTimer(int timerId) override { clock_.StopTimer(timerId); }
    std::int64_t TickCountMs() const override { return clock_.Now(); }

    int MessageBox(const std::string& text, const std::string& caption, UINT flags) override;
    bool OpenFileDialog(OpenFileRequest& request) override;
    int PopupMenu(TControl& control, TPoint clientPos, const std::vector<MenuLine>& lines) override;

    TSize ScreenSize() const override { return screen_; }
    void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
    TPoint CursorPos() const override { return cursor_; }
    void SetCapture(HWND window) override { captured_ = window; }
    void ReleaseCapture() override;
    bool WindowRect(HWND window, TRect& rect) const override;
    bool ShowForeignWindow(HWND window, int command) override;
    HWND ApplicationHandle() override { return kApplicationHandle; }
    HWND DesktopWindow() const override { return kDesktopHandle; }
    std::string ClipboardText() const override { return clipboard_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }

    std::string SystemDirectory() const override { return system_.SystemDirectory(); }
    HMODULE LoadLibrary(const std::string& path) override { return system_.LoadLibrary(path); }
    FARPROC ProcAddress(HMODULE module, const std::string& name) override {
        return system_.ProcAddress(module, name);
    }
    void FreeLibrary(HMODULE module) override { system_.FreeLibrary(module); }
    bool VersionInfo(OSVERSIONINFOA& info) override { return system_.VersionInfo(info); }
    bool RegistryKeyExists(HKEY root, const std::string& path) override {
        return system_.RegistryKeyExists(root, path);
    }
    bool CreateRegistryKey(HKEY root, const std::string& path) override {
        return system_.CreateRegistryKey(root, path);
    }
    std::optional<RegistryValue> ReadRegistryValue(HKEY root, const std::string& path,
                                                   const std::string& name) override {
        return system_.ReadRegistryValue(root, path, name);
    }

    static constexpr HWND kApplicationHandle = 0xA0000;
    static constexpr HWND kDesktopHandle = 0xD0000;

  private:
    ModalAnswer NextAnswer(std::deque<ModalAnswer>& queue, const std::string& what);
    void WaitInModalLoop(const ModalAnswer& answer);

    VirtualClock clock_;
    VirtualClock::Millis loopLimit_ = 60LL * 60 * 1000;
    std::deque<ModalAnswer> messageBoxAnswers_;
    std::deque<ModalAnswer> openDialogAnswers_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::vector<OpenFileRequest> openDialogs_;
    std::deque<std::string> popupAnswers_;
    std::vector<PopupMenuCall> popupMenus_;
    TSize screen_{1024, 768};
    TPoint cursor_;
    bool cursorVisible_ = true;
    HWND captured_ = 0;
    int captureReleases_ = 0;
    std::map<HWND, TRect> foreignWindows_;
    std::string clipboard_;
    std::vector<std::pair<HWND, int>> showWindowCalls_;
    FakeSystem system_;
    std::map<const TControl*, PeerRecord> peers_;
    HWND nextHandle_ = 0x100000;
    int initializations_ = 0;
};

} // namespace glimmer::headless
