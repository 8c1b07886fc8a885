#pragma once
// A whole parsed movie: header, dictionary, root timeline, and what went wrong.

#include "swf/format/Character.h"
#include "swf/format/Timeline.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace swf {

enum class Compression : std::uint8_t { None, Zlib, Lzma };

struct Header {
    std::uint8_t version = 0;
    Compression compression = Compression::None;
    std::uint32_t fileLength = 0; // as stated: the uncompressed size
    Rect stage;
    std::uint16_t frameRate = 0; // 8.8 fixed frames per second
    std::uint16_t frameCount = 0;

    double framesPerSecond() const { return frameRate / 256.0; }
};

struct FileAttributes {
    bool present = false;
    bool useDirectBlit = false;
    bool useGpu = false;
    bool hasMetadata = false;
    bool actionScript3 = false;
    bool useNetwork = false;
};

struct ImportedAsset {
    std::string url;
    std::uint16_t id = 0;
    std::string name;
};

struct Movie {
    Header header;
    FileAttributes attributes;
    // Nodes never move: a pointer to a character stays valid as long as the movie.
    std::unordered_map<std::uint16_t, Character> characters;
    Timeline timeline;                   // the root; headerFrameCount = header.frameCount
    std::optional<Rgba> backgroundColor; // the first SetBackgroundColor
    std::map<std::string, std::uint16_t> exports;
    // The root frame (0-based) whose tags export each name: scripts find a
    // name only once the playhead has come that far.
    std::map<std::string, int> exportFrames;
    std::vector<ImportedAsset> imports;
    std::vector<std::uint8_t> jpegTables; // shared tables of DefineBits
    // Problems met while reading; the movie holds what could be read.
    std::vector<std::string> warnings;

    // True when the movie runs under the newer script machine (version 9 and up
    // with the ActionScript3 flag); older movies ignore its bytecode.
    bool isAvm2() const { return header.version >= 9 && attributes.actionScript3; }

    const Character* find(std::uint16_t id) const {
        auto it = characters.find(id);
        return it == characters.end() ? nullptr : &it->second;
    }
    template <class T> const T* findAs(std::uint16_t id) const {
        const Character* c = find(id);
        return c ? std::get_if<T>(c) : nullptr;
    }
};

} // namespace swf
