/*
 * Renders the form into an image and puts that image on the desktop window. Start binds the two
 * and asks for a full draw; Schedule gathers the areas due and starts a zero-length timer, so
 * requests made before it fires end in one Draw. The image is kept between draws, which lets
 * Exposed put it up again without rendering the form.
 */
#include "platform/qt/DesktopPainter.h"

#include "platform/qt/ForeignWindows.h"

#include <QPainter>

namespace glimmer::qt {

DesktopPainter::DesktopPainter() {
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    QObject::connect(&pending_, &QTimer::timeout, [this] { Draw(); });
}

DesktopPainter::~DesktopPainter() {
    if (desktop_ != 0) {
        ClearForeignWindow(desktop_);
    }
}

void DesktopPainter::Start(QWidget& form, unsigned long desktop) {
    form_ = &form;
    desktop_ = desktop;
    // Shown for Qt, so the form and its controls paint, but never mapped.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    WatchExposures(desktop);
    Schedule();
}

void DesktopPainter::Stop(const QWidget& form) {
    if (form_ != &form) {
        return;
    }
    pending_.stop();
    ClearForeignWindow(desktop_);
    form_ = nullptr;
    desktop_ = 0;
    image_ = QImage();
}

void DesktopPainter::Schedule() {
    whole_ = true;
    Schedule(QRect());
}

void DesktopPainter::Schedule(const QRect& part) {
    if (form_ == nullptr) {
        return;
    }
    due_ += part;
    if (!pending_.isActive()) {
        pending_.start();
    }
}

void DesktopPainter::Exposed(unsigned long window) {
    if (window == desktop_ && !image_.isNull()) {
        PutImageOnWindow(desktop_, image_);
    }
}

void DesktopPainter::Draw() {
    // Leaves `whole_` and `due_` as they are, so the areas still count at the next draw.
    if (form_ == nullptr || !form_->isVisible() || form_->size().isEmpty()) {
        return;
    }
    const qreal ratio = form_->devicePixelRatioF();
    // The image is in device pixels: a form of 800x600 at ratio 1.5 needs 1200x900. A new image
    // holds nothing drawn earlier, so all of it is due.
    if (image_.size() != form_->size() * ratio) {
        image_ = QImage(form_->size() * ratio, QImage::Format_RGB32);
        whole_ = true;
    }
    image_.setDevicePixelRatio(ratio);
    const QRect area = whole_ ? form_->rect() : due_.boundingRect().intersected(form_->rect());
    whole_ = false;
    due_ = QRegion();
    if (area.isEmpty()) {
        return;
    }
    {
        QPainter painter(&image_);
        painter.fillRect(area, Qt::black);
    }
    form_->render(&image_, area.topLeft(), QRegion(area));
    // Rounds outwards to whole pixels: at ratio 1.5, x 1 to 2 becomes 1.5 to 3 and then 1 to 3.
    const QRectF pixels(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    PutImageOnWindow(desktop_, image_, pixels.toAlignedRect());
}

} // namespace glimmer::qt
