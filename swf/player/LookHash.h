/*
 * Folds values one at a time into a 64-bit state; the typed overloads reduce to the std::uint64_t
 * one and return the object, so calls chain.
 */
#pragma once
// A fingerprint of what an object draws, fed value by value: equal values
// in the same order give the same fingerprint, and any change almost surely
// another.

#include "swf/format/Geometry.h"
#include "swf/player/DrawnScene.h"
#include "swf/render/PictureRect.h"

#include <bit>
#include <cstdint>

namespace swf {

class LookHash {
  public:
    // The constant keeps the default seed from starting at zero, a state that adding zeros would
    // leave unchanged.
    explicit LookHash(std::uint64_t seed = 0) : value_(seed ^ 0x9E3779B97F4A7C15ull) {}
    LookHash& add(std::uint64_t v) {
        // Multiplying carries changes only towards the high bits; the rotation brings those back
        // down for the next value.
        value_ = (std::rotl(value_, 5) ^ v) * 0x9E3779B97F4A7C15ull;
        return *this;
    }
    // The bits are what counts, so 0.0 and -0.0 give different fingerprints.
    LookHash& add(double v) { return add(std::bit_cast<std::uint64_t>(v)); }
    LookHash& add(int v) { return add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    LookHash& add(bool v) { return add(std::uint64_t{v}); }
    // The address counts, not what it points to.
    LookHash& add(const void* p) {
        return add(static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(p)));
    }
    LookHash& add(const Matrix& m) {
        return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty);
    }
    LookHash& add(Rgba c) {
        return add(std::uint64_t{c.r} << 24 | std::uint64_t{c.g} << 16 | std::uint64_t{c.b} << 8 |
                   c.a);
    }
    LookHash& add(const ColorTransform& t) {
        for (const std::int16_t v :
             {t.rMult, t.gMult, t.bMult, t.aMult, t.rAdd, t.gAdd, t.bAdd, t.aAdd})
            add(int{v});
        return *this;
    }
    LookHash& add(const Rect& r) { return add(r.xMin).add(r.xMax).add(r.yMin).add(r.yMax); }
    LookHash& add(const PictureRect& r) {
        return add(r.left).add(r.top).add(r.right).add(r.bottom);
    }
    LookHash& add(const DrawnItem& item) { return add(item.who).add(item.look).add(item.box); }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_;
};

} // namespace swf
