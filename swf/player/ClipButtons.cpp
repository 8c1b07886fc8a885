// Finding a placed button's entry: its script object reads and writes the
// placement there.

#include "swf/player/ButtonInstance.h"
#include "swf/player/Clip.h"

namespace swf {

DisplayObject* Clip::entryOf(const ButtonInstance& button) {
    for (auto& [depth, object] : list_)
        if (object.button.get() == &button)
            return &object;
    return nullptr;
}

} // namespace swf
