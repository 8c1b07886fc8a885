/*
 * Sends mouse and keyboard input to a movie with a text field and judges the result by whether the
 * movie still plays. Start loads the movie, a click chooses where the keys go, and PlaysOn then
 * lets a second pass. The tests take a stopped movie as the sign that the field holds "hi".
 */
#include "FlashFixture.h"
#include "support/FieldMovie.h"

#include <string>

namespace {

// The fixture's control is 200 x 200 and shows the 100 x 50 stage doubled,
// from y = 50 to y = 150. The input field covers the stage's left half.
constexpr int kOnTheField[] = {40, 100};
// Halving gives stage x = 75, past the field's edge at 50, while the other point gives 20, inside
// it.
constexpr int kBesideTheField[] = {150, 100};

class FlashInputTest : public FlashTest {
  protected:
    void Start() {
        const std::filesystem::path path = Scratch() / "field.swf";
        ASSERT_TRUE(WriteFieldMovie(path));
        // Looping keeps the last frame from ending playback, which PlaysOn would mistake for the
        // effect of the input.
        flash->SetLoop(true);
        flash->SetMovie(path.string());
    }

    void Click(const int (&at)[2]) {
        flash->UserMouseMove(0, at[0], at[1]);
        flash->UserMouseDown(mbLeft, 0, at[0], at[1]);
        flash->UserMouseUp(mbLeft, 0, at[0], at[1]);
    }

    void Type(const std::string& text) {
        for (const char c : text) {
            // Letter keys carry the code of the capital, so 'h' goes out as key 'H' with the
            // character 'h' beside it.
            const WORD key = static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            flash->UserKeyDown(key, 0, static_cast<char32_t>(c));
            flash->UserKeyUp(key, 0);
        }
    }

    // Passes no character, so the key acts as a command and not as text.
    void Press(WORD key, TShiftState shift = 0) {
        flash->UserKeyDown(key, shift);
        flash->UserKeyUp(key, shift);
    }

    // Whether the movie still plays a second after the input.
    bool PlaysOn() {
        RunUntil(backend.Now() + 1000);
        return flash->Playing();
    }
};

TEST_F(FlashInputTest, TypingGoesToTheFieldClickedAndIntoItsVariable) {
    Start();
    Click(kOnTheField);
    Type("hi");
    EXPECT_FALSE(PlaysOn());
}

TEST_F(FlashInputTest, AClickBesideTheFieldGivesItNoKeys) {
    Start();
    Click(kBesideTheField);
    Type("hi");
    EXPECT_TRUE(PlaysOn());
}

TEST_F(FlashInputTest, EditingKeysWorkOnTheText) {
    Start();
    Click(kOnTheField);
    Type("hxi");
    // Left puts the caret between x and i, so Backspace removes the x and leaves "hi".
    Press(VK_LEFT);
    Press(VK_BACK);
    EXPECT_FALSE(PlaysOn());
}

TEST_F(FlashInputTest, CopyAndPasteUseTheSystemClipboard) {
    Start();
    backend.SetClipboardText("hi");
    Click(kOnTheField);
    Press('V', ssCtrl);
    EXPECT_FALSE(PlaysOn());

    // Selecting all first makes "hey" replace the pasted "hi" instead of following it.
    Press('A', ssCtrl);
    Type("hey");
    Press('A', ssCtrl);
    Press('C', ssCtrl);
    EXPECT_EQ(backend.ClipboardText(), "hey");
}

TEST_F(FlashInputTest, LosingTheFocusEndsTyping) {
    Start();
    Click(kOnTheField);
    flash->UserFocusChange(false);
    Type("hi");
    EXPECT_TRUE(PlaysOn());
}

} // namespace
