/*
 * Turns the arguments into one TModeChoice by trying rules in a fixed order: a missing movie file
 * gives the default choice, then the XScreenSaver options are tried, then the switch letter. The
 * order matters: read as a switch, "-root" has the letter "r" and would run without the host
 * window.
 */
#include "app/SaverMode.h"

#include "platform/SysUtils.h"

#include <optional>

namespace {

bool IsOption(const std::string& argument, const char* name) {
    return argument == std::string("-") + name || argument == std::string("--") + name;
}

// An index past the end gives an empty string, so a switch that lacks its number still yields a
// choice.
std::string ArgumentAt(const std::vector<std::string>& arguments, std::size_t index) {
    return index < arguments.size() ? arguments[index] : std::string();
}

TModeChoice PreviewIn(std::string windowNumber, WindowNumberForm form) {
    TModeChoice choice;
    choice.Mode = SaverMode::Preview;
    choice.WindowNumber = std::move(windowNumber);
    choice.NumberForm = form;
    return choice;
}

// "-window-id N" anywhere after "-root" still names the window to draw in.
std::optional<TModeChoice> XScreenSaverChoice(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    if (IsOption(arguments[0], "window-id")) {
        return PreviewIn(ArgumentAt(arguments, 1), WindowNumberForm::DecimalOrHex);
    }
    if (!IsOption(arguments[0], "root")) {
        return std::nullopt;
    }
    // "-root -window-id 42" therefore becomes a preview in window 42, not a hosted run.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (IsOption(arguments[i], "window-id")) {
            return PreviewIn(ArgumentAt(arguments, i + 1), WindowNumberForm::DecimalOrHex);
        }
    }
    TModeChoice choice;
    choice.Mode = SaverMode::Run;
    choice.InHostWindow = true;
    return choice;
}

TModeChoice SystemChoice(const std::vector<std::string>& arguments) {
    const std::string letter = SwitchLetter(arguments);
    TModeChoice choice;
    if (letter == "s") {
        choice.Mode = SaverMode::Run;
    } else if (letter == "c") {
        // Only an empty command line shares this mode; a lone "-" also has an empty letter but
        // ends in the last branch and runs.
        choice.Mode = SaverMode::Configure;
    } else if (letter.empty() && arguments.empty()) {
        choice.Mode = SaverMode::Configure;
    } else if (letter == "p") {
        choice = PreviewIn(ArgumentAt(arguments, 1), WindowNumberForm::Decimal);
    } else if (letter == "a") {
        choice.Mode = SaverMode::ChangePassword;
        choice.WindowNumber = ArgumentAt(arguments, 1);
    } else {
        choice.Mode = SaverMode::Run;
    }
    return choice;
}

} // namespace

std::string SwitchLetter(const std::vector<std::string>& arguments) {
    const std::string first = ArgumentAt(arguments, 0);
    if (first.size() < 2) {
        return {};
    }
    // One character is enough to read "/c:1234" as "c", whatever is attached to the switch.
    return AnsiLowerCase(first.substr(1, 1));
}

TModeChoice ChooseSaverMode(const std::vector<std::string>& arguments, bool imageFileExists) {
    if (!imageFileExists) {
        return TModeChoice{};
    }
    if (auto choice = XScreenSaverChoice(arguments)) {
        return *choice;
    }
    return SystemChoice(arguments);
}
