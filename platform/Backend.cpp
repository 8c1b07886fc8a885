#include "platform/Backend.h"

#include <stdexcept>

namespace glimmer {

namespace {
Backend* installed = nullptr;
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
