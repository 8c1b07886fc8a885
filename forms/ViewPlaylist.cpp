/*
 * Keeps the playlist as a table in SaverSettings with a count and a next position. A scan refills
 * the table from the front; sequential and random picking then read it through one bounds check,
 * which turns a position outside the stored entries into an empty path.
 */
#include "forms/ViewPlaylist.h"

#include "forms/ViewFolderSearch.h"
#include "platform/SysUtils.h"
#include "settings/SaverSettings.h"

#include <algorithm>

namespace {

// The entry at `position` when it is one of the stored entries, else an empty path.
std::string StoredEntry(int position) {
    if (position < 0 || position >= SaverSettings.PlaylistCount) {
        return {};
    }
    return SaverSettings.Playlist[static_cast<std::size_t>(position)];
}

} // namespace

void ScanPlaylist(const std::string& imageFile) {
    SaverSettings.PlaylistCount = 0;
    SaverSettings.PlaylistIndex = 0;
    // Clears the whole table, so paths from a longer earlier scan do not linger behind the new
    // count.
    std::fill(SaverSettings.Playlist.begin(), SaverSettings.Playlist.end(), std::string());
    const std::string folder = ExtractFilePath(imageFile);
    for (const std::string& name : FindEntriesEndingIn(folder, ".swf")) {
        if (SaverSettings.PlaylistCount == MaxPlaylistEntries) {
            break;
        }
        SaverSettings.Playlist[static_cast<std::size_t>(SaverSettings.PlaylistCount)] =
            folder + name;
        ++SaverSettings.PlaylistCount;
    }
}

std::string NextSequentialEntry() {
    // The wrap waits for the next call: with 3 entries the index goes 1, 2, 3, and the fourth call
    // first resets it to 0.
    if (SaverSettings.PlaylistIndex == SaverSettings.PlaylistCount) {
        SaverSettings.PlaylistIndex = 0;
    }
    if (SaverSettings.PlaylistCount == 0) {
        return {};
    }
    std::string entry = StoredEntry(SaverSettings.PlaylistIndex);
    ++SaverSettings.PlaylistIndex;
    return entry;
}

std::string RandomEntry() {
    // With a count of 0 no position passes the check in StoredEntry, so any draw gives an empty
    // path.
    return StoredEntry(Random(SaverSettings.PlaylistCount));
}
