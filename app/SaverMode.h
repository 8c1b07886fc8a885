#pragma once

#include <string>
#include <vector>

// The job a start of the program asks for.
enum class SaverMode {
    Run,            // the viewer, full screen
    Configure,      // the settings dialog
    Preview,        // the viewer inside a foreign window
    ChangePassword, // the system's password dialog, no form of its own
};

// How the window number of a job is written.
enum class WindowNumberForm {
    Decimal,      // the system's "/p N" and "/a N"
    DecimalOrHex, // XScreenSaver's "-window-id N", also "0x..." hex
};

struct TModeChoice {
    SaverMode Mode = SaverMode::Configure;
    // The text that names the preview window (Preview) or the password
    // dialog's owner (ChangePassword); it is converted only when acted on.
    std::string WindowNumber;
    WindowNumberForm NumberForm = WindowNumberForm::Decimal;
    // XScreenSaver's "-root": Run inside the window the daemon gives.
    bool InHostWindow = false;
};

// The switch letter: the second character of the first argument, lower-cased;
// empty when that argument is shorter than two characters.
std::string SwitchLetter(const std::vector<std::string>& arguments);

// Picks the job from the arguments after the program's own name and from
// whether the settings name an existing movie file: without one the settings
// dialog opens, whatever is asked. XScreenSaver's "-window-id N" and "-root"
// (each also with two dashes) are recognised before the system's switches.
TModeChoice ChooseSaverMode(const std::vector<std::string>& arguments, bool imageFileExists);
