#include "swf/player/ButtonInstance.h"

#include <algorithm>

namespace swf {

std::vector<const ButtonRecord*> ButtonInstance::shownRecords() const {
    std::vector<const ButtonRecord*> records;
    if (!definition)
        return records;
    const std::uint8_t bit = stateBitOf(look);
    for (const ButtonRecord& record : definition->records)
        if (record.states & bit)
            records.push_back(&record);
    std::stable_sort(
        records.begin(), records.end(),
        [](const ButtonRecord* a, const ButtonRecord* b) { return a->depth < b->depth; });
    return records;
}

} // namespace swf
