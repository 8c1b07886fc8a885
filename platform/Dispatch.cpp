/*
 * Counts how deeply input deliveries are nested, so that DeliverInput handles exceptions only at
 * the outermost level. NestedLoopScope sets that shared count to zero for a modal loop and
 * restores it afterwards.
 */
#include "platform/Dispatch.h"

#include "platform/Application.h"

namespace glimmer {

namespace {
int deliveryDepth = 0;

class DepthGuard {
  public:
    DepthGuard() { ++deliveryDepth; }
    ~DepthGuard() { --deliveryDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
} // namespace

void DeliverInput(const std::function<void()>& action) {
    if (deliveryDepth > 0) {
        DepthGuard nested;
        action();
        return;
    }
    try {
        // Unwinding destroys this guard before the catch block runs, so HandleException starts at
        // depth zero.
        DepthGuard outermost;
        action();
    } catch (const Exception& error) {
        if (Application != nullptr) {
            Application->HandleException(error);
        } else {
            throw;
        }
    }
}

NestedLoopScope::NestedLoopScope() : savedDepth_(deliveryDepth) {
    deliveryDepth = 0;
}

NestedLoopScope::~NestedLoopScope() {
    deliveryDepth = savedDepth_;
}

} // namespace glimmer
