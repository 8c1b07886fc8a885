#pragma once
// A bitmap scripts make and change (BitmapData): premultiplied pixels that
// clips show live (attachBitmap, bitmap fills). Colours cross the script
// boundary as straight 0xAARRGGBB words, so a value written and read back
// loses what premultiplying rounds away, as it does in the reference player.

#include "swf/format/Bitmap.h"
#include "swf/format/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>

namespace swf {

// A rectangle of whole pixels; it may reach outside the bitmap.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Straight colour to stored form: premultiplied, or made opaque when the
// bitmap has no alpha.
std::uint32_t storeColor(std::uint32_t argb, bool transparent);
// Stored form back to straight colour.
std::uint32_t straightColor(std::uint32_t stored);
// Premultiplied `source` over premultiplied `dest`, as bitmap copies blend.
std::uint32_t blendOverStored(std::uint32_t dest, std::uint32_t source);

// The four channels as BitmapDataChannel numbers them.
enum ChannelBit : std::uint32_t {
    kRedChannel = 1,
    kGreenChannel = 2,
    kBlueChannel = 4,
    kAlphaChannel = 8,
};

class ScriptBitmap {
  public:
    // The reference's limits: up to 2880 pixels a side.
    static constexpr int kMaxSide = 2880;

    // Whether a bitmap of this size may be made.
    static bool validSize(double width, double height);

    ScriptBitmap(int width, int height, bool transparent, std::uint32_t fillArgb);
    // A copy of a decoded bitmap (a movie's exported picture).
    ScriptBitmap(Bitmap image, bool transparent);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return disposed_; }
    // Frees the pixels; the bitmap shows nothing from now on.
    void dispose();

    // What fills and attached bitmaps draw; empty once disposed.
    const Bitmap& image() const { return image_; }
    // Pixels for operations done outside this class (drawing, filters).
    Bitmap& imageForWriting() { return image_; }
    // The image shared with whatever draws it, kept alive by this bitmap.
    static std::shared_ptr<const Bitmap> sharedImage(const std::shared_ptr<ScriptBitmap>& self);

    bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < image_.width && y < image_.height;
    }
    std::uint32_t stored(int x, int y) const { return image_.at(x, y); }
    void store(int x, int y, std::uint32_t value) {
        image_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                      static_cast<std::size_t>(x)] = value;
    }

    // Straight 0xAARRGGBB; 0 outside the bitmap.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    // The colour only: a transparent bitmap keeps the pixel's alpha.
    void setPixel(int x, int y, std::uint32_t rgb);
    void fillRect(PixelRect rect, std::uint32_t argb);
    // Every pixel joined to (x, y) by pixels of its colour takes `argb`.
    void floodFill(int x, int y, std::uint32_t argb);
    void copyPixels(const ScriptBitmap& source, PixelRect from, PixelPoint to, bool mergeAlpha);
    // With the alpha of `alpha` (at `alphaAt`) in place of the source's own.
    void copyPixels(const ScriptBitmap& source, PixelRect from, PixelPoint to,
                    const ScriptBitmap& alpha, PixelPoint alphaAt, bool mergeAlpha);
    void copyChannel(const ScriptBitmap& source, PixelRect from, PixelPoint to,
                     std::uint32_t sourceChannel, std::uint32_t destChannel);
    void colorTransform(PixelRect rect, const ColorTransform& transform);
    // Moves the pixels by (dx, dy); what is uncovered keeps its old pixels.
    void scroll(int dx, int dy);
    // Per channel: source * multiplier + dest * (256 - multiplier), / 256.
    void merge(const ScriptBitmap& source, PixelRect from, PixelPoint to,
               const std::uint32_t multipliers[4]);
    // Each pixel becomes the sum of the four tables' entries for its channels.
    void paletteMap(const ScriptBitmap& source, PixelRect from, PixelPoint to,
                    std::span<const std::uint32_t, 256> red,
                    std::span<const std::uint32_t, 256> green,
                    std::span<const std::uint32_t, 256> blue,
                    std::span<const std::uint32_t, 256> alpha);

  private:
    Bitmap image_;
    bool transparent_ = true;
    bool disposed_ = false;
};

} // namespace swf
