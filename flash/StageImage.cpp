#include "flash/StageImage.h"

namespace glimmer::flash {

const swf::Surface& StageImage::Update(swf::Player& player, const StageLook& look) {
    const Rendered wanted{look, player.displayVersion()};
    if (rendered_ && rendered_->look == wanted.look && rendered_->version == wanted.version) {
        return surface_;
    }
    if (surface_.width != look.width || surface_.height != look.height) {
        surface_ = swf::Surface(look.width, look.height);
    }
    player.render(surface_, look.view, look.scale, look.quality, look.background);
    rendered_ = wanted;
    return surface_;
}

} // namespace glimmer::flash
