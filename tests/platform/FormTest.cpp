/*
 * Checks how forms and their child controls behave as windows: styles and parents on creation,
 * placement and client size, messages, keyboard and mouse input, visibility and fonts. Input
 * enters through the User methods or DeliverMessage, and results are read from handlers, from the
 * form or from the peer that the backend keeps for each control. A peer exists only after a handle
 * has been created, so tests call Handle, HandleNeeded or Show before they look at it.
 */
#include "platform/Form.h"

#include "HeadlessFixture.h"
#include "platform/Edit.h"
#include "platform/Panel.h"
#include "platform/WinApi.h"

#include <string>
#include <vector>

namespace {

// A form that becomes a child of a foreign window, as a preview inside another program.
class TEmbeddedForm : public TForm {
  public:
    // The host is only stored here. It is used when the window is created and CreateParams asks
    // for it.
    TEmbeddedForm(TComponent* owner, HWND host) : TForm(owner), host_(host) {
        SetBorderStyle(bsNone);
    }

  protected:
    void CreateParams(TCreateParams& params) override {
        // The base fills in the ordinary values first, and the changes below are then made on top
        // of them.
        TForm::CreateParams(params);
        params.WndParent = host_;
        // WS_POPUP has to go because Windows doesn't allow it together with WS_CHILD.
        params.Style = (params.Style & ~WS_POPUP) | WS_CHILD;
    }

  private:
    HWND host_;
};

// A form that answers one system command itself and swallows hot keys.
class TFilteringForm : public TForm {
  public:
    using TForm::TForm;
    // The screen saver command is answered with 1 and hot keys are dropped without touching
    // Result. Everything else must reach the base class, or the form would lose its normal
    // handling, such as closing on SC_CLOSE.
    void Dispatch(TMessage& message) override {
        if (message.Msg == WM_SYSCOMMAND && message.WParam == SC_SCREENSAVE) {
            message.Result = 1;
            return;
        }
        if (message.Msg == WM_HOTKEY) {
            return;
        }
        TForm::Dispatch(message);
    }
};

TEST_F(HeadlessTest, KeyPreviewLetsTheFormSeeKeysFirst) {
    auto* form = TForm::Create<TForm>(Application);
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    std::vector<std::string> order;
    form->OnKeyDown = [&](TObject* sender, WORD& key, TShiftState) {
        EXPECT_EQ(sender, form);
        order.push_back("form");
        if (key == VK_ESCAPE) {
            // The key is passed by reference, and setting it to 0 keeps it from the focused
            // control.
            key = 0;
        }
    };
    edit->OnKeyDown = [&](TObject*, WORD&, TShiftState) { order.push_back("edit"); };

    edit->UserKeyDown('A', 0);
    EXPECT_EQ(order, std::vector<std::string>{"edit"}) << "without KeyPreview";

    order.clear();
    form->SetKeyPreview(true);
    edit->UserKeyDown('A', 0);
    // The first key adds "form" and "edit", but Escape adds only "form" because the form zeroes
    // it.
    edit->UserKeyDown(VK_ESCAPE, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"form", "edit", "form"}))
        << "a key the form zeroes goes no further";
}

TEST_F(HeadlessTest, AltF4ClosesTheForm) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    int closes = 0;
    form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    form->UserKeyDown(VK_F4, 0);
    EXPECT_EQ(closes, 0);
    // F4 closes only together with Alt. The form came from CreateForm and is the main form, so
    // closing it also terminates the application.
    form->UserKeyDown(VK_F4, ssAlt);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(HeadlessTest, CreateParamsParentReachesTheBackend) {
    // Registers the foreign window, 152 x 112 in size, before a form names it as its parent.
    backend.AddForeignWindow(0x4C00001, Rect(10, 20, 162, 132));
    auto* form = TForm::Create<TEmbeddedForm>(Application, HWND{0x4C00001});
    const HWND handle = form->Handle();
    const auto* peer = backend.PeerOf(*form);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->handle, handle);
    EXPECT_EQ(peer->kind, glimmer::ControlKind::Form);
    EXPECT_EQ(peer->params.WndParent, 0x4C00001u);
    EXPECT_NE(peer->params.Style & WS_CHILD, 0u);
    EXPECT_EQ(peer->params.Style & WS_POPUP, 0u);
}

TEST_F(HeadlessTest, TopLevelFormStylesFollowTheBorder) {
    auto* plain = TForm::Create<TForm>(Application);
    plain->SetBorderStyle(bsNone);
    plain->HandleNeeded();
    auto* framed = TForm::Create<TForm>(Application);
    framed->HandleNeeded();
    // Masks out three bits and expects only WS_POPUP to be set, so a caption or child style would
    // fail as well.
    EXPECT_EQ(backend.PeerOf(*plain)->params.Style & (WS_POPUP | WS_CHILD | WS_CAPTION), WS_POPUP);
    EXPECT_EQ(backend.PeerOf(*plain)->params.WndParent, 0u);
    const DWORD framedStyle = backend.PeerOf(*framed)->params.Style;
    EXPECT_EQ(framedStyle & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU),
              WS_CAPTION | WS_THICKFRAME | WS_SYSMENU);
}

TEST_F(HeadlessTest, ChildPeersFollowTheirParentInZOrder) {
    auto* form = TForm::Create<TForm>(Application);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* below = new TEdit(form);
    below->SetParent(panel);
    auto* above = new TEdit(form);
    above->SetParent(panel);
    // Asks for one handle only. The form, the panel and the sibling below must get their peers
    // along with it.
    above->HandleNeeded();
    ASSERT_NE(backend.PeerOf(*form), nullptr) << "a child's handle creates its parents";
    EXPECT_EQ(backend.PeerOf(*below)->params.WndParent, panel->Handle());
    // Reads a smaller handle as created earlier, so siblings are created from the bottom up.
    EXPECT_LT(backend.PeerOf(*below)->handle, backend.PeerOf(*above)->handle);
    EXPECT_EQ(panel->Controls(1), above) << "later declared lies above";
    // Moving this control to the front of the tab order pushes the other one from 0 to 1.
    above->SetTabOrder(0);
    EXPECT_EQ(panel->TabList().front(), above);
    EXPECT_EQ(below->TabOrder(), 1);
}

TEST_F(HeadlessTest, ScreenCenterPlacesTheFormWhenShown) {
    backend.SetScreenSize(1280, 1024);
    auto* form = TForm::Create<TForm>(Application);
    form->SetBounds(206, 122, 379, 617);
    // Doesn't move the form until Show, which then replaces the 206 and 122 set above.
    form->SetPosition(poScreenCenter);
    form->Show();
    // Works out to 901 / 2 = 450, and the top to 407 / 2 = 203. Integer division drops the half.
    EXPECT_EQ(form->Left(), (1280 - 379) / 2);
    EXPECT_EQ(form->Top(), (1024 - 617) / 2);
    EXPECT_EQ(form->Width(), 379);
}

TEST_F(HeadlessTest, ClientSizeExcludesTheFrame) {
    auto* form = TForm::Create<TForm>(Application);
    form->SetBounds(0, 0, 300, 200);
    const auto frame = backend.FormFrame(*form);
    EXPECT_EQ(form->ClientWidth(), 300 - frame.left - frame.right);
    EXPECT_EQ(form->ClientHeight(), 200 - frame.top - frame.bottom);
    // Without a border there is no frame, so client and outer size are equal, and a client height
    // of 50 gives a form height of 50.
    form->SetBorderStyle(bsNone);
    EXPECT_EQ(form->ClientWidth(), 300);
    form->SetClientHeight(50);
    EXPECT_EQ(form->Height(), 50);
}

TEST_F(HeadlessTest, DispatchOverrideFiltersMessages) {
    TFilteringForm* form = nullptr;
    Application->CreateForm(form);
    TMessage screenSave{WM_SYSCOMMAND, SC_SCREENSAVE, 0, 0};
    form->DeliverMessage(screenSave);
    EXPECT_EQ(screenSave.Result, 1);
    // Starts with a Result of 77, so any write to it would show.
    TMessage hotKey{WM_HOTKEY, 1, 0, 77};
    form->DeliverMessage(hotKey);
    EXPECT_EQ(hotKey.Result, 77) << "swallowed with its result untouched";
    EXPECT_FALSE(Application->Terminated());
    TMessage close{WM_SYSCOMMAND, SC_CLOSE, 0, 0};
    form->DeliverMessage(close);
    EXPECT_TRUE(Application->Terminated()) << "other commands take the ordinary path";
}

TEST_F(HeadlessTest, MouseEventsCarryClientCoordinates) {
    auto* form = TForm::Create<TForm>(Application);
    std::vector<std::string> events;
    form->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int x, int y) {
        events.push_back("down" + std::to_string(button) + ":" + std::to_string(x) + "," +
                         std::to_string(y));
    };
    form->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        events.push_back("move:" + std::to_string(x) + "," + std::to_string(y));
    };
    // The negative y is passed to the handler unchanged, not clipped to the client area.
    form->UserMouseMove(0, 31, -4);
    form->UserMouseDown(mbRight, 0, 5, 6);
    // The button is written as its number, so mbRight appears as 1.
    EXPECT_EQ(events, (std::vector<std::string>{"move:31,-4", "down1:5,6"}));
}

TEST_F(HeadlessTest, PanelClickNeedsReleaseInside) {
    auto* form = TForm::Create<TForm>(Application);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    int clicks = 0;
    panel->OnClick = [&](TObject*) { ++clicks; };
    panel->UserMouseDown(mbLeft, 0, 10, 10);
    panel->UserMouseUp(mbLeft, 0, 10, 10);
    // Of the three press and release pairs only the first counts. This one is released at x = 500,
    // outside the panel, and the next uses the right button.
    panel->UserMouseDown(mbLeft, 0, 10, 10);
    panel->UserMouseUp(mbLeft, 0, 500, 10);
    panel->UserMouseDown(mbRight, 0, 10, 10);
    panel->UserMouseUp(mbRight, 0, 10, 10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HeadlessTest, ShowingTheFormMirrorsVisibility) {
    auto* form = TForm::Create<TForm>(Application);
    EXPECT_FALSE(form->Visible());
    form->Show();
    ASSERT_NE(backend.PeerOf(*form), nullptr);
    EXPECT_EQ(backend.PeerOf(*form)->updates.at(glimmer::PeerProperty::Visible), 1);
    // ShowWindow returns whether the window was visible before, hence true. Hiding it this way
    // must also update the form's own Visible.
    EXPECT_TRUE(ShowWindow(form->Handle(), SW_HIDE));
    EXPECT_FALSE(form->Visible());
}

TEST_F(HeadlessTest, ChildrenTakeTheFormFontUntilTheyGetTheirOwn) {
    auto* form = TForm::Create<TForm>(Application);
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    form->Font().SetHeight(-16);
    EXPECT_EQ(edit->Font().Height(), -16);
    // Changing its own font cuts the edit off from the form's. It keeps the inherited height of
    // -16, and the later change to -12 no longer reaches it.
    edit->Font().SetStyle(fsBold);
    form->Font().SetHeight(-12);
    EXPECT_EQ(edit->Font().Height(), -16);
    EXPECT_FALSE(edit->ParentFont());
}

} // namespace
