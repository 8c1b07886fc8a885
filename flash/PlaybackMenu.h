#pragma once

// The movie control's context menu: Play (checked while playing), Loop, Rewind,
// Forward, Back and the three quality levels.

class TPopupMenu;
class TShockwaveFlash;

namespace glimmer::flash {

// A menu owned by `control` whose lines act on it and follow its state.
TPopupMenu* CreatePlaybackMenu(TShockwaveFlash& control);

} // namespace glimmer::flash
