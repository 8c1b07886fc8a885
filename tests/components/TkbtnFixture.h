#pragma once

#include "components/Tkbtn.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdint>
#include <gtest/gtest.h>

// A button of a known size on a form, with the built-in font at 5 x 10 pixels a cell.
class TkbtnTest : public ::testing::Test {
  protected:
    TkbtnTest() {
        button->SetParent(form);
        button->SetBounds(0, 0, 60, 30);
        button->Font().SetHeight(-kFontHeight);
        button->Font().SetColor(kInkColor);
    }

    // Gives the button a 2 x 2 picture: red, green / blue, yellow.
    void GiveFourColourPicture() {
        TBitmap bitmap(2, 2);
        bitmap.SetPixel(0, 0, kRed);
        bitmap.SetPixel(1, 0, kGreen);
        bitmap.SetPixel(0, 1, kBlue);
        bitmap.SetPixel(1, 1, kYellow);
        TPicture picture;
        picture.SetGraphic(bitmap.Clone());
        button->SetPictureImg(&picture);
    }

    static constexpr int kFontHeight = 10;
    static constexpr TColor kInkColor = 0x00408020; // in no picture and no frame
    static constexpr std::uint32_t kInk = 0xFF208040u;
    static constexpr std::uint32_t kRed = 0xFFFF0000u;
    static constexpr std::uint32_t kGreen = 0xFF00FF00u;
    static constexpr std::uint32_t kBlue = 0xFF0000FFu;
    static constexpr std::uint32_t kYellow = 0xFFFFFF00u;
    static constexpr std::uint32_t kBackground = 0xFF123456u;

    glimmer::headless::HeadlessBackend backend;
    glimmer::ApplicationScope app{backend};
    TForm* form = TForm::Create<TForm>(Application);
    TTkBtn* button = new TTkBtn(form);
};
