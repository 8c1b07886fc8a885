/*
 * Keeps the pointer to the one installed backend and a few answers that need no window system.
 * InstallBackend takes no ownership, and a null pointer uninstalls; CurrentBackend throws while
 * none is installed, which HasBackend can tell beforehand.
 */
#include "platform/Backend.h"

#include "platform/Form.h"

#include <chrono>
#include <stdexcept>

namespace glimmer {

namespace {
Backend* installed = nullptr;
}

std::int64_t Backend::TickCountMs() const {
    // The steady clock does not jump when the system time is changed, so only differences between
    // two readings have a meaning.
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

FrameMargins ClassicFormFrame(const TForm& form) {
    switch (form.BorderStyle()) {
    case bsNone:
        return FrameMargins{};
    case bsSizeable:
    case bsSizeToolWin:
        return FrameMargins{4, 23, 4, 4};
    default:
        return FrameMargins{3, 22, 3, 3};
    }
}

int Backend::PopupMenu(TControl&, TPoint, const std::vector<MenuLine>&) {
    return -1;
}

Backend& CurrentBackend() {
    if (installed == nullptr) {
        throw std::logic_error("no platform backend installed");
    }
    return *installed;
}

void InstallBackend(Backend* backend) {
    installed = backend;
}

bool HasBackend() {
    return installed != nullptr;
}

} // namespace glimmer
