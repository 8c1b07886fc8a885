#pragma once
// What a button record's raw filter list and blend mode byte say, in the
// form placed objects carry them.

#include "swf/format/Button.h"
#include "swf/format/Timeline.h"

#include <vector>

namespace swf {

// An unreadable list counts as no filters.
std::vector<Filter> buttonRecordFilters(const ButtonRecord& record);
BlendMode buttonRecordBlendMode(const ButtonRecord& record);

} // namespace swf
