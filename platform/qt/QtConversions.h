#pragma once

// Conversions between the model's value types and Qt's: text, colours, fonts,
// keys and mouse state.

#include "platform/Events.h"
#include "platform/Graphics.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <Qt>
#include <string>
#include <string_view>

namespace glimmer::qt {

// Model strings are UTF-8 on Linux.
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);

QColor ToQColor(TColor color);
QColor ArgbToQColor(std::uint32_t argb);
QRect ToQRect(const TRect& rect);

// The font of a model description: its family when installed, else an installed
// Japanese-capable sans; pixel height and styles as described.
QFont ToQFont(const TFont& font);
// The installed sans the fonts fall back to (empty when none supports Japanese).
QString JapaneseFallbackFamily();

// Virtual-key code of a Qt key; keys without a code of their own give 0xFF, so
// every key still reaches the handlers.
WORD VirtualKeyOf(int qtKey);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// False for buttons the model has no name for.
bool ToMouseButton(Qt::MouseButton button, TMouseButton& result);

} // namespace glimmer::qt
