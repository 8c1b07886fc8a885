// attachBitmap: a bitmap a script holds, shown on a clip's display list.

#include "swf/player/Clip.h"
#include "swf/player/ScriptBitmap.h"

namespace swf {

void Clip::attachBitmap(std::shared_ptr<ScriptBitmap> bitmap, Depth depth, bool smoothing,
                        RunContext& ctx) {
    DisplayObject object;
    if (!chargeCensus(census_, ClipCensus::kScriptEntryBytes, object.madeCharge))
        return;
    object.placedByScript = true;
    object.bitmap = std::move(bitmap);
    object.bitmapSmoothing = smoothing;
    removeChild(depth, ctx);
    list_[depth] = std::move(object);
    ctx.changed = true;
}

} // namespace swf
