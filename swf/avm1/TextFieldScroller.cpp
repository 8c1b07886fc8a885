#include "swf/avm1/TextFieldScroller.h"

#include "swf/avm1/TextFieldObject.h"
#include "swf/player/TextFieldWalk.h"

#include <memory>
#include <vector>

namespace swf::avm1 {

void reportScrolledFields(Vm& vm, Clip& root) {
    // Handlers may change the lists: first find the fields, then tell them.
    std::vector<std::shared_ptr<TextField>> scrolled;
    forEachTextField(root, [&scrolled](Clip&, const std::shared_ptr<TextField>& field) {
        // A field with no object yet has no handlers to tell.
        if (field->scriptObject() && field->takeScrollChange())
            scrolled.push_back(field);
    });
    for (const std::shared_ptr<TextField>& field : scrolled)
        if (auto* object = static_cast<TextFieldObject*>(field->scriptObject()))
            tellFieldListeners(vm, *object, "onScroller");
}

} // namespace swf::avm1
