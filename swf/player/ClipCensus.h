#pragma once
// What the instances of one movie hold beyond its file. Clips multiply, and
// scripts create objects and give names at will; the clips of a movie share
// one census, and what would take it past its limits is refused (an instance
// stays empty, a script's call gives nothing back), so no movie can fill
// memory through its display list.

#include <cstddef>
#include <memory>

namespace swf {

struct ClipCensus {
    std::size_t timelines = 0; // live clips with a timeline of their own
    std::size_t heldBytes = 0; // long names and objects made by scripts

    // Past this many live timelines, further sprite instances stay empty.
    static constexpr std::size_t kMaxTimelines = 10'000;
    static constexpr std::size_t kMaxHeldBytes = 64u << 20;
    // Names shorter than this are not worth counting.
    static constexpr std::size_t kCountedNameLength = 64;
    static constexpr std::size_t kClipNameCopies = 2;
    // What an entry a script places weighs, before its name and text.
    static constexpr std::size_t kScriptEntryBytes = 512;
    static constexpr std::size_t kScriptFieldBytes = 4096;
    // What a character of a field's text weighs, laid out.
    static constexpr std::size_t kTextCharBytes = 64;
};

// Bytes held in a census while any copy of the charge lives.
using CensusCharge = std::shared_ptr<const void>;

// Charges `bytes` to `census` into `charge` (replacing what it held); false,
// with `charge` untouched, when they do not fit.
bool chargeCensus(const std::shared_ptr<ClipCensus>& census, std::size_t bytes,
                  CensusCharge& charge);

// Bytes `census` could still hold if `replaced` were given back.
std::size_t censusRoom(const ClipCensus& census, const CensusCharge& replaced);

// What an instance name kept `copies` times weighs; nothing below the
// counted length. A clip keeps its name twice (its own and its parent's
// entry), buttons and fields once, in their entry.
std::size_t nameWeight(std::size_t length, std::size_t copies);

} // namespace swf
