/*
 * Decodes the first image of a GIF held in memory into a Bitmap the size of the logical screen.
 * giflib pulls its input through a callback over the byte span, and the palette indices it returns
 * are turned into opaque pixels at the image's position on the screen. Pixels that are
 * transparent, uncovered or without a palette entry stay zero. Failures are thrown as ReadError,
 * and the giflib handle is closed on every way out.
 */
#include "swf/format/ImageFile.h"
#include "swf/format/Reader.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <string>

namespace swf {

namespace {

struct MemoryInput {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

// At the end of the input this returns fewer bytes than wanted, which giflib treats as a read
// failure. The offset never passes the end, so the subtraction cannot wrap.
int readFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    const std::size_t left = input->bytes.size() - input->offset;
    const std::size_t count = std::min(left, static_cast<std::size_t>(std::max(wanted, 0)));
    std::memcpy(out, input->bytes.data() + input->offset, count);
    input->offset += count;
    return static_cast<int>(count);
}

// Closing also frees the saved images and colour tables, so pointers into them are good only while
// this object lives; decodeGif copies the colours out.
struct GifFile {
    GifFileType* gif = nullptr;
    ~GifFile() {
        int error = 0;
        if (gif)
            DGifCloseFile(gif, &error);
    }
};

[[noreturn]] void fail(int error) {
    // giflib returns null for a code it does not know.
    const char* why = GifErrorString(error);
    throw ReadError(std::string("GIF: ") + (why ? why : "unreadable"));
}

// The colour index drawn transparent in the first image, if any.
int transparentIndex(const GifFileType* gif) {
    // Only the control block belonging to image 0 counts. The const_cast is there because giflib's
    // function takes a non-const pointer.
    GraphicsControlBlock control;
    if (gif->ImageCount > 0 &&
        DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), 0, &control) == GIF_OK)
        return control.TransparentColor;
    return NO_TRANSPARENT_COLOR;
}

} // namespace

// The first image is drawn onto the logical screen, which starts transparent.
Bitmap decodeGif(std::span<const std::uint8_t> bytes) {
    MemoryInput input{bytes};
    int error = 0;
    GifFile file;
    file.gif = DGifOpen(&input, readFromMemory, &error);
    if (!file.gif)
        fail(error);
    GifFileType* gif = file.gif;
    const std::uint64_t width = static_cast<std::uint64_t>(std::max(gif->SWidth, 0));
    const std::uint64_t height = static_cast<std::uint64_t>(std::max(gif->SHeight, 0));
    // The size is checked before any image is decoded or pixel memory allocated. The sides are
    // tested first, and the product is 64-bit, so it cannot overflow.
    if (width == 0 || height == 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        width * height > kMaxBitmapPixels)
        throw ReadError("GIF: " + std::to_string(width) + "x" + std::to_string(height) +
                        " is not a size a bitmap may have");
    // A failure after at least one image was recorded is tolerated, so a file damaged further on
    // can still give its first image.
    if (DGifSlurp(gif) != GIF_OK && gif->ImageCount == 0)
        fail(gif->Error);
    if (gif->ImageCount == 0)
        throw ReadError("GIF: no image");
    const SavedImage& image = gif->SavedImages[0];
    // The image's own colour table takes precedence over the screen's.
    const ColorMapObject* colours =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (!colours || !image.RasterBits)
        throw ReadError("GIF: no colour table");
    const int transparent = transparentIndex(gif);
    Bitmap bmp;
    bmp.width = static_cast<int>(width);
    bmp.height = static_cast<int>(height);
    bmp.pixels.assign(static_cast<std::size_t>(width * height), 0);
    const GifImageDesc& where = image.ImageDesc;
    for (int y = 0; y < where.Height; ++y) {
        // The image rectangle may reach beyond the screen; rows and columns outside are skipped,
        // not moved.
        const int row = where.Top + y;
        if (row < 0 || row >= bmp.height)
            continue;
        for (int x = 0; x < where.Width; ++x) {
            const int column = where.Left + x;
            const int index = image.RasterBits[static_cast<std::size_t>(y) * where.Width + x];
            // NO_TRANSPARENT_COLOR is -1, which no raster byte equals, so without a transparent
            // colour this test drops nothing.
            if (column < 0 || column >= bmp.width || index == transparent ||
                index >= colours->ColorCount)
                continue;
            const GifColorType c = colours->Colors[index];
            // With alpha at 0xFF, premultiplied and plain colour are the same, so no scaling is
            // needed.
            bmp.pixels[static_cast<std::size_t>(row) * bmp.width + column] =
                0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
        }
    }
    // Looks at the finished pixels, so an image that leaves part of the screen uncovered counts as
    // having alpha even without a transparent index.
    bmp.hasAlpha = std::any_of(bmp.pixels.begin(), bmp.pixels.end(),
                               [](std::uint32_t p) { return (p >> 24) != 0xFF; });
    return bmp;
}

} // namespace swf
