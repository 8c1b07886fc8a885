#pragma once

#include "app/MainForms.h"

// The application title, also the caption of its error boxes.
inline constexpr const char* ApplicationTitle = "Glimmerbox";

// The whole program once a backend and the application object exist: loads
// the settings, picks the job from the command line (ParamStr) and does it.
// Returns the exit code: 1 when the settings file has no location, else 0.
int GlimmerboxMain(const TMainFormMakers& forms = StandardMainForms());
