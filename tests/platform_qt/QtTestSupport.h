#pragma once

// Shared pieces of the Qt backend tests: one backend per process (Qt allows one
// application object), and waiting on Qt's loop for a condition.

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/qt/QtBackend.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace glimmer::qt::test {

// The process's backend, created on first use; under `platform` ("offscreen", "xcb").
inline QtBackend& SharedBackend(const char* platform) {
    static int argc = 1;
    static char name[] = "test_platform_qt";
    static char* argv[] = {name, nullptr};
    static QtBackend* backend = [platform] {
        setenv("QT_QPA_PLATFORM", platform, 1);
        static QtBackend instance(argc, argv);
        return &instance;
    }();
    return *backend;
}

// Runs Qt's loop until `done` or `limitMs`; returns whether `done` came true.
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Runs `action` from the loop as soon as `ready` holds (polling every few ms).
inline void WhenReady(std::function<bool()> ready, std::function<void()> action) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout,
                     [poll, ready = std::move(ready), action = std::move(action)] {
                         if (ready()) {
                             poll->stop();
                             poll->deleteLater();
                             action();
                         }
                     });
    poll->start();
}

class OffscreenTest : public ::testing::Test {
  protected:
    void TearDown() override { QCoreApplication::processEvents(); }

    template <class W> W* WidgetOf(const TControl& control) {
        return dynamic_cast<W*>(backend.PeerWidget(control));
    }

    QtBackend& backend = SharedBackend("offscreen");
    ApplicationScope app{backend};
};

} // namespace glimmer::qt::test
