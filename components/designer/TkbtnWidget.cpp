/*
 * Runs a TTkBtn model inside a Qt widget. Property setters change the model and call update(); the
 * paint event then lets the model draw itself through a PainterDevice. Mouse events are replayed
 * on the model, which changes its bevel, and are followed by a repaint too. A backend has to be
 * installed before the model is created, so the constructor sees to that first.
 */
#include "components/designer/TkbtnWidget.h"

#include "components/Tkbtn.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/qt/PainterDevice.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <optional>

namespace {

// Designer has no form model of ours: the in-process backend stands in for the
// native one, so the button model can be created and painted.
void EnsureBackend() {
    // Static, so the installed pointer stays valid after the return. A backend that is already
    // installed is kept.
    static glimmer::headless::HeadlessBackend backend;
    if (!glimmer::HasBackend()) {
        glimmer::InstallBackend(&backend);
    }
}

std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        // Other buttons, such as Back, give no value, and the mouse handlers then leave the model
        // alone.
        return std::nullopt;
    }
}

std::unique_ptr<TBitmap> ToBitmap(const QPixmap& pixmap) {
    // In this format each scan line is an array of 32-bit QRgb values, which the cast below relies
    // on.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto bitmap = std::make_unique<TBitmap>(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            bitmap->SetPixel(x, y, row[x]);
        }
    }
    return bitmap;
}

} // namespace

TTkBtnWidget::TTkBtnWidget(QWidget* parent) : QWidget(parent) {
    EnsureBackend();
    button_ = std::make_unique<TTkBtn>(nullptr);
    button_->SetCaption("TkBtn");
    resize(button_->Width(), button_->Height());
}

TTkBtnWidget::~TTkBtnWidget() = default;

QString TTkBtnWidget::caption() const {
    return QString::fromStdString(button_->Caption());
}

void TTkBtnWidget::setCaption(const QString& caption) {
    button_->SetCaption(caption.toStdString());
    update();
}

void TTkBtnWidget::setPicture(const QPixmap& picture) {
    picture_ = picture;
    // A null pixmap leaves this without a graphic, and assigning it empties the button's picture.
    // The button copies it, so a local is enough.
    TPicture model;
    if (!picture.isNull()) {
        model.SetGraphic(ToBitmap(picture));
    }
    button_->SetPictureImg(&model);
    update();
}

TTkBtnWidget::Alignment TTkBtnWidget::alignment() const {
    switch (button_->Alignment()) {
    case taLeftJustify:
        return LeftJustify;
    case taRightJustify:
        return RightJustify;
    case taCenter:
        return Center;
    }
    return Center;
}

void TTkBtnWidget::setAlignment(Alignment alignment) {
    // Indexed by the widget's enum, so the order must follow LeftJustify, RightJustify, Center:
    // Center is 2 and picks taCenter.
    constexpr TAlignment kModel[] = {taLeftJustify, taRightJustify, taCenter};
    button_->SetAlignment(kModel[alignment]);
    update();
}

int TTkBtnWidget::bevelWidth() const {
    return button_->BevelWidth();
}

void TTkBtnWidget::setBevelWidth(int width) {
    // A negative width such as -3 is stored as 0.
    button_->SetBevelWidth(std::max(width, 0));
    update();
}

QSize TTkBtnWidget::sizeHint() const {
    return QSize(75, 25);
}

void TTkBtnWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    glimmer::qt::PainterDevice device(painter, TSize{width(), height()});
    button_->PaintOn(device);
}

void TTkBtnWidget::resizeEvent(QResizeEvent*) {
    // The model sits at 0, 0 whatever the widget's place in its parent, because painting and mouse
    // positions are relative to the widget.
    button_->SetBounds(0, 0, width(), height());
}

void TTkBtnWidget::mousePressEvent(QMouseEvent* event) {
    if (const auto button = ToMouseButton(event->button())) {
        const QPoint at = event->position().toPoint();
        // The 0 is an empty shift state: modifier keys do not reach the button.
        button_->UserMouseDown(*button, 0, at.x(), at.y());
        update();
    }
}

void TTkBtnWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (const auto button = ToMouseButton(event->button())) {
        const QPoint at = event->position().toPoint();
        button_->UserMouseUp(*button, 0, at.x(), at.y());
        update();
    }
}
