#include "swf/avm1/TextFieldScroller.h"

#include "swf/avm1/TextFieldObject.h"
#include "swf/player/ButtonInstance.h"
#include "swf/player/Clip.h"
#include "swf/player/TextField.h"

#include <memory>
#include <vector>

namespace swf::avm1 {

namespace {

// A field with no object yet has no handlers to tell.
void collect(const std::shared_ptr<TextField>& field,
             std::vector<std::shared_ptr<TextField>>& out) {
    if (field->scriptObject() && field->takeScrollChange())
        out.push_back(field);
}

void collectScrolled(Clip& clip, std::vector<std::shared_ptr<TextField>>& out) {
    for (const auto& [depth, object] : clip.displayList()) {
        if (object.clip)
            collectScrolled(*object.clip, out);
        if (object.field)
            collect(object.field, out);
        if (object.button)
            for (const auto& [record, field] : object.button->stateFields)
                collect(field, out);
    }
}

} // namespace

void reportScrolledFields(Vm& vm, Clip& root) {
    // Handlers may change the lists: first find the fields, then tell them.
    std::vector<std::shared_ptr<TextField>> scrolled;
    collectScrolled(root, scrolled);
    for (const std::shared_ptr<TextField>& field : scrolled)
        if (auto* object = static_cast<TextFieldObject*>(field->scriptObject()))
            tellFieldListeners(vm, *object, "onScroller");
}

} // namespace swf::avm1
