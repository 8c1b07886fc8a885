/*
 * Looks a ramp up by its stops, interpolation and colour transform, and builds it on a miss,
 * replacing the entry with the oldest stamp once the table is full. The returned reference lasts
 * only until the next miss, which may move or overwrite the entries.
 */
#include "swf/render/RampCache.h"

#include <algorithm>

namespace swf::render {

const GradientRamp& RampCache::ramp(std::span<const GradientStop> stops,
                                    Interpolation interpolation, const ColorTransform& transform) {
    // Ticking on each call gives entries distinct stamps, so the smallest marks the least recently
    // used.
    ++clock_;
    for (Entry& entry : entries_) {
        if (entry.interpolation == interpolation && entry.transform == transform &&
            std::equal(stops.begin(), stops.end(), entry.stops.begin(), entry.stops.end())) {
            entry.used = clock_;
            return entry.ramp;
        }
    }
    Entry fresh{std::vector<GradientStop>(stops.begin(), stops.end()), interpolation, transform,
                GradientRamp::build(stops, interpolation, transform), clock_};
    if (entries_.size() < kEntries) {
        entries_.push_back(std::move(fresh));
        return entries_.back().ramp;
    }
    Entry& oldest =
        *std::min_element(entries_.begin(), entries_.end(),
                          [](const Entry& a, const Entry& b) { return a.used < b.used; });
    oldest = std::move(fresh);
    return oldest.ramp;
}

} // namespace swf::render
