#include "platform/qt/TermSignals.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace glimmer::qt {

namespace {

int writeEnd = -1;

void OnTermSignal(int signal) {
    const auto byte = static_cast<unsigned char>(signal);
    if (writeEnd >= 0) {
        // Nothing can be done about a full pipe: a byte is already waiting then.
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
}

void Install(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // The end of the session (the terminal or the login going away).
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

TermSignals::TermSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) != 0) {
        fds_[0] = fds_[1] = -1;
        return;
    }
    writeEnd = fds_[1];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
    Install(&OnTermSignal);
}

TermSignals::~TermSignals() {
    if (fds_[0] < 0) {
        return;
    }
    Install(SIG_DFL);
    writeEnd = -1;
    notifier_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void TermSignals::Drain() {
    unsigned char byte = 0;
    while (::read(fds_[0], &byte, 1) == 1) {
        if (OnSignal) {
            OnSignal(byte);
        }
    }
}

} // namespace glimmer::qt
