/*
 * Holds pixel images and loads them from BMP files. TPicture owns a single graphic and reports its
 * replacement through OnChange, while TBitmap stores the pixels row by row from the top without
 * padding. Loading a picture decodes into a new bitmap first and hands it to SetGraphic only once
 * that has succeeded.
 */
#include "platform/Picture.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <fstream>
#include <iterator>

namespace {

// Reads up to four bytes, lowest first, and raises EInvalidGraphic if they would run past the end
// of the data.
std::uint32_t ReadLittle(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    if (at + static_cast<std::size_t>(size) > bytes.size()) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

} // namespace

TBitmap::TBitmap(int width, int height, std::uint32_t argb) {
    SetSize(width, height);
    // SetSize has already filled the pixels with opaque black; this replaces it with the requested
    // colour.
    std::fill(pixels_.begin(), pixels_.end(), argb);
}

PixelsView TBitmap::Pixels() const {
    // The view points into pixels_, so it must not outlive the bitmap or be used after a resize.
    return PixelsView{pixels_.data(), width_, height_, width_};
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    return std::make_unique<TBitmap>(*this);
}

void TBitmap::SetSize(int width, int height) {
    // Negative sizes become zero, and the old pixels are discarded rather than kept or scaled.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
}

void TBitmap::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw EInvalidGraphic("Cannot open file \"" + path + "\"");
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    // 54 bytes cover the 14-byte file header and the 40-byte info header, which hold the fields
    // read below.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    const std::uint32_t dataOffset = ReadLittle(bytes, 10, 4);
    const auto width = static_cast<std::int32_t>(ReadLittle(bytes, 18, 4));
    const auto rawHeight = static_cast<std::int32_t>(ReadLittle(bytes, 22, 4));
    const std::uint32_t bitsPerPixel = ReadLittle(bytes, 28, 2);
    const std::uint32_t compression = ReadLittle(bytes, 30, 4);
    const bool uncompressed = compression == 0 || (compression == 3 && bitsPerPixel == 32);
    // The height limits also make the negation below free of overflow.
    if (width <= 0 || rawHeight == 0 || width > 32768 || rawHeight > 32768 || rawHeight < -32768 ||
        !uncompressed || (bitsPerPixel != 24 && bitsPerPixel != 32)) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    // BMP rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes, stored as
    // 12.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~3u;
    // Pixels go into a separate bitmap, so an exception on truncated data leaves this one
    // unchanged.
    TBitmap loaded(width, height);
    for (int row = 0; row < height; ++row) {
        // A positive height means the bottom row is stored first: with height 10, file row 0 lands
        // at y 9.
        const int y = bottomUp ? height - 1 - row : row;
        const std::size_t rowStart = dataOffset + static_cast<std::size_t>(row) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = rowStart + static_cast<std::size_t>(x) * bytesPerPixel;
            // Three bytes are read for 32-bit pixels too; the fourth is ignored and the result is
            // made opaque.
            const std::uint32_t bgr = ReadLittle(bytes, at, 3);
            loaded.SetPixel(x, y, 0xFF000000u | bgr); // BGR bytes read little-endian are 0xRRGGBB
        }
    }
    *this = std::move(loaded);
}

// A graphic of another type is also replaced by an empty bitmap, which destroys it and fires
// OnChange.
TBitmap* TPicture::Bitmap() {
    auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get());
    if (bitmap == nullptr) {
        graphic_ = std::make_unique<TBitmap>();
        bitmap = static_cast<TBitmap*>(graphic_.get());
        Changed();
    }
    return bitmap;
}

void TPicture::Assign(const TPicture* other) {
    if (other == this) {
        return;
    }
    // Clone gives this picture its own copy, so later edits to either one do not show in the
    // other.
    graphic_ = (other != nullptr && other->graphic_) ? other->graphic_->Clone() : nullptr;
    Changed();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::LoadFromFile(const std::string& path) {
    if (AnsiLowerCase(ExtractFileExt(path)) != ".bmp") {
        throw EInvalidGraphic("Unknown picture file extension (" + ExtractFileExt(path) + ")");
    }
    auto bitmap = std::make_unique<TBitmap>();
    // If this throws, the picture keeps its present graphic and OnChange does not run.
    bitmap->LoadFromFile(path);
    SetGraphic(std::move(bitmap));
}

void TPicture::Changed() {
    if (OnChange) {
        // Handlers receive a null sender and must not dereference it.
        OnChange(nullptr);
    }
}
