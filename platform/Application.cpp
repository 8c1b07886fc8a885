/*
 * Runs the program over a backend that supplies timers, message boxes and the message loop. The
 * first form adopted becomes the main form; Run shows it and hands control to the backend until
 * Terminate sets the flag the loop asks for. ApplicationScope creates the two globals and takes
 * them down again, so they are valid only while it lives.
 */
#include "platform/Application.h"

#include "platform/Dispatch.h"
#include "platform/Form.h"
#include "platform/SysUtils.h"
#include "platform/WinApi.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

TApplication::TApplication(glimmer::Backend& backend) : TComponent(nullptr), backend_(backend) {}

// Left to the base destructor, this would come after mainForm_ is gone, which FormDestroyed still
// reads and writes.
TApplication::~TApplication() {
    // Forms may still talk to the application while they go.
    DestroyComponents();
}

void TApplication::Initialize() {
    if (!initialized_) {
        backend_.InitializeApplication();
        initialized_ = true;
    }
}

std::string TApplication::ExeName() const {
    return ParamStr(0);
}

void TApplication::AdoptForm(TForm* form) {
    // The main form is known before its creation event runs, so a Close requested
    // there ends the application instead of hiding a form that Run would show again.
    if (mainForm_ == nullptr) {
        mainForm_ = form;
    }
    form->AfterConstruction();
}

void TApplication::Run() {
    // A Terminate during form creation is honoured here: the main form is then not shown at all.
    if (mainForm_ == nullptr || terminated_) {
        return;
    }
    mainForm_->Show();
    backend_.RunLoop([this] { return terminated_; });
}

void TApplication::Terminate() {
    terminated_ = true;
    // The flag is set before the wake, so a loop roused by it already finds the new value.
    backend_.Wake();
}

void TApplication::ProcessMessages() {
    glimmer::NestedLoopScope nested;
    backend_.ProcessPending();
}

void TApplication::ShowException(const Exception& error) {
    MessageBox(error.Message, title_, MB_OK | MB_ICONERROR);
}

void TApplication::HandleException(const Exception& error) {
    if (OnException) {
        OnException(this, error);
    } else {
        ShowException(error);
    }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    glimmer::NestedLoopScope nested;
    return backend_.MessageBox(text, caption, flags);
}

void TApplication::ReleaseForm(TForm* form) {
    // The id is known only when StartTimer returns, after the callback has been made; sharing the
    // int lets the callback see the value filled in later.
    auto timerId = std::make_shared<int>(0);
    *timerId = backend_.StartTimer(0, [this, form, timerId] {
        backend_.StopTimer(*timerId);
        // The form may be gone before the timer fires, so its pointer is only compared until it is
        // found among the components the application still owns.
        for (int i = 0; i < ComponentCount(); ++i) {
            if (Components(i) == form) {
                delete form;
                return;
            }
        }
    });
}

void TApplication::FormDestroyed(TForm* form) {
    // Keeps Run and MainForm from using a deleted form.
    if (mainForm_ == form) {
        mainForm_ = nullptr;
    }
}

TScreen::TScreen(glimmer::Backend& backend) : TComponent(nullptr), backend_(backend) {}

int TScreen::Width() const {
    return backend_.ScreenSize().cx;
}

int TScreen::Height() const {
    return backend_.ScreenSize().cy;
}

namespace glimmer {

ApplicationScope::ApplicationScope(Backend& backend) {
    InstallBackend(&backend);
    ResetCursorState();
    Application = new TApplication(backend);
    Screen = new TScreen(backend);
}

ApplicationScope::~ApplicationScope() {
    // The application goes first, while Screen and the installed backend still exist for forms
    // being destroyed with it.
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
    InstallBackend(nullptr);
}

} // namespace glimmer
