#pragma once

// TForm: a top-level window (or a child of a foreign window through CreateParams)
// with the creation, show and close protocol of the form library.
//
// Fields a form class adds are not zero-filled by the toolkit: value-initialise them.

#include "platform/WinControl.h"

#include <utility>

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

enum TBorderIconFlag : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };

enum TImeMode { imDisable, imClose, imOpen, imDontCare };

class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::Form; }

    // Runs OnCreate; called once right after the constructor (Application->CreateForm
    // and TForm::Create do this). An exception from OnCreate is shown, not raised.
    void AfterConstruction();

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TImeMode ImeMode() const { return imeMode_; }
    void SetImeMode(TImeMode mode);

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    void SetVisible(bool visible) override;
    // Close protocol: OnCloseQuery, then OnClose, then hide; the main form's close
    // ends the application instead of hiding.
    void Close();
    bool CloseQuery();

    // The window manager moved or resized the form.
    void UserSetBounds(int left, int top, int width, int height);
    // The close box, the system menu's Close or Alt+F4.
    void UserClose();

    void Dispatch(TMessage& message) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    // Creates a form of class F and runs its creation event: the way to make a form
    // that is not the application's main form.
    template <class F, class... Args> static F* Create(TComponent* owner, Args&&... args) {
        F* form = new F(owner, std::forward<Args>(args)...);
        form->AfterConstruction();
        return form;
    }

  protected:
    void CreateParams(TCreateParams& params) override;

  private:
    void PlaceOnScreen();
    glimmer::FrameMargins Frame() const;

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool keyPreview_ = false;
    TPosition position_ = poDesigned;
    TImeMode imeMode_ = imDontCare;
    bool created_ = false;
};
