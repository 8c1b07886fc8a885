/*
 * Builds Qt dialogs on the stack, runs each to its end and turns the outcome back into
 * Windows-style results. For a message box the same flags choose icon and buttons and later
 * interpret how the box was closed. The file dialog takes its presets from the request and writes
 * the answer into that same object, while the popup menu answers with a position in the caller's
 * list.
 */
#include "platform/qt/ModalDialogs.h"

#include "platform/qt/QtConversions.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

namespace glimmer::qt {

namespace {

// The low four bits select the button set and the next four the icon: MB_YESNO | MB_ICONWARNING is
// 0x34, which splits into 0x04 and 0x30.
constexpr UINT kButtonMask = 0x0F;
constexpr UINT kIconMask = 0xF0;

QMessageBox::Icon IconOf(UINT flags) {
    switch (flags & kIconMask) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(UINT flags) {
    switch (flags & kButtonMask) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int ResultOf(QMessageBox::StandardButton button, UINT flags) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // Closed without a button: a box with only OK answers OK, as on Windows.
        return (flags & kButtonMask) == MB_OK ? IDOK : IDCANCEL;
    }
}

QString Patterns(const std::string& patterns) {
    QString result = ToQString(patterns);
    result.replace(';', ' ');
    return result.simplified();
}

} // namespace

int RunMessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                  UINT flags) {
    QMessageBox box(IconOf(flags), ToQString(caption), ToQString(text), ButtonsOf(flags), parent);
    box.exec();
    return ResultOf(box.standardButton(box.clickedButton()), flags);
}

// Gives one line per filter in the same order, which lets RunOpenFileDialog convert between list
// positions and filter numbers.
QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList result;
    for (const FileFilter& filter : filters) {
        // Qt takes the patterns from the last parentheses of the line.
        result << ToQString(filter.description) + " (" + Patterns(filter.patterns) + ")";
    }
    return result;
}

// On cancel, or when nothing is selected, returns false and leaves the request unchanged.
bool RunOpenFileDialog(QWidget* parent, OpenFileRequest& request) {
    QFileDialog dialog(parent, ToQString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(request.filters);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // Filter numbers count from 1. With three filters, 0 becomes 1 and 7 becomes 3, so the
        // lookup below stays in range; an empty list must not get here, as the clamp would have
        // its bounds reversed.
        const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size()));
        dialog.selectNameFilter(filters.at(index - 1));
    }
    dialog.setDefaultSuffix(ToQString(request.defaultExt));
    const QFileInfo preset(ToQString(request.fileName));
    if (!request.initialDir.empty()) {
        dialog.setDirectory(ToQString(request.initialDir));
    } else if (!request.fileName.empty() && preset.dir().exists()) {
        dialog.setDirectory(preset.dir());
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(preset.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    QString chosen = dialog.selectedFiles().front();
    // With the default "swf", "movie" becomes "movie.swf"; a name that has a suffix keeps it.
    if (!request.defaultExt.empty() && QFileInfo(chosen).suffix().isEmpty()) {
        chosen += "." + ToQString(request.defaultExt);
    }
    request.fileName = FromQString(chosen);
    // The second filter has index 1 and gives 2. A filter that is not in the list has index -1,
    // gives 0 and is raised to 1.
    request.filterIndex =
        std::max(static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1, 1);
    return true;
}

int RunPopupMenu(QWidget* parent, QPoint global, const std::vector<MenuLine>& lines) {
    QMenu menu(parent);
    // Separators get an entry too, so positions here match those in `lines`: picking the last of
    // "Open", "-", "Exit" returns 2.
    std::vector<QAction*> actions;
    for (const MenuLine& line : lines) {
        if (line.caption == "-") {
            actions.push_back(menu.addSeparator());
            continue;
        }
        QAction* action = menu.addAction(ToQString(line.caption));
        action->setCheckable(line.checked);
        action->setChecked(line.checked);
        action->setEnabled(line.enabled);
        actions.push_back(action);
    }
    // Null when the menu is dismissed without a choice, which becomes -1 below.
    QAction* picked = menu.exec(global);
    const auto found = std::find(actions.begin(), actions.end(), picked);
    return picked == nullptr || found == actions.end() ? -1
                                                       : static_cast<int>(found - actions.begin());
}

} // namespace glimmer::qt
