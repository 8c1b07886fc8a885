// A control's font colour is its text colour while enabled; disabled, the text
// turns the style's grey, as a disabled native control shows it.

#include "QtTestSupport.h"
#include "platform/Button.h"
#include "platform/CheckControls.h"
#include "platform/Edit.h"
#include "platform/Label.h"

#include <QApplication>

namespace glimmer::qt::test {
namespace {

// Gives each control a visible form as owner and parent, so its widget's palette can be read.
class DisabledLookTest : public OffscreenTest {
  protected:
    void SetUp() override {
        Application->CreateForm(form);
        form->SetBounds(10, 20, 300, 200);
        form->Show();
    }

    // Returns the common base class so that one table can hold four control types. They all lie on
    // the same spot, which does no harm because only palettes are compared, not pixels.
    template <class C> TControl* Place() {
        auto* control = new C(form);
        control->SetParent(form);
        control->SetBounds(8, 8, 80, 20);
        control->SetCaption("Pause");
        return control;
    }

    TForm* form = nullptr;
};

TEST_F(DisabledLookTest, DisabledTextIsTheStylesGreyNotTheFontColour) {
    const struct {
        const char* name;
        TControl* control;
        // The palette entry looked up for this control's text; it differs between buttons, labels
        // and edits.
        QPalette::ColorRole role;
    } cases[] = {
        {"button", Place<TButton>(), QPalette::ButtonText},
        {"check box", Place<TCheckBox>(), QPalette::WindowText},
        {"label", Place<TLabel>(), QPalette::WindowText},
        {"edit", Place<TEdit>(), QPalette::Text},
    };
    const QColor styleGrey =
        QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An explicit font colour is what could wrongly carry over into the disabled state.
        c.control->Font().SetColor(clWindowText);
        c.control->SetEnabled(false);
        QWidget* widget = backend.PeerWidget(*c.control);
        ASSERT_NE(widget, nullptr);
        // A palette keeps separate colours for its active and disabled groups, so both can be read
        // from a widget that is already disabled.
        EXPECT_EQ(widget->palette().color(QPalette::Active, c.role), QColor(Qt::black));
        EXPECT_NE(widget->palette().color(QPalette::Disabled, c.role), QColor(Qt::black));
        EXPECT_EQ(widget->palette().color(QPalette::Disabled, c.role),
                  QApplication::palette().color(QPalette::Disabled, c.role));
    }
    // If the style's own disabled colour were black, grey and font colour could not be told apart.
    EXPECT_NE(styleGrey, QColor(Qt::black));
}

} // namespace
} // namespace glimmer::qt::test
