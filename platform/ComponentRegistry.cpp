/*
 * Keeps one process-wide list of component classes and their factories, in order of first
 * registration.
 */
#include "platform/ComponentRegistry.h"

namespace {

std::vector<TRegisteredComponent>& Palette() {
    // Built on first use, so static initializers in other sources can register in any order.
    static std::vector<TRegisteredComponent> palette;
    return palette;
}

} // namespace

void RegisterComponentClass(const std::string& page, const std::string& className,
                            TComponentFactory create) {
    for (TRegisteredComponent& entry : Palette()) {
        if (entry.className == className) {
            // A repeated class name replaces its entry and keeps its place.
            entry = TRegisteredComponent{page, className, std::move(create)};
            return;
        }
    }
    Palette().push_back(TRegisteredComponent{page, className, std::move(create)});
}

const std::vector<TRegisteredComponent>& RegisteredComponents() {
    return Palette();
}
