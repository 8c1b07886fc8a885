/*
 * Keeps the stage's picture in one surface: Update takes on a new look, Refresh reuses the last
 * one, and both end in Draw, where the player redraws what changed.
 */
#include "flash/StageImage.h"

namespace glimmer::flash {

std::vector<swf::PictureRect> StageImage::Update(swf::Player& player, const StageLook& look) {
    if (surface_.width != look.width || surface_.height != look.height) {
        surface_ = swf::Surface(look.width, look.height);
        // A new surface has none of the earlier picture, so drawing only the changes would leave
        // the rest blank.
        whole_ = true;
    }
    look_ = look;
    return Draw(player);
}

std::vector<swf::PictureRect> StageImage::Refresh(swf::Player& player) {
    if (!look_) {
        return {};
    }
    return Draw(player);
}

void StageImage::Forget() {
    whole_ = true;
}

std::vector<swf::PictureRect> StageImage::Draw(swf::Player& player) {
    if (whole_) {
        player.forgetPicture();
        whole_ = false;
    }
    return player.renderChanges(surface_, look_->view, look_->scale, look_->quality,
                                look_->background);
}

} // namespace glimmer::flash
