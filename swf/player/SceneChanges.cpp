#include "swf/player/SceneChanges.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace swf {

namespace {

// Rectangles this close are drawn as one: a render has a cost of its own.
constexpr int kJoinDistance = 8;
// Past this many rectangles they are gathered into fewer.
constexpr std::size_t kMostAreas = 32;
// So many are gathered into one at once: sorting them out would cost more
// than it saves.
constexpr std::size_t kManyAreas = 256;

// Where each object stands in a scan; objects met twice count as changed.
struct Index {
    std::unordered_map<std::uint64_t, std::size_t> at;
    std::unordered_set<std::uint64_t> repeated;

    explicit Index(std::span<const DrawnItem> items) {
        at.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!at.emplace(items[i].who, i).second)
                repeated.insert(items[i].who);
    }
    bool steady(std::uint64_t who) const { return at.contains(who) && !repeated.contains(who); }
};

bool near(const PictureRect& a, const PictureRect& b) {
    return !a.grownBy(kJoinDistance).intersect(b).empty();
}

// Objects present in both scans whose order among each other changed: all
// between the first and the last that moved, since any of them may now
// cover another differently.
std::unordered_set<std::uint64_t> reordered(std::span<const DrawnItem> before,
                                            std::span<const DrawnItem> after, const Index& was,
                                            const Index& is) {
    std::vector<std::uint64_t> oldOrder;
    std::vector<std::uint64_t> newOrder;
    for (const DrawnItem& item : before)
        if (was.steady(item.who) && is.steady(item.who))
            oldOrder.push_back(item.who);
    for (const DrawnItem& item : after)
        if (was.steady(item.who) && is.steady(item.who))
            newOrder.push_back(item.who);
    std::unordered_set<std::uint64_t> moved;
    std::size_t first = 0;
    while (first < oldOrder.size() && oldOrder[first] == newOrder[first])
        ++first;
    if (first == oldOrder.size())
        return moved;
    std::size_t last = oldOrder.size() - 1;
    while (oldOrder[last] == newOrder[last])
        --last;
    for (std::size_t i = first; i <= last; ++i) {
        moved.insert(oldOrder[i]);
        moved.insert(newOrder[i]);
    }
    return moved;
}

// Joining two may bring a third within reach: goes on until nothing joins.
void joinNear(std::vector<PictureRect>& areas) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                if (near(areas[i], areas[j])) {
                    areas[i] = areas[i].unite(areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    j = i;
                }
    }
}

} // namespace

std::vector<PictureRect> changedAreas(std::span<const DrawnItem> before,
                                      std::span<const DrawnItem> after) {
    const Index was(before);
    const Index is(after);
    const std::unordered_set<std::uint64_t> moved = reordered(before, after, was, is);
    std::vector<PictureRect> areas;
    auto add = [&areas](const PictureRect& r) {
        if (!r.empty())
            areas.push_back(r);
    };
    for (const DrawnItem& item : after) {
        if (!was.steady(item.who) || !is.steady(item.who) || moved.contains(item.who)) {
            add(item.box);
            continue;
        }
        const DrawnItem& old = before[was.at.at(item.who)];
        if (old.look != item.look || !(old.box == item.box)) {
            add(old.box);
            add(item.box);
        }
    }
    for (const DrawnItem& item : before)
        if (!is.steady(item.who) || !was.steady(item.who) || moved.contains(item.who))
            add(item.box);
    return gatherAreas(std::move(areas), kMostAreas);
}

std::vector<PictureRect> gatherAreas(std::vector<PictureRect> areas, std::size_t most) {
    if (areas.size() > kManyAreas) {
        PictureRect all;
        for (const PictureRect& r : areas)
            all = all.unite(r);
        return {all};
    }
    joinNear(areas);
    while (areas.size() > std::max<std::size_t>(most, 1)) {
        // The pair whose union adds the least area.
        std::size_t bestI = 0, bestJ = 1;
        std::int64_t bestCost = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const std::int64_t cost =
                    areas[i].unite(areas[j]).area() - areas[i].area() - areas[j].area();
                if (cost < bestCost) {
                    bestCost = cost;
                    bestI = i;
                    bestJ = j;
                }
            }
        areas[bestI] = areas[bestI].unite(areas[bestJ]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
        // The union may now overlap others.
        joinNear(areas);
    }
    return areas;
}

} // namespace swf
