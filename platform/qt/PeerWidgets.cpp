/*
 * Creates the Qt widget for a control, copies the control's properties into it and passes the
 * user's actions back to the model. CreateControlWidget chooses the class by kind and mirrors the
 * initial state; later changes come through MirrorProperty one at a time. After a user's action on
 * a check box, radio button, edit or slider, the model's answer is written back, so the model has
 * the last word. The casts rely on `kind` matching both the control and its widget. The callbacks
 * hold references to the control, so DetachWidget must cut them before a control dies ahead of its
 * widget.
 */
#include "platform/qt/PeerWidgets.h"

#include "platform/Button.h"
#include "platform/CheckControls.h"
#include "platform/Edit.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "platform/WinControl.h"
#include "platform/qt/PainterDevice.h"
#include "platform/qt/QtConversions.h"
#include "platform/qt/UpDownWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

namespace glimmer::qt {

PaintedWidget::PaintedWidget(TControl& control, QWidget* parent)
    : QWidget(parent), control_(&control) {
    // Qt no longer clears the background before a paint, so PaintOn has to cover the whole area or
    // old pixels remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held down.
    setMouseTracking(true);
}

void PaintedWidget::paintEvent(QPaintEvent* /*event*/) {
    if (control_ == nullptr) {
        return;
    }
    QPainter painter(this);
    PainterDevice device(painter, TSize{width(), height()});
    control_->PaintOn(device);
}

namespace {

Qt::Alignment LabelAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Blocks the button's signals so that a state coming from the model is not announced as a change.
void SyncChecked(QAbstractButton& button, bool checked) {
    const QSignalBlocker blocker(button);
    button.setChecked(checked);
}

void SyncSlider(QSlider& slider, const TTrackBar& bar) {
    // setRange may clamp the old value and emit valueChanged. Going from value 80 in 0..100 to
    // position 20 in 0..50 would otherwise report 50 to the model as if the user had moved the
    // slider.
    const QSignalBlocker blocker(slider);
    slider.setOrientation(bar.Orientation() == trVertical ? Qt::Vertical : Qt::Horizontal);
    // The native track bar has its minimum at the top.
    slider.setInvertedAppearance(bar.Orientation() == trVertical);
    // Makes keys and wheel follow the reversed scale; a horizontal bar sets both back to false.
    slider.setInvertedControls(bar.Orientation() == trVertical);
    // The range must come before the value, because setValue clamps to the range in force.
    slider.setRange(bar.Min(), bar.Max());
    slider.setValue(bar.Position());
    // An interval of 0 would leave the spacing to Qt, so it is kept at 1 or more.
    slider.setTickInterval(std::max(bar.Frequency(), 1));
    if (bar.TickStyle() == tsNone) {
        slider.setTickPosition(QSlider::NoTicks);
    } else if (bar.TickMarks() == tmBoth) {
        slider.setTickPosition(QSlider::TicksBothSides);
    } else {
        // Qt gives TicksAbove and TicksLeft the same value, and likewise TicksBelow and
        // TicksRight, so this serves both orientations.
        slider.setTickPosition(bar.TickMarks() == tmTopLeft ? QSlider::TicksAbove
                                                            : QSlider::TicksBelow);
    }
}

void SyncEditText(QLineEdit& line, const TEdit& edit) {
    const QString text = ToQString(edit.Text());
    line.setReadOnly(edit.ReadOnly());
    // setText moves the cursor to the end and drops selection and undo history, so equal text is
    // left alone; otherwise each typed letter would make the cursor jump.
    if (line.text() != text) {
        const QSignalBlocker blocker(line);
        line.setText(text);
    }
}

// The model's bounds, except that a check box or radio button is widened to show
// its whole caption when the style's indicator leaves the text too little room:
// the classic control draws past its box rather than cutting the caption off.
QRect PeerGeometry(const QWidget& widget, const TControl& control, ControlKind kind) {
    QRect rect = ToQRect(control.BoundsRect());
    if (kind != ControlKind::CheckBox && kind != ControlKind::RadioButton) {
        return rect;
    }
    int needed = widget.sizeHint().width();
    // Widening stops at the parent's right edge but never shrinks the model's width. At left 10,
    // 80 wide with a hint of 120, a parent of 100 gives 90; a parent of 85 leaves only 75, and the
    // width stays 80.
    if (const QWidget* parent = widget.parentWidget()) {
        needed = std::min(needed, parent->width() - rect.left());
    }
    rect.setWidth(std::max(rect.width(), needed));
    return rect;
}

QWidget* CreateButton(TControl& control, QWidget* parent) {
    auto* button = new QPushButton(parent);
    // Keeps Qt from making a button the default by itself; the model's Default() decides.
    button->setAutoDefault(false);
    button->setDefault(static_cast<TButton&>(control).Default());
    QObject::connect(button, &QPushButton::clicked, button, [&control] { control.Click(); });
    return button;
}

QWidget* CreateCheckBox(TControl& control, QWidget* parent) {
    auto& box = static_cast<TCheckBox&>(control);
    auto* widget = new QCheckBox(parent);
    // Qt has already flipped the box when `clicked` arrives. The model handles the click by its
    // own rules, and writing its state back undoes a flip it did not take over.
    QObject::connect(widget, &QCheckBox::clicked, widget, [&box, widget] {
        box.Click();
        SyncChecked(*widget, box.Checked());
    });
    return widget;
}

QWidget* CreateRadioButton(TControl& control, QWidget* parent) {
    auto& radio = static_cast<TRadioButton&>(control);
    auto* widget = new QRadioButton(parent);
    // The model clears the siblings.
    widget->setAutoExclusive(false);
    // With auto-exclusion off, Qt unchecks a checked radio button when it is clicked again; the
    // write-back restores whatever the model says.
    QObject::connect(widget, &QRadioButton::clicked, widget, [&radio, widget] {
        radio.Click();
        SyncChecked(*widget, radio.Checked());
    });
    return widget;
}

QWidget* CreateEdit(TControl& control, QWidget* parent) {
    auto& edit = static_cast<TEdit&>(control);
    auto* widget = new QLineEdit(parent);
    widget->setFrame(true);
    // textEdited comes from the user's edits only, not from setText, so mirrored text does not
    // return here. If the model ends up with a different text than was typed, the sync shows the
    // model's.
    QObject::connect(widget, &QLineEdit::textEdited, widget, [&edit, widget](const QString& text) {
        edit.UserSetText(FromQString(text));
        SyncEditText(*widget, edit);
    });
    return widget;
}

QWidget* CreateTrackBar(TControl& control, QWidget* parent) {
    auto& bar = static_cast<TTrackBar&>(control);
    auto* widget = new QSlider(parent);
    // If the slider moves to 30 but the model stays at 25, the sync sets it back to 25 with
    // signals blocked, so this handler is not entered again.
    QObject::connect(widget, &QSlider::valueChanged, widget, [&bar, widget](int value) {
        bar.UserSetPosition(value);
        if (widget->value() != bar.Position()) {
            SyncSlider(*widget, bar);
        }
    });
    return widget;
}

QWidget* CreateUpDown(TControl& control, QWidget* parent) {
    auto& upDown = static_cast<TUpDown&>(control);
    auto* widget = new UpDownWidget(parent);
    // OnStep is a plain callback, not a signal, so disconnecting the widget does not clear it;
    // DetachWidget resets it separately.
    widget->OnStep = [&upDown](bool up) { upDown.Click(up ? btNext : btPrev); };
    return widget;
}

QWidget* CreateLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Lets moves over a label be seen with no button held down.
    label->setMouseTracking(true);
    return label;
}

QWidget* CreateGroupBox(QWidget* parent) {
    auto* box = new QGroupBox(parent);
    box->setMouseTracking(true);
    // The frame starts at the middle of the caption line, as the forms were laid
    // out for, not below it as most Qt styles draw it.
    box->setStyleSheet(
        "QGroupBox { border: 2px groove palette(mid); border-radius: 0px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0px 2px; }");
    return box;
}

// Kinds with a native counterpart get that widget. Form, Panel and Custom leave the switch and
// become a PaintedWidget, which the model paints itself.
QWidget* CreateByKind(TControl& control, ControlKind kind, QWidget* parent) {
    switch (kind) {
    case ControlKind::Button:
        return CreateButton(control, parent);
    case ControlKind::CheckBox:
        return CreateCheckBox(control, parent);
    case ControlKind::RadioButton:
        return CreateRadioButton(control, parent);
    case ControlKind::Edit:
        return CreateEdit(control, parent);
    case ControlKind::TrackBar:
        return CreateTrackBar(control, parent);
    case ControlKind::UpDown:
        return CreateUpDown(control, parent);
    case ControlKind::Label:
        return CreateLabel(parent);
    case ControlKind::GroupBox:
        return CreateGroupBox(parent);
    case ControlKind::Form:
    case ControlKind::Panel:
    case ControlKind::Custom:
        break;
    }
    auto* painted = new PaintedWidget(control, parent);
    if (const auto* windowed = dynamic_cast<const TWinControl*>(&control);
        windowed != nullptr && windowed->TabStop()) {
        // Takes focus by Tab and by click. Other painted widgets keep QWidget's default policy,
        // which accepts no focus.
        painted->setFocusPolicy(Qt::StrongFocus);
    }
    return painted;
}

void MirrorCaption(QWidget& widget, TControl& control, ControlKind kind) {
    const QString caption = ToQString(control.Caption());
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        static_cast<QAbstractButton&>(widget).setText(caption);
        break;
    case ControlKind::Edit:
        // An edit shows its Text() rather than the caption.
        SyncEditText(static_cast<QLineEdit&>(widget), static_cast<TEdit&>(control));
        break;
    case ControlKind::Label: {
        auto& label = static_cast<QLabel&>(widget);
        label.setText(ToQString(LabelShownText(control.Caption())));
        label.setAlignment(LabelAlignment(static_cast<TLabel&>(control).Alignment()));
        break;
    }
    case ControlKind::GroupBox:
        static_cast<QGroupBox&>(widget).setTitle(caption);
        break;
    default:
        // The remaining kinds have no caption setter here; a repaint lets the model draw the new
        // state.
        widget.update();
        break;
    }
}

void MirrorChecked(QWidget& widget, TControl& control, ControlKind kind) {
    if (kind == ControlKind::CheckBox) {
        SyncChecked(static_cast<QAbstractButton&>(widget),
                    static_cast<TCheckBox&>(control).Checked());
    } else if (kind == ControlKind::RadioButton) {
        SyncChecked(static_cast<QAbstractButton&>(widget),
                    static_cast<TRadioButton&>(control).Checked());
    }
}

// Range and position share one path because SyncSlider copies both; kinds other than the track bar
// are ignored.
void MirrorRangeOrPosition(QWidget& widget, TControl& control, ControlKind kind) {
    if (kind == ControlKind::TrackBar) {
        SyncSlider(static_cast<QSlider&>(widget), static_cast<TTrackBar&>(control));
    }
}

} // namespace

// Mirrors the properties before placing the widget, because the width of a check box or radio
// button depends on its caption and font. Position needs no entry in the list, since Range copies
// it as well. Visibility comes last, so the widget first appears with its final look and place.
QWidget* CreateControlWidget(TControl& control, ControlKind kind, QWidget* parent) {
    QWidget* widget = CreateByKind(control, kind, parent);
    for (PeerProperty property :
         {PeerProperty::Caption, PeerProperty::Enabled, PeerProperty::Checked, PeerProperty::Range,
          PeerProperty::Color, PeerProperty::Font, PeerProperty::Cursor}) {
        MirrorProperty(*widget, control, kind, property);
    }
    widget->setGeometry(PeerGeometry(*widget, control, kind));
    widget->setVisible(control.Visible());
    return widget;
}

void MirrorProperty(QWidget& widget, TControl& control, ControlKind kind, PeerProperty property) {
    switch (property) {
    case PeerProperty::Bounds:
        widget.setGeometry(PeerGeometry(widget, control, kind));
        break;
    case PeerProperty::Caption:
        MirrorCaption(widget, control, kind);
        // A new caption can change the size hint, so the width is worked out again from the
        // model's bounds; the same holds for a new font below.
        widget.setGeometry(PeerGeometry(widget, control, kind));
        break;
    case PeerProperty::Enabled:
        widget.setEnabled(control.Enabled());
        break;
    case PeerProperty::Visible:
        widget.setVisible(control.Visible());
        break;
    case PeerProperty::Checked:
        MirrorChecked(widget, control, kind);
        break;
    case PeerProperty::Range:
    case PeerProperty::Position:
        MirrorRangeOrPosition(widget, control, kind);
        break;
    case PeerProperty::Color:
        MirrorColor(widget, control, kind);
        break;
    case PeerProperty::Font:
        MirrorFont(widget, control, kind);
        widget.setGeometry(PeerGeometry(widget, control, kind));
        break;
    case PeerProperty::Cursor:
        MirrorCursor(widget, control);
        break;
    // Nothing is done for these on a single widget; stacking order is applied to a parent's
    // children together by MirrorChildOrder.
    case PeerProperty::ZOrder:
    case PeerProperty::FormStyle:
    case PeerProperty::ImeMode:
    case PeerProperty::Capture:
        break;
    }
}

// Edits the widget's current palette instead of a fresh one, so a background set by MirrorColor
// survives, and the reverse holds there.
void MirrorFont(QWidget& widget, const TControl& control, ControlKind kind) {
    widget.setFont(ToQFont(control.Font()));
    QPalette palette = widget.palette();
    const QColor text = ToQColor(control.Font().Color());
    // A disabled control keeps the style's grey text, whatever the font's colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
        // A line edit draws its text in the Text role, not in WindowText.
        if (kind == ControlKind::Edit) {
            palette.setColor(group, QPalette::Text, text);
        }
    }
    widget.setPalette(palette);
    widget.update();
}

void MirrorColor(QWidget& widget, const TControl& control, ControlKind kind) {
    QPalette palette = widget.palette();
    const QColor color = ToQColor(control.Color());
    switch (kind) {
    case ControlKind::Form:
        palette.setColor(QPalette::Window, color);
        widget.setAutoFillBackground(true);
        break;
    case ControlKind::Edit:
        palette.setColor(QPalette::Base, color);
        break;
    case ControlKind::Label: {
        // A transparent label does not fill its background, so the parent shows through.
        const bool opaque = !static_cast<const TLabel&>(control).Transparent();
        palette.setColor(QPalette::Window, color);
        widget.setAutoFillBackground(opaque);
        break;
    }
    default:
        // Painted kinds draw their own colour; native ones keep the style's face.
        widget.update();
        // Leaves before setPalette, so the palette stays as it was.
        return;
    }
    widget.setPalette(palette);
}

void MirrorCursor(QWidget& widget, const TControl& control) {
    switch (control.Cursor()) {
    case crDefault:
        // Falls back to the parent's cursor, whereas every case below sets one on the widget
        // itself.
        widget.unsetCursor();
        break;
    case crNone:
        widget.setCursor(Qt::BlankCursor);
        break;
    case crHourGlass:
        widget.setCursor(Qt::WaitCursor);
        break;
    default:
        widget.setCursor(Qt::ArrowCursor);
        break;
    }
}

// Applies the model's stacking and tab order to the children that have widgets; a control that is
// not a TWinControl has no children to order.
void MirrorChildOrder(TControl& parent, const std::function<QWidget*(TControl&)>& widgetOf) {
    auto* windowed = dynamic_cast<TWinControl*>(&parent);
    if (windowed == nullptr) {
        return;
    }
    for (int i = 0; i < windowed->ControlCount(); ++i) {
        if (QWidget* child = widgetOf(*windowed->Controls(i))) {
            // Each raise goes above the ones before, so raising in index order leaves the last
            // control on top.
            child->raise();
        }
    }
    QWidget* previous = nullptr;
    for (TWinControl* child : windowed->TabList()) {
        QWidget* current = widgetOf(*child);
        if (current != nullptr && previous != nullptr) {
            QWidget::setTabOrder(previous, current);
        }
        // A child without a widget is skipped and the chain goes on: for A, none, C the call links
        // A to C.
        previous = current != nullptr ? current : previous;
    }
}

// Cuts the widget's ways back to the model, so that it can outlive its control. The disconnect
// removes all connections from the widget's signals, including the lambdas that refer to the
// control; a painted widget and an up-down keep their link outside the signals and are handled one
// by one.
void DetachWidget(QWidget& widget) {
    QObject::disconnect(&widget, nullptr, nullptr, nullptr);
    if (auto* painted = dynamic_cast<PaintedWidget*>(&widget)) {
        painted->Detach();
    }
    if (auto* upDown = dynamic_cast<UpDownWidget*>(&widget)) {
        upDown->OnStep = nullptr;
    }
}

} // namespace glimmer::qt
