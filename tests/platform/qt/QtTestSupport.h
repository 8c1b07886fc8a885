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
#include <memory>

namespace glimmer::qt::test {

// The process's backend, created on first use under `platform` ("offscreen",
// "xcb") and destroyed after the last test: Qt's own statics are gone by the
// time static objects die.
class BackendEnvironment : public ::testing::Environment {
  public:
    static QtBackend& Get(const char* platform) {
        if (!backend_) {
            setenv("QT_QPA_PLATFORM", platform, 1);
            backend_ = std::make_unique<QtBackend>(argc_, argv_);
        }
        return *backend_;
    }
    void TearDown() override { backend_.reset(); }

  private:
    static inline int argc_ = 1;
    static inline char name_[] = "test_platform_qt";
    static inline char* argv_[] = {name_, nullptr};
    static inline std::unique_ptr<QtBackend> backend_;
};

inline ::testing::Environment* const kBackendEnvironment =
    ::testing::AddGlobalTestEnvironment(new BackendEnvironment);

inline QtBackend& SharedBackend(const char* platform) {
    return BackendEnvironment::Get(platform);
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
