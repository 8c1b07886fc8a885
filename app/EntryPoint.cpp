#include "app/EntryPoint.h"

#include "app/PasswordChange.h"
#include "app/SaverMode.h"
#include "app/WindowNumber.h"
#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "platform/WinApi.h"
#include "settings/HostWindow.h"
#include "settings/SaverSettings.h"
#include "settings/SettingsStore.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> CommandLineArguments() {
    std::vector<std::string> arguments;
    for (int i = 1; i <= ParamCount(); ++i) {
        arguments.push_back(ParamStr(i));
    }
    return arguments;
}

// The viewer becomes a child of the foreign window and takes its size.
void PreparePreview(const TModeChoice& choice) {
    PreviewState.PreviewParent = WindowFromNumber(choice.WindowNumber, choice.NumberForm);
    ShowWindow(PreviewState.PreviewParent, SW_SHOW);
    GetWindowRect(PreviewState.PreviewParent, &PreviewState.PreviewRect);
    PreviewState.IsPreview = true;
}

// XScreenSaver names its window in the environment; without it the hack
// draws on the desktop's own window, as other hacks do.
void PrepareHostWindow() {
    const char* window = std::getenv("XSCREENSAVER_WINDOW");
    HostWindow.Window = window != nullptr ? WindowFromNumber(window, WindowNumberForm::DecimalOrHex)
                                          : GetDesktopWindow();
    HostWindow.IsHosted = true;
}

void StartJob(const TModeChoice& choice, const TMainFormMakers& forms) {
    switch (choice.Mode) {
    case SaverMode::Run:
        if (choice.InHostWindow) {
            PrepareHostWindow();
        }
        forms.CreateViewForm(*Application);
        break;
    case SaverMode::Configure:
        forms.CreateConfigForm(*Application);
        break;
    case SaverMode::Preview:
        PreparePreview(choice);
        if (PreviewState.PreviewParent == 0) {
            // Window 0 is no window: a viewer would have nowhere to show and
            // nothing to end it, so the run ends at once.
            break;
        }
        forms.CreateViewForm(*Application);
        break;
    case SaverMode::ChangePassword:
        ChangeScreenSaverPassword(choice.WindowNumber);
        break;
    }
}

} // namespace

int GlimmerboxMain(const TMainFormMakers& forms) {
    if (!LoadSettings()) {
        Application->MessageBox(ProfileMissingText, ProfileMissingCaption, MB_OK | MB_ICONERROR);
        return 1;
    }
    try {
        Application->Initialize();
        Application->SetTitle(ApplicationTitle);
        const TModeChoice choice =
            ChooseSaverMode(CommandLineArguments(), FileExists(SaverSettings.ImageFile));
        StartJob(choice, forms);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return 0;
}
