/*
 * Turns dialog properties and message-box choices into backend calls. Execute copies its fields
 * into a request and takes the answer back only when the user accepts, while MessageDlg merges
 * button and icon flags into one value. Both hold a NestedLoopScope during the backend call, so
 * input delivered while the dialog is open counts as outermost and its exceptions are displayed
 * there.
 */
#include "platform/Dialogs.h"

#include "platform/Application.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"

namespace {

// Splits at each bar, then pairs the parts: "Text|*.txt|All|*.*" gives two filters. An unpaired
// last part is dropped, and an empty string gives no filters.
std::vector<glimmer::FileFilter> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size() && !filter.empty()) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    std::vector<glimmer::FileFilter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        filters.push_back(glimmer::FileFilter{parts[i], parts[i + 1]});
    }
    return filters;
}

std::string BareExtension(std::string ext) {
    if (ext.rfind("*.", 0) == 0) {
        ext.erase(0, 2);
    } else if (ext.rfind('.', 0) == 0) {
        ext.erase(0, 1);
    }
    return ext;
}

struct DialogLook {
    const char* caption;
    UINT icon;
};

DialogLook LookOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return {"Warning", MB_ICONWARNING};
    case mtError:
        return {"Error", MB_ICONERROR};
    case mtInformation:
        return {"Information", MB_ICONINFORMATION};
    case mtConfirmation:
        return {"Confirm", MB_ICONQUESTION};
    case mtCustom:
        break;
    }
    return {"", 0};
}

// The first matching test wins: mbOK | mbCancel is 12, which misses the Yes/No bits and gives
// MB_OKCANCEL.
UINT ButtonsFlag(TMsgDlgButtons buttons) {
    if ((buttons & (mbYes | mbNo)) != 0) {
        return MB_YESNO;
    }
    if ((buttons & mbCancel) != 0) {
        return MB_OKCANCEL;
    }
    return MB_OK;
}

} // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
    glimmer::OpenFileRequest request;
    request.title = title_;
    request.filters = ParseFilter(filter_);
    request.filterIndex = filterIndex_;
    request.defaultExt = BareExtension(defaultExt_);
    request.initialDir = initialDir_;
    request.fileName = fileName_;
    glimmer::NestedLoopScope nested;
    if (!glimmer::CurrentBackend().OpenFileDialog(request)) {
        return false;
    }
    fileName_ = request.fileName;
    const std::string ext = BareExtension(defaultExt_);
    // With a default of "*.txt", "report" becomes "report.txt", while "report.log" stays as
    // chosen.
    if (!ext.empty() && !fileName_.empty() && ExtractFileExt(fileName_).empty()) {
        fileName_ += "." + ext;
    }
    filterIndex_ = request.filterIndex;
    return true;
}

int MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
               int /*helpContext*/) {
    const DialogLook look = LookOf(type);
    // A custom box has no caption of its own in LookOf, so it borrows the application's title, or
    // stays untitled without an Application.
    const std::string caption =
        type == mtCustom && Application != nullptr ? Application->Title() : look.caption;
    glimmer::NestedLoopScope nested;
    return glimmer::CurrentBackend().MessageBox(message, caption, ButtonsFlag(buttons) | look.icon);
}
