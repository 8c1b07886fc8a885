#pragma once

// TApplication (global Application) and TScreen (global Screen).

#include "platform/Backend.h"
#include "platform/Component.h"
#include "platform/Exceptions.h"

#include <functional>
#include <memory>
#include <string>

class TForm;

class TApplication : public TComponent {
  public:
    explicit TApplication(glimmer::Backend& backend);
    ~TApplication() override;

    void Initialize();
    bool Initialized() const { return initialized_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    HWND Handle() { return backend_.ApplicationHandle(); }
    // The full path of the running program.
    std::string ExeName() const;
    TForm* MainForm() const { return mainForm_; }
    bool Terminated() const { return terminated_; }

    // Creates a form owned by the application and runs its creation event; the first
    // form so created becomes the main form. `reference` is set before OnCreate runs.
    template <class F> void CreateForm(F*& reference) {
        F* form = new F(this);
        reference = form;
        AdoptForm(form);
    }

    // Shows the main form and handles messages until it closes; returns at once without one.
    void Run();
    void Terminate();
    void ProcessMessages();

    // The standard display of an error: a message box with the error's text, the
    // title as caption and the error icon.
    void ShowException(const Exception& error);
    // The loop's handling of an error that escaped a handler.
    void HandleException(const Exception& error);
    int MessageBox(const std::string& text, const std::string& caption, UINT flags);

    // Replaces the standard display when set.
    std::function<void(TObject* sender, const Exception& error)> OnException;

    glimmer::Backend& Backend() const { return backend_; }

    // For TForm: a closed form asked to be freed is deleted from the loop, after the
    // handler that closed it has returned; a destroyed form stops being the main form.
    void ReleaseForm(TForm* form);
    void FormDestroyed(TForm* form);

  private:
    void AdoptForm(TForm* form);

    glimmer::Backend& backend_;
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool initialized_ = false;
    bool terminated_ = false;
};

class TScreen : public TComponent {
  public:
    explicit TScreen(glimmer::Backend& backend);

    int Width() const;
    int Height() const;

  private:
    glimmer::Backend& backend_;
};

extern TApplication* Application;
extern TScreen* Screen;

namespace glimmer {

// Creates Application and Screen over a backend for the lifetime of the scope and
// installs the backend; the program's main and each test hold one.
class ApplicationScope {
  public:
    explicit ApplicationScope(Backend& backend);
    ~ApplicationScope();
    ApplicationScope(const ApplicationScope&) = delete;
    ApplicationScope& operator=(const ApplicationScope&) = delete;
};

} // namespace glimmer
