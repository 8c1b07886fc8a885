#include "swf/avm1/Heap.h"

namespace swf::avm1 {

Heap::~Heap() {
    // Cells refer to each other by raw pointer; none dereferences another in
    // its destructor, so any order is safe.
    cells_.clear();
}

void Heap::mark(GcCell* cell) {
    if (!cell || cell->marked_)
        return;
    cell->marked_ = true;
    grey_.push_back(cell);
}

void Heap::drain() {
    while (!grey_.empty()) {
        GcCell* cell = grey_.back();
        grey_.pop_back();
        cell->trace(*this);
    }
}

void Heap::sweep() {
    std::size_t kept = 0;
    for (auto& cell : cells_) {
        if (cell->marked_) {
            cell->marked_ = false;
            cells_[kept++] = std::move(cell);
        }
    }
    cells_.resize(kept);
    allocatedSinceCollect_ = 0;
}

} // namespace swf::avm1
