/*
 * Covers the screens a form leaves free, and uncovers them again. Cover first drops an earlier
 * set, then builds one widget per remaining screen and keeps the form's address. Remove acts only
 * when handed that same form, and destroying the widgets is what takes them down.
 */
#include "platform/qt/ScreenBlankets.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace glimmer::qt {

namespace {

std::unique_ptr<QWidget> BlanketFor(QScreen& screen) {
    auto blanket = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint |
                                                          Qt::WindowStaysOnTopHint);
    blanket->setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette palette = blanket->palette();
    palette.setColor(QPalette::Window, Qt::black);
    blanket->setPalette(palette);
    blanket->setAutoFillBackground(true);
    blanket->setCursor(Qt::BlankCursor);
    blanket->setScreen(&screen);
    blanket->setGeometry(screen.geometry());
    blanket->showFullScreen();
    return blanket;
}

} // namespace

void ScreenBlankets::Cover(QWidget& form) {
    Clear();
    form_ = &form;
    // The form must already be on its own screen here, since whichever screen it reports is left
    // bare.
    const QScreen* covered = form.screen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != covered) {
            blankets_.push_back(BlanketFor(*screen));
        }
    }
    // Above the blankets, so the form keeps what stacking order gives it.
    form.raise();
}

void ScreenBlankets::Remove(const QWidget& form) {
    if (&form == form_) {
        Clear();
    }
}

void ScreenBlankets::Clear() {
    blankets_.clear();
    form_ = nullptr;
}

} // namespace glimmer::qt
