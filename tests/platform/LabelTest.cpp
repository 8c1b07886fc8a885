// Labels size themselves to their text. The headless backend measures every
// character as a cell half as wide as the font is high (6 x 12 for height -12).

#include "platform/Label.h"

#include "HeadlessFixture.h"
#include "platform/Form.h"

#include <string>

namespace {

// Holds the form that the labels sit on, both as their owner and as the parent whose font they
// inherit.
class LabelTest : public HeadlessTest {
  protected:
    // A label designed at 100..180 x 40..57, then captioned "Width" (5 cells).
    TLabel* Designed(bool autoSize, TAlignment alignment) {
        auto* label = new TLabel(form);
        label->SetParent(form);
        label->SetAutoSize(autoSize);
        label->SetAlignment(alignment);
        // The bounds come before the caption because the caption's resize works from these edges.
        // "Width" needs 5 x 6 = 30 by 12, so a left-justified label ends at 100..130 and a
        // right-justified one at 150..180.
        label->SetBounds(100, 40, 80, 17);
        label->SetCaption("Width");
        return label;
    }

    // The base class's backend and application are built before this initialiser runs, which is
    // what makes Application usable here.
    TForm* form = TForm::Create<TForm>(Application);
};

struct SizeCase {
    const char* name;
    bool autoSize;
    TAlignment alignment;
    TRect expected;
};

TEST_F(LabelTest, CaptionSizesTheLabelAroundItsAnchor) {
    const SizeCase cases[] = {
        {"auto size on by default, left edge stays", true, taLeftJustify, Rect(100, 40, 130, 52)},
        {"right justified keeps the right edge", true, taRightJustify, Rect(150, 40, 180, 52)},
        {"centred keeps the centre", true, taCenter, Rect(125, 40, 155, 52)},
        {"auto size off keeps the designed size", false, taLeftJustify, Rect(100, 40, 180, 57)},
    };
    // Each case gets a fresh label, so no size carries over. The centred one keeps its middle at
    // 140: 140 - 15 = 125 and 140 + 15 = 155.
    for (const SizeCase& c : cases) {
        EXPECT_EQ(Designed(c.autoSize, c.alignment)->BoundsRect(), c.expected) << c.name;
    }
    EXPECT_TRUE(TLabel(nullptr).AutoSize());
}

TEST_F(LabelTest, FontChangesResizeOwnOrInherited) {
    TLabel* label = Designed(true, taLeftJustify);
    label->Font().SetHeight(-16);
    EXPECT_EQ(label->BoundsRect(), Rect(100, 40, 140, 56)) << "own font, 8 x 16 cells";
    // Made while the form's font is still 12 high, so its growth to 5 x 10 = 50 wide can come only
    // from the form's change.
    TLabel* inheriting = Designed(true, taLeftJustify);
    form->Font().SetHeight(-20);
    EXPECT_EQ(inheriting->BoundsRect(), Rect(100, 40, 150, 60)) << "the form's font flows down";
    EXPECT_EQ(label->BoundsRect(), Rect(100, 40, 140, 56)) << "an own font stays";
}

TEST_F(LabelTest, TurningAutoSizeOnFitsTheText) {
    TLabel* label = Designed(false, taRightJustify);
    // The caption isn't touched again: the switch alone must refit the label, keeping the right
    // edge at 180.
    label->SetAutoSize(true);
    EXPECT_EQ(label->BoundsRect(), Rect(150, 40, 180, 52));
}

TEST_F(LabelTest, ShownTextIsMeasuredAndAnEmptyLabelKeepsOneLine) {
    TLabel* label = Designed(true, taLeftJustify);
    // The raw caption has 13 characters and would measure 78; the 11 that are shown give 66.
    label->SetCaption("Save && &Quit");
    EXPECT_EQ(label->Width(), 6 * 11) << "\"Save & Quit\"";
    label->SetCaption("");
    EXPECT_EQ(label->BoundsRect(), Rect(100, 40, 106, 52)) << "as wide as a space";
}

TEST_F(LabelTest, SizeSetAfterTheCaptionGivesWayWhenTheWindowIsMade) {
    TLabel* label = Designed(true, taLeftJustify);
    // Explicit bounds stand for now, even with auto size on, until the window is created.
    label->SetBounds(100, 40, 80, 17);
    form->Show();
    EXPECT_EQ(label->BoundsRect(), Rect(100, 40, 130, 52));
    const glimmer::headless::PeerRecord* peer = backend.PeerOf(*label);
    ASSERT_NE(peer, nullptr);
    // The fit has to happen before the peer is created; otherwise its parameters would still hold
    // 80 x 17.
    EXPECT_EQ(peer->params.Width, 30) << "the peer is made at the text's size";
    EXPECT_EQ(peer->params.Height, 12);
}

TEST(LabelShownText, DropsSingleAmpersandsAndHalvesDoubleOnes) {
    EXPECT_EQ(LabelShownText("&File"), "File");
    EXPECT_EQ(LabelShownText("A && B"), "A & B");
    // A lone ampersand at the end has no character to mark, so it stays in the text.
    EXPECT_EQ(LabelShownText("end&"), "end&");
    EXPECT_EQ(LabelShownText(""), "");
}

} // namespace
