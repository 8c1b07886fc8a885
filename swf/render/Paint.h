#pragma once
// What a fill puts into the pixels it covers.

#include "swf/render/Surface.h"

namespace swf::render {

// A source of premultiplied colour per device pixel. Paints are sampled at
// pixel centres; painting multiplies by coverage and composites.
class Paint {
  public:
    virtual ~Paint() = default;

    // Colours of pixels x .. x + n - 1 of row y.
    virtual void shade(int x, int y, int n, Pixel* out) const = 0;

    // True when every pixel gets uniformColor(): painting then never calls
    // shade().
    bool isUniform() const { return uniform_; }
    Pixel uniformColor() const { return color_; }
    // True when every colour shade() gives has alpha 255: painting a whole
    // pixel then just replaces it.
    bool isOpaque() const { return opaque_; }

  protected:
    void setUniform(Pixel color) {
        uniform_ = true;
        color_ = color;
    }
    void setOpaque() { opaque_ = true; }

  private:
    bool uniform_ = false;
    bool opaque_ = false;
    Pixel color_ = 0;
};

// One colour everywhere.
class SolidPaint final : public Paint {
  public:
    explicit SolidPaint(Pixel color) { setUniform(color); }
    void shade(int, int, int n, Pixel* out) const override {
        for (int i = 0; i < n; ++i) {
            out[i] = uniformColor();
        }
    }
};

} // namespace swf::render
