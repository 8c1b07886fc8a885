/*
 * Picks a scale for each axis from the mode, centres the scaled stage in the target, and turns
 * scale and offset into one matrix from twips to pixels.
 */
#include "swf/player/StageFit.h"

#include <algorithm>

namespace swf {

StageFit fitStage(const Rect& stage, int targetWidth, int targetHeight, ScaleMode mode) {
    // At least one twip, so an empty stage can't cause a division by zero.
    const double stageWidth = std::max(stage.width(), 1) / double{kTwipsPerPixel};
    const double stageHeight = std::max(stage.height(), 1) / double{kTwipsPerPixel};
    const double fitX = targetWidth / stageWidth;
    const double fitY = targetHeight / stageHeight;
    double scaleX = 1, scaleY = 1;
    switch (mode) {
    case ScaleMode::ShowAll:
        scaleX = scaleY = std::min(fitX, fitY);
        break;
    case ScaleMode::NoBorder:
        scaleX = scaleY = std::max(fitX, fitY);
        break;
    case ScaleMode::ExactFit:
        scaleX = fitX;
        scaleY = fitY;
        break;
    case ScaleMode::NoScale:
        break;
    }
    StageFit fit;
    // Negative when the stage overflows: 550x400 in 1100x400 under NoBorder scales by 2, is 800
    // high, and gets top -200.
    fit.left = (targetWidth - stageWidth * scaleX) / 2;
    fit.top = (targetHeight - stageHeight * scaleY) / 2;
    fit.right = fit.left + stageWidth * scaleX;
    fit.bottom = fit.top + stageHeight * scaleY;
    const double perTwipX = scaleX / kTwipsPerPixel;
    const double perTwipY = scaleY / kTwipsPerPixel;
    // Subtracting the scaled minimum puts the stage's own corner at left, top.
    fit.twipsToDevice = {perTwipX,
                         0,
                         0,
                         perTwipY,
                         fit.left - stage.xMin * perTwipX,
                         fit.top - stage.yMin * perTwipY};
    return fit;
}

} // namespace swf
