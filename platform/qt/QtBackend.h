#pragma once

// The Qt 6 Widgets backend: native widgets mirror the form model (see the
// contract in platform/Backend.h). Use it from main like this:
//
//   glimmer::QtBackend backend(argc, argv);      // owns the QApplication
//   glimmer::ApplicationScope app(backend);      // installs it, creates Application
//   Application->Initialize();
//   ... Application->CreateForm(...) ...
//   Application->Run();
//
// or, without the scope, glimmer::InstallBackend(&backend) before creating the
// application object. `argc` must outlive the backend, as Qt requires.
//
// * Units: the model's 96-dpi pixels are Qt's device-independent pixels, which Qt
//   scales to the screen's resolution.
// * Window handles: model peers get handles from 0xA0000010 up, above every X11
//   id; any other handle is taken as an X11 window id (a preview or XScreenSaver
//   window). RootWindow() gives the root window's id for hacks run with -root.
// * A borderless form covering the primary screen is shown full screen and on
//   top; SetCapture on a top-level form grabs pointer and keyboard. A form whose
//   CreateParams name a foreign parent lives inside that window at (0, 0),
//   follows its size and closes when it is destroyed; it never grabs.
// * SIGTERM and SIGINT close open dialogs and the main form, ending the run.
// * The Windows-only services report what Linux has: no registry, no system
//   libraries, the NT platform family.

#include "platform/Backend.h"
#include "platform/qt/DesktopPainter.h"
#include "platform/qt/ForeignWindows.h"
#include "platform/qt/InputRouter.h"
#include "platform/qt/PeerTable.h"
#include "platform/qt/PointerGrab.h"
#include "platform/qt/ScreenBlankets.h"
#include "platform/qt/TermSignals.h"

#include <QApplication>
#include <QTimer>
#include <memory>
#include <unordered_map>
#include <vector>

class QEventLoop;

namespace glimmer {

class QtBackend : public Backend {
  public:
    QtBackend(int& argc, char** argv);
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    QApplication& App() { return app_; }
    // The widget mirroring a control, or null.
    QWidget* PeerWidget(const TControl& control) const;
    // Pointer and keyboard are grabbed for a form now.
    bool GrabHeld() const { return grab_.Held(); }

    HWND CreatePeer(TControl& control, ControlKind kind, const CreateParamsRecord& params) override;
    void DestroyPeer(TControl& control) override;
    void UpdatePeer(TControl& control, PeerProperty property) override;
    void Invalidate(TControl& control) override;
    void InvalidateRect(TControl& control, const TRect& rect) override;
    void Repaint(TControl& control) override;
    FrameMargins FormFrame(const TForm& form) const override;
    TSize TextExtent(std::string_view text, const TFont& font) const override;

    void RunLoop(const std::function<bool()>& done) override;
    void ProcessPending() override;
    void Wake() override;
    int StartTimer(unsigned intervalMs, std::function<void()> onTick) override;
    void StopTimer(int timerId) override;

    int MessageBox(const std::string& text, const std::string& caption, UINT flags) override;
    bool OpenFileDialog(OpenFileRequest& request) override;
    int PopupMenu(TControl& control, TPoint clientPos, const std::vector<MenuLine>& lines) override;

    TSize ScreenSize() const override;
    void SetCursorVisible(bool visible) override;
    TPoint CursorPos() const override;
    void SetCapture(HWND window) override;
    void ReleaseCapture() override;
    bool WindowRect(HWND window, TRect& rect) const override;
    bool ShowForeignWindow(HWND window, int command) override;
    // The X11 root window of the default screen; 0 when Qt does not run on X11.
    HWND DesktopWindow() const override;
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;
    HWND ApplicationHandle() override { return kApplicationHandle; }

    std::string SystemDirectory() const override;
    HMODULE LoadLibrary(const std::string& path) override;
    FARPROC ProcAddress(HMODULE module, const std::string& name) override;
    void FreeLibrary(HMODULE module) override;
    bool VersionInfo(OSVERSIONINFOA& info) override;
    bool RegistryKeyExists(HKEY root, const std::string& path) override;
    bool CreateRegistryKey(HKEY root, const std::string& path) override;
    std::optional<RegistryValue> ReadRegistryValue(HKEY root, const std::string& path,
                                                   const std::string& name) override;

    static constexpr HWND kApplicationHandle = 0xA0000000;

  private:
    struct Loop {
        QEventLoop* loop;
        const std::function<bool()>* done;
    };
    // Lets go of the grab and shows the cursor while a dialog is open.
    class ModalPause;
    struct TimerSlot;

    QWidget* CreateFormWidget(TControl& control, const CreateParamsRecord& params);
    void EmbedInForeignWindow(qt::Peer& peer, HWND parent);
    void DrawOnDesktop(qt::Peer& peer, HWND desktop);
    void UpdateForm(qt::Peer& peer, PeerProperty property);
    void ShowForm(qt::Peer& peer);
    void ApplyFormGeometry(qt::Peer& peer);
    void ApplyFormFlags(qt::Peer& peer);
    void FormGeometryReported(qt::Peer& peer);
    void FitToHost(TControl& control);
    void HostResized(unsigned long window, QSize size);
    void HostDestroyed(unsigned long window);
    void CloseForSignal();
    void RedrawDesktop(const TControl& control);
    void RedrawDesktop(const TControl& control, const QRect& part);
    void ExitFinishedLoops();
    QWidget* DialogParent() const;

    QApplication app_;
    qt::PeerTable peers_;
    qt::InputRouter router_{peers_};
    qt::ForeignWindowEvents foreignEvents_;
    qt::PointerGrab grab_;
    qt::ScreenBlankets blankets_;
    qt::DesktopPainter desktop_;
    qt::TermSignals termSignals_;
    std::unordered_map<int, std::shared_ptr<TimerSlot>> timers_;
    int nextTimer_ = 1;
    HWND nextHandle_ = kApplicationHandle;
    std::vector<Loop> loops_;
    bool cursorHidden_ = false;
};

} // namespace glimmer
