#include "settings/SaverSettings.h"

// Zero-initialised static storage: empty strings, zero numbers, false flags.
TSaverSettings SaverSettings;
TPreviewState PreviewState;
