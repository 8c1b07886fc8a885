/*
 * Maps each clip event to the method name its clip's object is asked for and to the queue its
 * actions wait in.
 */
#include "swf/player/ClipEvent.h"

namespace swf {

// The views point at string literals, so they stay valid for the whole run.
std::string_view clipEventMethod(ClipEvent event) {
    switch (event) {
    case ClipEvent::Load:
        return "onLoad";
    case ClipEvent::EnterFrame:
        return "onEnterFrame";
    case ClipEvent::Unload:
        return "onUnload";
    case ClipEvent::MouseMove:
        return "onMouseMove";
    case ClipEvent::MouseDown:
        return "onMouseDown";
    case ClipEvent::MouseUp:
        return "onMouseUp";
    case ClipEvent::KeyDown:
        return "onKeyDown";
    case ClipEvent::KeyUp:
        return "onKeyUp";
    case ClipEvent::Data:
        return "onData";
    case ClipEvent::Press:
        return "onPress";
    case ClipEvent::Release:
        return "onRelease";
    case ClipEvent::ReleaseOutside:
        return "onReleaseOutside";
    case ClipEvent::RollOver:
        return "onRollOver";
    case ClipEvent::RollOut:
        return "onRollOut";
    case ClipEvent::DragOver:
        return "onDragOver";
    case ClipEvent::DragOut:
        return "onDragOut";
    case ClipEvent::Construct:
        return "onConstruct";
    // Both leave the switch and give an empty view. With no default here, a compiler can warn when
    // a new event is left out.
    case ClipEvent::Initialize:
    case ClipEvent::KeyPress:
        break;
    }
    return {};
}

ActionPriority priorityOf(ClipEvent event) {
    switch (event) {
    case ClipEvent::Initialize:
        return ActionPriority::Init;
    case ClipEvent::Construct:
        return ActionPriority::Construct;
    // An event added later waits in the normal queue unless it gets a case here.
    default:
        return ActionPriority::Normal;
    }
}

} // namespace swf
