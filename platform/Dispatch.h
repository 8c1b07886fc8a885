#pragma once

// Delivery of user input and timer ticks into the model. The outermost delivery
// catches an Exception that escapes the handlers and gives it to the application's
// standard display; deliveries nested inside a handler let it propagate to the
// handler's caller, as code that calls a setter expects.

#include <functional>

namespace glimmer {

void DeliverInput(const std::function<void()>& action);

// Marks a nested message loop (modal dialog, message box): input delivered inside it
// is outermost again.
class NestedLoopScope {
  public:
    NestedLoopScope();
    ~NestedLoopScope();
    NestedLoopScope(const NestedLoopScope&) = delete;
    NestedLoopScope& operator=(const NestedLoopScope&) = delete;

  private:
    int savedDepth_;
};

} // namespace glimmer
