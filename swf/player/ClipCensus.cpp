#include "swf/player/ClipCensus.h"

namespace swf {

namespace {

// Returns its bytes to the census when the last copy of the charge goes.
struct HeldBytes {
    std::shared_ptr<ClipCensus> census;
    std::size_t bytes;

    HeldBytes(std::shared_ptr<ClipCensus> c, std::size_t b) : census(std::move(c)), bytes(b) {
        census->heldBytes += bytes;
    }
    ~HeldBytes() { census->heldBytes -= bytes; }
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;
};

} // namespace

std::size_t censusRoom(const ClipCensus& census, const CensusCharge& replaced) {
    const std::size_t returned =
        replaced ? static_cast<const HeldBytes*>(replaced.get())->bytes : 0;
    const std::size_t held = census.heldBytes - returned;
    return held >= ClipCensus::kMaxHeldBytes ? 0 : ClipCensus::kMaxHeldBytes - held;
}

bool chargeCensus(const std::shared_ptr<ClipCensus>& census, std::size_t bytes,
                  CensusCharge& charge) {
    if (bytes == 0) {
        charge.reset();
        return true;
    }
    // What the old charge holds is given back when it is replaced.
    if (bytes > censusRoom(*census, charge))
        return false;
    charge = std::make_shared<const HeldBytes>(census, bytes);
    return true;
}

std::size_t nameWeight(std::size_t length, std::size_t copies) {
    return length < ClipCensus::kCountedNameLength ? 0 : copies * length;
}

} // namespace swf
