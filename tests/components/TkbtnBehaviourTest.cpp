/*
 * Drives a 60 x 30 button through mouse events, picture assignment and component registration, and
 * reads the outcome from painted pixels, handler calls and the backend's invalidation counts. The
 * fixture builds a fresh backend, form and button for each test, so state carries over only within
 * one test body. Tests that count repaints call HandleNeeded on the form first and then look up
 * the button's peer in the backend.
 */
#include "TkbtnFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/Exceptions.h"

#include <string>
#include <vector>

namespace {

// One mouse event in the button's own coordinates; press == false means a release.
struct MouseStep {
    bool press;
    TMouseButton button;
    int x;
    int y;
};

// lowered is the look expected after the last step, while clicks counts the OnClick calls over all
// the steps.
struct PressCase {
    const char* name;
    std::vector<MouseStep> steps;
    bool lowered;
    int clicks;
};

TEST_F(TkbtnTest, OnlyTheLeftButtonSinksTheBevelUntilItsRelease) {
    const PressCase cases[] = {
        {"left press", {{true, mbLeft, 5, 5}}, true, 0},
        {"left press and release", {{true, mbLeft, 5, 5}, {false, mbLeft, 5, 5}}, false, 1},
        {"left release outside", {{true, mbLeft, 5, 5}, {false, mbLeft, 500, -20}}, false, 0},
        {"right press", {{true, mbRight, 5, 5}}, false, 0},
        {"middle press", {{true, mbMiddle, 5, 5}}, false, 0},
        {"right release keeps a left press",
         {{true, mbLeft, 5, 5}, {true, mbRight, 5, 5}, {false, mbRight, 5, 5}},
         true,
         0},
        {"middle release keeps a left press",
         {{true, mbLeft, 5, 5}, {true, mbMiddle, 5, 5}, {false, mbMiddle, 5, 5}},
         true,
         0},
    };
    GiveFourColourPicture();
    for (const PressCase& c : cases) {
        int clicks = 0;
        // The handler refers to this pass's counter, so each case installs its own before any step
        // runs.
        button->OnClick = [&](TObject*) { ++clicks; };
        for (const MouseStep& step : c.steps) {
            if (step.press) {
                button->UserMouseDown(step.button, 0, step.x, step.y);
            } else {
                button->UserMouseUp(step.button, 0, step.x, step.y);
            }
        }
        // With and without a picture the pressed look is the outer bevel.
        const TColor topLeft = c.lowered ? clBtnShadow : clBtnHighlight;
        // A lowered bevel is the raised one with its two colours swapped: after "left press" pixel
        // (0, 0) is clBtnShadow and (59, 29) is clBtnHighlight.
        const TColor bottomRight = c.lowered ? clBtnHighlight : clBtnShadow;
        for (bool withPicture : {true, false}) {
            TPicture picture;
            if (withPicture) {
                picture.SetGraphic(std::make_unique<TBitmap>(1, 1, kGreen));
            }
            // In the second pass the picture holds no graphic, which takes the button's picture
            // away again. The local picture dies with the pass, so the button has to keep a copy.
            button->SetPictureImg(&picture);
            const auto image = backend.Paint(*button);
            EXPECT_EQ(image.At(0, 0), ColorToArgb(topLeft)) << c.name << withPicture;
            EXPECT_EQ(image.At(59, 29), ColorToArgb(bottomRight)) << c.name << withPicture;
        }
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // A case such as "left press" ends with the button down. The point (-1, -1) lies outside
        // the control, so this release raises the bevel without a click.
        button->UserMouseUp(mbLeft, 0, -1, -1); // back to rest for the next case
    }
}

TEST_F(TkbtnTest, MouseEventsStillReachTheHandlers) {
    std::vector<std::string> events;
    button->OnMouseDown = [&](TObject* sender, TMouseButton b, TShiftState, int x, int y) {
        EXPECT_EQ(sender, button);
        events.push_back("down" + std::to_string(b) + ":" + std::to_string(x) + "," +
                         std::to_string(y));
    };
    // The sender was checked in the press handler; here only the order and the coordinates count.
    button->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        events.push_back("up" + std::to_string(b) + ":" + std::to_string(x) + "," +
                         std::to_string(y));
    };
    button->OnClick = [&](TObject*) { events.push_back("click"); };
    button->UserMouseDown(mbLeft, 0, 3, 4);
    button->UserMouseUp(mbLeft, 0, 3, 4);
    button->UserMouseDown(mbRight, 0, 7, 8);
    button->UserMouseUp(mbRight, 0, 7, 8);
    // The click comes after the release handler, and the right button gives press and release but
    // no click.
    EXPECT_EQ(events,
              (std::vector<std::string>{"down0:3,4", "up0:3,4", "click", "down1:7,8", "up1:7,8"}));
}

TEST_F(TkbtnTest, PressingRepaintsOnceAndOtherButtonsDoNot) {
    form->HandleNeeded();
    // Reads the counter anew at each call, so the same lambda serves before and after an event.
    const auto invalidations = [&] { return backend.PeerOf(*button)->invalidations; };
    // Setting up the button may already have invalidated it, so the test compares differences from
    // this value, not absolute counts.
    const int atRest = invalidations();
    button->UserMouseDown(mbRight, 0, 5, 5);
    button->UserMouseUp(mbRight, 0, 5, 5);
    EXPECT_EQ(invalidations(), atRest);
    button->UserMouseDown(mbLeft, 0, 5, 5);
    EXPECT_EQ(invalidations(), atRest + 1);
    button->UserMouseUp(mbLeft, 0, 5, 5);
    // One repaint for sinking and one for rising makes two since atRest.
    EXPECT_EQ(invalidations(), atRest + 2);
}

TEST_F(TkbtnTest, AssigningAPictureRepaintsLoadingIntoItDoesNot) {
    form->HandleNeeded();
    const auto invalidations = [&] { return backend.PeerOf(*button)->invalidations; };
    const int before = invalidations();
    // This changes the graphic inside the button's own picture without passing through
    // SetPictureImg, so the count stays as it was.
    button->PictureImg()->SetGraphic(std::make_unique<TBitmap>(1, 1, kBlue));
    EXPECT_EQ(invalidations(), before);
    EXPECT_EQ(backend.Paint(*button).At(5, 5), kBlue) << "the next paint shows it all the same";
    TPicture picture;
    picture.SetGraphic(std::make_unique<TBitmap>(1, 1, kGreen));
    button->SetPictureImg(&picture);
    EXPECT_EQ(invalidations(), before + 1);
    EXPECT_EQ(backend.Paint(*button).At(5, 5), kGreen);
}

TEST_F(TkbtnTest, AssigningCopiesThePicture) {
    TPicture picture;
    picture.SetGraphic(std::make_unique<TBitmap>(1, 1, kGreen));
    button->Set_Picture(&picture);
    // Recolours the source after the assignment. If the button shared the graphic, the paint below
    // would show red.
    picture.Bitmap()->SetPixel(0, 0, kRed);
    EXPECT_NE(button->PictureImg()->Graphic(), picture.Graphic());
    EXPECT_EQ(backend.Paint(*button).At(5, 5), kGreen);
    button->Set_Picture(nullptr);
    EXPECT_EQ(button->PictureImg()->Graphic(), nullptr) << "null empties the picture";
}

TEST_F(TkbtnTest, ABadPictureFileKeepsThePictureShown) {
    GiveFourColourPicture();
    // Comparing this pointer later shows that a failed load leaves the very same graphic object in
    // place, not an equal copy.
    const TGraphic* shown = button->PictureImg()->Graphic();
    EXPECT_THROW(button->PictureImg()->LoadFromFile("/nonexistent/face.bmp"), EInvalidGraphic);
    EXPECT_THROW(button->PictureImg()->LoadFromFile("face.png"), EInvalidGraphic);
    EXPECT_EQ(button->PictureImg()->Graphic(), shown);
    EXPECT_EQ(backend.Paint(*button).At(1, 1), kRed);
}

TEST_F(TkbtnTest, RegisterOffersTheButtonOnTheSamplesPage) {
    // The entry is searched for by class name, so other registered components and their order do
    // not matter.
    Register();
    const TRegisteredComponent* entry = nullptr;
    for (const TRegisteredComponent& registered : RegisteredComponents()) {
        if (registered.className == "TTkBtn") {
            entry = &registered;
        }
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->page, "Samples");
    // Created without an owner, the component belongs to this unique_ptr alone.
    std::unique_ptr<TComponent> made(entry->create(nullptr));
    const auto* made_button = dynamic_cast<TTkBtn*>(made.get());
    ASSERT_NE(made_button, nullptr);
    EXPECT_EQ(made_button->Width(), 75);
}

} // namespace
