#pragma once
// The script heap: owns every object and scope, and frees the ones nothing
// reaches any more. Collection runs only between scripts, when no native
// frame holds a raw pointer, so the roots are what the machine names.

#include "swf/avm1/Value.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace swf::avm1 {

class Heap;

// Anything the heap owns. trace() marks what it refers to.
class GcCell {
  public:
    virtual ~GcCell() = default;
    virtual void trace(Heap& heap) = 0;

  private:
    friend class Heap;
    bool marked_ = false;
};

class Heap {
  public:
    Heap() = default;
    ~Heap();
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    // Objects a run of scripts may make before the next collection.
    static constexpr std::size_t kMaxAllocations = 4'000'000;

    // What a cell costs beyond its own size: the allocator's header and the
    // heap's pointer to it.
    static constexpr std::size_t kCellOverhead = 32;

    // Cells a script makes are charged to its memory allowance, so a loop of
    // `new Object()` is stopped as a loop of growing strings is.
    template <class T, class... Args> T* make(Args&&... args) {
        if (allocatedSinceCollect_ >= kMaxAllocations)
            throw ScriptAbort{"a script made too many objects and was stopped"};
        chargeMemory(sizeof(T) + kCellOverhead);
        auto cell = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = cell.get();
        cells_.push_back(std::move(cell));
        ++allocatedSinceCollect_;
        return raw;
    }

    // Marks `cell` and what it reaches (iteratively, so deep chains are safe).
    void mark(GcCell* cell);

    // Frees everything not marked since the last sweep. `markRoots` must mark
    // every root through mark().
    template <class F> void collect(F&& markRoots) {
        markRoots(*this);
        drain();
        sweep();
    }

    std::size_t size() const { return cells_.size(); }
    std::size_t allocatedSinceCollect() const { return allocatedSinceCollect_; }

  private:
    void drain();
    void sweep();

    std::vector<std::unique_ptr<GcCell>> cells_;
    std::vector<GcCell*> grey_;
    std::size_t allocatedSinceCollect_ = 0;
};

} // namespace swf::avm1
