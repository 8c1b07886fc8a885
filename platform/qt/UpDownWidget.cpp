/*
 * Turns clicks on two child buttons into OnStep calls, when a callback is set, and splits the
 * widget's area between them on each resize.
 */
#include "platform/qt/UpDownWidget.h"

#include <QToolButton>

namespace glimmer::qt {

namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDownWidget::UpDownWidget(QWidget* parent)
    : QWidget(parent), up_(ArrowButton(this, Qt::UpArrow)),
      down_(ArrowButton(this, Qt::DownArrow)) {
    QObject::connect(up_, &QToolButton::clicked, this, [this] {
        if (OnStep) {
            OnStep(true);
        }
    });
    QObject::connect(down_, &QToolButton::clicked, this, [this] {
        if (OnStep) {
            OnStep(false);
        }
    });
}

void UpDownWidget::resizeEvent(QResizeEvent* /*event*/) {
    // The lower button takes the odd pixel: a height of 25 gives 12 above and 13 below.
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

} // namespace glimmer::qt
