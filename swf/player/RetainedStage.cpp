#include "swf/player/RetainedStage.h"

#include "swf/player/SceneChanges.h"

#include <algorithm>

namespace swf {

namespace {

// Past this share of the picture, drawing it all costs less than drawing
// its parts one by one.
constexpr double kMostPartial = 0.6;

} // namespace

std::vector<PictureRect> RetainedStage::update(Surface& target, const PictureSetup& setup,
                                               std::uint64_t version, const Scan& scan,
                                               const Draw& draw) {
    const PictureRect whole{0, 0, target.width, target.height};
    if (kept_ && kept_->setup == setup && kept_->version == version)
        return {};
    std::vector<DrawnItem> items = scan();
    std::vector<PictureRect> parts;
    if (kept_ && kept_->setup == setup) {
        std::int64_t area = 0;
        for (const PictureRect& changed : changedAreas(kept_->items, items)) {
            const PictureRect part = changed.intersect(whole);
            if (!part.empty()) {
                parts.push_back(part);
                area += part.area();
            }
        }
        if (static_cast<double>(area) > kMostPartial * static_cast<double>(whole.area()))
            parts = {whole};
    } else {
        parts = {whole};
    }
    for (const PictureRect& part : parts)
        drawPart(target, setup, part, draw);
    kept_ = Kept{setup, version, std::move(items)};
    return parts;
}

void RetainedStage::drawPart(Surface& target, const PictureSetup& setup, const PictureRect& part,
                             const Draw& draw) {
    // Drawn in place, with the coordinates of a drawing of all of it, so
    // every pixel comes out as that drawing gives it.
    target.drawArea = part;
    draw(target, setup.view);
    target.drawArea = kAllOfIt;
}

} // namespace swf
