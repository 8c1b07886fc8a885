/*
 * Checks the control's stored settings through their setters and getters, with no movie loaded at
 * any point. Each test gets a fresh control from the fixture, so the values a test does not set
 * are those of a new control. Refused values must throw EOleError and leave the old setting in
 * place.
 */
#include "FlashFixture.h"
#include "platform/Exceptions.h"

namespace {

TEST_F(FlashTest, NewControlHasTheStoredDesignState) {
    EXPECT_FALSE(flash->Loop());
    EXPECT_EQ(flash->Quality(), 1);
    EXPECT_EQ(flash->Quality2(), "High");
    EXPECT_EQ(flash->WMode(), "Window");
    EXPECT_EQ(flash->Scale(), "ShowAll");
    EXPECT_EQ(flash->BackgroundColor(), -1);
    EXPECT_EQ(flash->Movie(), "");
    EXPECT_EQ(flash->ReadyState(), 0);
}

TEST_F(FlashTest, DesignFlagsAreKept) {
    flash->SetAutoStart(false);
    flash->SetMenu(true);
    flash->SetScale("ExactFit");
    flash->SetWMode("Opaque");
    flash->SetLoop(true);
    EXPECT_FALSE(flash->AutoStart());
    EXPECT_TRUE(flash->Menu());
    EXPECT_EQ(flash->Scale(), "ExactFit");
    EXPECT_EQ(flash->WMode(), "Opaque");
    EXPECT_TRUE(flash->Loop());
    flash->SetAutoStart(true);
    flash->SetMenu(false);
    EXPECT_TRUE(flash->AutoStart());
    EXPECT_FALSE(flash->Menu());
}

TEST_F(FlashTest, ValuesOutsideTheirRangeAreRefusedAndChangeNothing) {
    EXPECT_THROW(flash->SetQuality(7), EOleError);
    EXPECT_THROW(flash->SetQuality2("Best"), EOleError);
    EXPECT_THROW(flash->SetScale("Stretch"), EOleError);
    EXPECT_THROW(flash->SetWMode("Glass"), EOleError);
    // The refused values lie just outside the range on both sides: -1 is the stored default, and
    // 0xFFFFFF is the largest 24-bit colour.
    EXPECT_THROW(flash->SetBackgroundColor(-2), EOleError);
    EXPECT_THROW(flash->SetBackgroundColor(0x1000000), EOleError);
    // These are a new control's values, so a setter that stored first and threw afterwards would
    // fail here.
    EXPECT_EQ(flash->Quality2(), "High");
    EXPECT_EQ(flash->Scale(), "ShowAll");
    EXPECT_EQ(flash->WMode(), "Window");
    EXPECT_EQ(flash->BackgroundColor(), -1);
}

TEST_F(FlashTest, QualityLevelsMapOntoTheTwoValuedQuality) {
    struct Case {
        const char* level;
        int quality;
    };
    // Medium and High both read back as 1, so only Quality2 can tell them apart.
    for (const Case& c : {Case{"Low", 0}, Case{"Medium", 1}, Case{"High", 1}}) {
        flash->SetQuality2(c.level);
        EXPECT_EQ(flash->Quality2(), c.level);
        EXPECT_EQ(flash->Quality(), c.quality) << c.level;
    }
}

} // namespace
