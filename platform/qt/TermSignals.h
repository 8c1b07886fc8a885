#pragma once

// SIGTERM, SIGINT and SIGHUP as events of the UI thread: the handler only writes a byte
// to a pipe; a socket notifier reads it in the loop and runs OnSignal there.

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace glimmer::qt {

class TermSignals {
  public:
    TermSignals();
    ~TermSignals();
    TermSignals(const TermSignals&) = delete;
    TermSignals& operator=(const TermSignals&) = delete;

    std::function<void(int signal)> OnSignal;

  private:
    void Drain();

    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace glimmer::qt
