// The dialog as designed: every control's place, caption and parent, the design
// states, the tab orders and the layering over Panel1. Labels keep their place
// and take the size of their text in the font at hand.

#include "ConfigFixture.h"
#include "platform/Label.h"

#include <vector>

namespace {

// Left and top count from the parent, not from the form. Width and height are not used for labels,
// and a null caption means that the caption is not compared.
struct ControlSpot {
    const char* name;
    const char* parent;
    int left, top, width, height;
    const char* caption;
};

// Since positions are relative, HighQuality_CheckBox lies 8 + 8 + 16 = 32 across and 256 + 176 +
// 16 = 448 down in the form. FileName_Edit belongs to the form itself although its top of 314
// falls within Panel1, which spans 256 to 537, so its numbers count from the form.
const ControlSpot kLayout[] = {
    {"Label1", "ConfigForm", 24, 544, 191, 12, NoticeText},
    {"Label2", "ConfigForm", 8, 560, 172, 16, "Glimmerbox 2006"},
    {"Ver_Label", "ConfigForm", 184, 560, 65, 16, nullptr},
    {"Panel1", "ConfigForm", 8, 256, 353, 281, ""},
    {"File_GroupBox", "Panel1", 8, 40, 337, 81, "Flash File(Single Play)"},
    {"Frame_Label", "File_GroupBox", 112, 48, 36, 12, "000000"},
    {"TotalFrame_Label", "File_GroupBox", 8, 48, 64, 12, "Total Frame:"},
    {"CurrentFrame_Label", "File_GroupBox", 8, 64, 76, 12, "Current Frame:"},
    {"Current_Label", "File_GroupBox", 112, 64, 36, 12, "000000"},
    {"Attribute_GroupBox", "Panel1", 8, 176, 177, 41, "Flash Option"},
    {"HighQuality_CheckBox", "Attribute_GroupBox", 16, 16, 97, 17, "High Quality"},
    {"Frame_TrackBar", "Panel1", 8, 8, 329, 25, ""},
    {"Timer_GroupBox", "Panel1", 8, 224, 177, 49, "Timer"},
    {"Label3", "Timer_GroupBox", 13, 19, 74, 12, "Title Time Out"},
    {"Timer_Edit", "Timer_GroupBox", 104, 16, 49, 20, nullptr},
    {"Timer_UpDown", "Timer_GroupBox", 153, 16, 16, 20, nullptr},
    {"Screen_GroupBox", "Panel1", 200, 176, 145, 97, "Screen Size"},
    {"Label4", "Screen_GroupBox", 9, 38, 28, 12, "Width"},
    {"Label5", "Screen_GroupBox", 8, 68, 33, 12, "Height"},
    {"Width_Edit", "Screen_GroupBox", 48, 32, 57, 20, nullptr},
    {"FullScreen_CheckBox", "Screen_GroupBox", 24, 16, 97, 17, "Full Screen"},
    {"Width_UpDown", "Screen_GroupBox", 105, 32, 16, 20, nullptr},
    {"Height_UpDown", "Screen_GroupBox", 105, 64, 16, 20, nullptr},
    {"Height_Edit", "Screen_GroupBox", 48, 64, 57, 20, nullptr},
    {"OK_Button", "ConfigForm", 280, 544, 73, 25, "OK"},
    {"FileName_Edit", "ConfigForm", 24, 314, 257, 20, nullptr},
    {"Browse_Button", "ConfigForm", 288, 312, 57, 25, "Browse"},
    {"PlayMode_GroupBox", "ConfigForm", 16, 384, 337, 41, "Play Mode"},
    {"Loop_RadioButton", "PlayMode_GroupBox", 16, 16, 97, 17, "Single Loop"},
    {"Random_RadioButton", "PlayMode_GroupBox", 240, 16, 89, 17, "Random Play"},
    {"Sequential_RadioButton", "PlayMode_GroupBox", 120, 16, 105, 17, "Sequential Play"},
    {"Play_Button", "ConfigForm", 216, 344, 57, 25, "Play"},
    {"Pause_Button", "ConfigForm", 288, 344, 57, 25, "Pause"},
    {"ShockwaveFlash1", "ConfigForm", 24, 8, 320, 240, nullptr},
};

// Looks through what the form owns, whatever the parent, so controls nested in group boxes are
// found as well. The result is null for an unknown name and also for a component that is no
// control, as the cast then fails; callers check it before use.
TControl* Named(TComponent& owner, const std::string& name) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        if (owner.Components(i)->Name() == name) {
            return dynamic_cast<TControl*>(owner.Components(i));
        }
    }
    return nullptr;
}

// Keeps the order of the list, so comparing the names checks the order too, and a failure prints
// names rather than addresses.
std::vector<std::string> NamesOf(const std::vector<TWinControl*>& controls) {
    std::vector<std::string> names;
    for (const TWinControl* control : controls) {
        names.push_back(control->Name());
    }
    return names;
}

// A stand-in for a missing movie, so the layout is seen as designed.
class ConfigLayoutTest : public ConfigFormTest {
  protected:
    // With the record as reset the movie's name is empty, and the dialog reports that in a message
    // box while it is being created. The answer therefore has to be ready before Open.
    TConfigForm& OpenIdle() {
        backend.AnswerMessageBox(IDOK);
        return Open();
    }
};

TEST_F(ConfigLayoutTest, EveryControlLiesWhereTheLayoutPutsIt) {
    TConfigForm& form = OpenIdle();
    for (const ControlSpot& spot : kLayout) {
        SCOPED_TRACE(spot.name);
        TControl* control = Named(form, spot.name);
        // These two are ASSERTs because the lines after them go through the pointers.
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), spot.parent);
        TSize size{spot.width, spot.height};
        // A label that sizes itself depends on the font at hand, so its expected size is measured
        // from its own caption instead of taken from the table.
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            EXPECT_TRUE(label->AutoSize());
            size = backend.TextExtent(label->Caption(), label->Font());
        }
        // Rect wants edges and not a size: OK_Button at 280, 544 with 73 x 25 ends at 353, 569.
        EXPECT_EQ(control->BoundsRect(),
                  Rect(spot.left, spot.top, spot.left + size.cx, spot.top + size.cy));
        if (spot.caption != nullptr) {
            EXPECT_EQ(control->Caption(), spot.caption);
        }
    }
}

TEST_F(ConfigLayoutTest, TheFormIsACentredSizeableSetupWindowInTheDialogFont) {
    // Set before the form exists, so that the centring below is worked out from this screen.
    backend.SetScreenSize(1280, 1024);
    TConfigForm& form = OpenIdle();
    EXPECT_EQ(form.Caption(), "Setup");
    EXPECT_EQ(form.Width(), 379);
    EXPECT_EQ(form.Height(), 617);
    EXPECT_EQ(form.BorderStyle(), bsSizeable);
    EXPECT_EQ(form.BorderIcons(), biSystemMenu | biMinimize | biMaximize);
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(form.Font().Name(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(form.Font().Charset(), SHIFTJIS_CHARSET);
    // By the Windows convention a negative height gives the height of the characters without the
    // leading above them, so -12 is a 12 pixel font.
    EXPECT_EQ(form.Font().Height(), -12);
    EXPECT_EQ(form.Font().Color(), clWindowText);
    // Label3 sits two parents deep and still has the form's font, while Label2 and Ver_Label have
    // a larger one of their own.
    EXPECT_EQ(form.Label3->Font(), form.Font());
    EXPECT_EQ(form.Label2->Font().Height(), -16);
    EXPECT_EQ(form.Label2->Font().Style(), TFontStyles{fsBold});
    EXPECT_EQ(form.Ver_Label->Font().Height(), -16);
    EXPECT_EQ(form.Ver_Label->Font().Style(), TFontStyles{0});

    // The position is read after Show. The halves are cut to whole numbers: 901 / 2 gives 450 and
    // 407 / 2 gives 203.
    form.Show();
    EXPECT_EQ(form.Left(), (1280 - 379) / 2);
    EXPECT_EQ(form.Top(), (1024 - 617) / 2);
}

TEST_F(ConfigLayoutTest, DesignStatesBeforeAnyMovieIsLoaded) {
    TConfigForm& form = OpenIdle();
    EXPECT_TRUE(form.HighQuality_CheckBox->Checked());
    EXPECT_FALSE(form.FullScreen_CheckBox->Checked());
    EXPECT_FALSE(form.Pause_Button->Enabled());
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_EQ(form.Timer1->Interval(), 100u);
    EXPECT_EQ(form.Frame_TrackBar->Min(), 0);
    // The 10 belongs to the design; loading a movie replaces it with that movie's frame count.
    EXPECT_EQ(form.Frame_TrackBar->Max(), 10);
    EXPECT_EQ(form.Frame_TrackBar->Position(), 0);
    EXPECT_EQ(form.Frame_TrackBar->Frequency(), 1);
    EXPECT_EQ(form.Frame_TrackBar->Orientation(), trHorizontal);
    EXPECT_EQ(form.Frame_TrackBar->TickMarks(), tmBottomRight);
    EXPECT_EQ(form.Frame_TrackBar->TickStyle(), tsNone);
    EXPECT_EQ(form.OpenDialog1->DefaultExt(), "*.swf");
    EXPECT_EQ(form.OpenDialog1->Filter(), "FlashMovieFile(*.swf)|*.swf|ALL(*.*)|*.*");
    // Default would let Enter press the button and Cancel would let Escape press it, so neither
    // key ends the dialog by way of OK.
    EXPECT_FALSE(form.OK_Button->Default() || form.OK_Button->Cancel());

    struct Range {
        TUpDown* upDown;
        TEdit* associate;
        int max;
    };
    // The limits bound what the arrows can reach. With Wrap off, a step past an end stays there
    // instead of jumping to the other one.
    for (const Range& range : {Range{form.Timer_UpDown, form.Timer_Edit, 1000},
                               Range{form.Width_UpDown, form.Width_Edit, 4000},
                               Range{form.Height_UpDown, form.Height_Edit, 3000}}) {
        SCOPED_TRACE(range.upDown->Name());
        EXPECT_EQ(range.upDown->Associate(), range.associate);
        EXPECT_EQ(range.upDown->Min(), 0);
        EXPECT_EQ(range.upDown->Max(), range.max);
        EXPECT_FALSE(range.upDown->Wrap());
    }

    TShockwaveFlash& movie = *form.ShockwaveFlash1;
    // The control does not start a movie by itself as designed, so the playing seen after a
    // successful load is the dialog's doing.
    EXPECT_FALSE(movie.Loop());
    EXPECT_FALSE(movie.AutoStart());
    EXPECT_TRUE(movie.Menu());
    EXPECT_EQ(movie.Scale(), "ShowAll");
    EXPECT_EQ(movie.WMode(), "Window");
    EXPECT_EQ(movie.BackgroundColor(), ShockwaveFlashObjects::BackgroundFromMovie);
}

TEST_F(ConfigLayoutTest, TabOrdersFollowTheLayout) {
    TConfigForm& form = OpenIdle();
    using Names = std::vector<std::string>;
    // A container lists its own children only, so what lies inside Panel1 shows up in the lists
    // below and not here. Labels are missing because they are no window controls and cannot take
    // the focus.
    EXPECT_EQ(NamesOf(form.TabList()),
              (Names{"OK_Button", "FileName_Edit", "Browse_Button", "PlayMode_GroupBox",
                     "Play_Button", "Pause_Button", "Panel1", "ShockwaveFlash1"}));
    EXPECT_EQ(NamesOf(form.Panel1->TabList()),
              (Names{"File_GroupBox", "Attribute_GroupBox", "Frame_TrackBar", "Timer_GroupBox",
                     "Screen_GroupBox"}));
    EXPECT_EQ(NamesOf(form.Timer_GroupBox->TabList()), (Names{"Timer_Edit", "Timer_UpDown"}));
    EXPECT_EQ(NamesOf(form.Screen_GroupBox->TabList()),
              (Names{"Width_Edit", "FullScreen_CheckBox", "Width_UpDown", "Height_UpDown",
                     "Height_Edit"}));
    // Tab order is not the order on screen: Random_RadioButton comes second although it lies at
    // 240, to the right of Sequential_RadioButton at 120.
    EXPECT_EQ(NamesOf(form.PlayMode_GroupBox->TabList()),
              (Names{"Loop_RadioButton", "Random_RadioButton", "Sequential_RadioButton"}));
}

TEST_F(ConfigLayoutTest, TheFileRowPlayButtonsAndPlayModeLieAbovePanel1) {
    TConfigForm& form = OpenIdle();
    // The index among the form's controls serves as the layer, a higher one lying further in
    // front. Only direct children are found; for others the result is -1.
    auto layer = [&](const TControl* control) {
        for (int i = 0; i < form.ControlCount(); ++i) {
            if (form.Controls(i) == control) {
                return i;
            }
        }
        return -1;
    };
    const int panel = layer(form.Panel1);
    // Were the panel not found, its -1 would lie below any control that is found and the
    // comparisons would prove nothing.
    ASSERT_GE(panel, 0);
    // The casts give the list one element type, which the loop needs to deduce it from three
    // different classes.
    for (const TControl* above :
         {static_cast<TControl*>(form.FileName_Edit), static_cast<TControl*>(form.Browse_Button),
          static_cast<TControl*>(form.Play_Button), static_cast<TControl*>(form.Pause_Button),
          static_cast<TControl*>(form.PlayMode_GroupBox)}) {
        EXPECT_GT(layer(above), panel) << above->Name();
    }
}

TEST_F(ConfigLayoutTest, TheNoticeIsOneLineThatFitsItsLabel) {
    TConfigForm& form = OpenIdle();
    const std::string notice = form.Label1->Caption();
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(notice.find_first_of("gjpqy"), std::string::npos) << "no descender to cut off";
    EXPECT_FALSE(notice.empty());
    const TSize extent = backend.TextExtent(notice, form.Label1->Font());
    // 191 and 12 are the width and height that the layout table gives Label1; change them
    // together.
    EXPECT_LE(extent.cx, 191);
    EXPECT_LE(extent.cy, 12);
}

} // namespace
