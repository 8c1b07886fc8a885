#pragma once

#include "platform/Graphics.h"
#include "platform/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>

// The process-wide settings record: the nine stored settings and the viewer's
// playlist, which is never stored. It lives in static storage for the whole
// process: its strings are empty and its numbers and flags zero until
// LoadSettings runs. Members are destroyed in reverse order, so the playlist
// entries are released before ImageFile.
struct TSaverSettings {
    bool FullScreen;
    std::int32_t ScreenWidth;
    std::int32_t ScreenHeight;
    std::string ImageFile;
    bool HighQuality;
    bool PlayLoop;
    bool PlaySequential;
    bool PlayRandom;
    std::int32_t TimeOut;

    std::array<std::string, 256> Playlist;
    std::int32_t PlaylistCount;
    std::int32_t PlaylistIndex;
};

// What a preview command line tells the viewer. Written only by the entry
// point, before the viewer exists.
struct TPreviewState {
    bool IsPreview;
    HWND PreviewParent;
    TRect PreviewRect;
};

extern TSaverSettings SaverSettings;
extern TPreviewState PreviewState;
