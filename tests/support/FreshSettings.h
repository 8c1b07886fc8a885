#pragma once

#include "settings/SaverSettings.h"

// The nine stored fields as a missing settings file leaves them.
inline void ResetToFreshSettings() {
    SaverSettings.FullScreen = false;
    SaverSettings.ScreenWidth = 640;
    SaverSettings.ScreenHeight = 480;
    SaverSettings.ImageFile.clear();
    SaverSettings.HighQuality = true;
    SaverSettings.PlayLoop = true;
    SaverSettings.PlaySequential = false;
    SaverSettings.PlayRandom = false;
    SaverSettings.TimeOut = 300;
}
