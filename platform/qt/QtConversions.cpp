/*
 * Translates between the model's values and Qt's: text, colours, rectangles and fonts for drawing,
 * and keys, modifiers and mouse buttons for input. The functions are independent of each other
 * except for the fonts, where ToQFont builds a family list from the requested name and a Japanese
 * fallback that is looked up once and kept. The font functions need the Qt application object to
 * exist.
 */
#include "platform/qt/QtConversions.h"

#include <QFontDatabase>
#include <algorithm>
#include <array>
#include <utility>

namespace glimmer::qt {

namespace {

// Generic names are resolved by the font system and may not be listed as installed families, so
// ToQFont accepts them separately. Case is ignored: "Serif" matches too.
bool IsGenericFamily(const QString& name) {
    static const QStringList generic = {"sans", "sans-serif", "serif", "monospace"};
    return generic.contains(name.toLower());
}

QString FindJapaneseSans() {
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    // Proportional gothic faces read like the dialog font the forms were laid out with.
    for (const char* preferred : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic"}) {
        if (japanese.contains(QString::fromLatin1(preferred))) {
            return QString::fromLatin1(preferred);
        }
    }
    // With none of the preferred faces installed, the first family with "Gothic" or "Sans" in its
    // name wins, then the first Japanese family of any kind. The result is empty when there is
    // none.
    for (const QString& family : japanese) {
        if (family.contains("Gothic", Qt::CaseInsensitive) ||
            family.contains("Sans", Qt::CaseInsensitive)) {
            return family;
        }
    }
    return japanese.isEmpty() ? QString() : japanese.front();
}

} // namespace

QString ToQString(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
    return text.toStdString();
}

QColor ToQColor(TColor color) {
    return ArgbToQColor(ColorToArgb(color));
}

QColor ArgbToQColor(std::uint32_t argb) {
    // Keeps the alpha byte, which QColor's constructor from the same number would ignore:
    // 0x80FF0000 becomes red with alpha 128.
    return QColor::fromRgba(argb);
}

QRect ToQRect(const TRect& rect) {
    // Built from a size, since QRect counts its right and bottom edges as inside: 20 pixels wide
    // from 10 gives a right() of 29.
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

QString JapaneseFallbackFamily() {
    // Searched on the first call only. An empty result is kept as well, and fonts installed later
    // are not noticed.
    static const QString family = FindJapaneseSans();
    return family;
}

QFont ToQFont(const TFont& font) {
    const QString name = ToQString(font.Name());
    QStringList families;
    // An unknown name is left out, so the Japanese family comes first instead. When that is
    // missing too, the list stays empty and Qt's default family is used.
    if (QFontDatabase::hasFamily(name) || IsGenericFamily(name)) {
        families << name;
    }
    if (!JapaneseFallbackFamily().isEmpty()) {
        families << JapaneseFallbackFamily();
    }
    QFont result;
    if (!families.isEmpty()) {
        result.setFamilies(families);
    }
    // Qt accepts only pixel sizes above zero, so a height of 0 becomes 1.
    result.setPixelSize(std::max(font.PixelHeight(), 1));
    result.setBold((font.Style() & fsBold) != 0);
    result.setItalic((font.Style() & fsItalic) != 0);
    result.setUnderline((font.Style() & fsUnderline) != 0);
    result.setStrikeOut((font.Style() & fsStrikeOut) != 0);
    return result;
}

WORD VirtualKeyOf(int qtKey) {
    // For letters and digits, Qt's key codes equal the Windows ones, both being the ASCII code: A
    // is 0x41.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<WORD>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // The function keys are consecutive in both sets, so F5 becomes 0x70 + 4 = 0x74.
        return static_cast<WORD>(0x70 + (qtKey - Qt::Key_F1));
    }
    // Qt reports Shift+Tab as a key of its own, which maps back to the plain Tab code; the Shift
    // shows up in ShiftStateOf. The array size must grow with each added entry.
    static constexpr std::array<std::pair<int, WORD>, 36> kKeys = {{
        {Qt::Key_Backspace, 0x08},   {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, 0x10},
        {Qt::Key_Control, 0x11},     {Qt::Key_Alt, 0x12},         {Qt::Key_Pause, 0x13},
        {Qt::Key_CapsLock, 0x14},    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, 0x21},      {Qt::Key_PageDown, 0x22},    {Qt::Key_End, 0x23},
        {Qt::Key_Home, 0x24},        {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},     {Qt::Key_Print, 0x2C},
        {Qt::Key_Insert, 0x2D},      {Qt::Key_Delete, 0x2E},      {Qt::Key_Meta, 0x5B},
        {Qt::Key_Menu, 0x5D},        {Qt::Key_NumLock, 0x90},     {Qt::Key_ScrollLock, 0x91},
        {Qt::Key_Semicolon, 0xBA},   {Qt::Key_Equal, 0xBB},       {Qt::Key_Comma, 0xBC},
        {Qt::Key_Minus, 0xBD},       {Qt::Key_Period, 0xBE},      {Qt::Key_Slash, 0xBF},
        {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC},   {Qt::Key_BracketRight, 0xDD},
    }};
    for (const auto& [key, code] : kKeys) {
        if (key == qtKey) {
            return code;
        }
    }
    // Keys without an entry all share this code.
    return 0xFF;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    // The bits add up, so Ctrl with the left button held gives ssCtrl | ssLeft. Other modifiers
    // and buttons leave no trace.
    TShiftState shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        shift |= ssShift;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        shift |= ssAlt;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        shift |= ssCtrl;
    }
    if (buttons.testFlag(Qt::LeftButton)) {
        shift |= ssLeft;
    }
    if (buttons.testFlag(Qt::RightButton)) {
        shift |= ssRight;
    }
    if (buttons.testFlag(Qt::MiddleButton)) {
        shift |= ssMiddle;
    }
    return shift;
}

bool ToMouseButton(Qt::MouseButton button, TMouseButton& result) {
    switch (button) {
    case Qt::LeftButton:
        result = mbLeft;
        return true;
    case Qt::RightButton:
        result = mbRight;
        return true;
    case Qt::MiddleButton:
        result = mbMiddle;
        return true;
    default:
        // `result` is not written here, so callers must check the return value before using it.
        return false;
    }
}

} // namespace glimmer::qt
