#pragma once

#include <string>

// The viewer's playlist, kept in SaverSettings (Playlist, PlaylistCount,
// PlaylistIndex).

// The most movies a playlist holds; later entries of the folder are ignored.
inline constexpr int MaxPlaylistEntries = 256;

// Fills the playlist with the ".swf" entries of the folder of `imageFile`,
// each as the folder followed by the entry's name, and starts the sequential
// order again at the first entry.
void ScanPlaylist(const std::string& imageFile);

// The entry at PlaylistIndex, wrapping to the first entry after the last one;
// PlaylistIndex then points past it. An empty playlist gives an empty path.
std::string NextSequentialEntry();

// An entry drawn afresh from the whole playlist with the seeded generator.
// An empty playlist gives an empty path.
std::string RandomEntry();
