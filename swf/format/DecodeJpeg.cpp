#include "swf/format/BitmapDecoding.h"
#include "swf/format/ImageFile.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <string>

namespace swf {

namespace {

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void ignoreJpegMessage(j_common_ptr) {}

struct JpegJob {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::uint64_t maxPixels = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t>* rgb = nullptr;
    char error[JMSG_LENGTH_MAX + 16] = {};
};

bool acceptSize(JpegJob& job, unsigned width, unsigned height) {
    const std::uint64_t pixels = std::uint64_t{width} * height;
    if (width == 0 || height == 0 || width > unsigned(kMaxBitmapSide) ||
        height > unsigned(kMaxBitmapSide) || pixels > job.maxPixels) {
        std::snprintf(job.error, sizeof job.error, "JPEG of %ux%u is larger than allowed", width,
                      height);
        return false;
    }
    job.width = static_cast<int>(width);
    job.height = static_cast<int>(height);
    job.rgb->resize(static_cast<std::size_t>(pixels) * 3);
    return true;
}

// libjpeg leaves this function by longjmp on errors, so it holds no objects
// with destructors; the pixel buffer belongs to the caller.
bool runJpeg(JpegJob& job) {
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onJpegError;
    err.pub.output_message = ignoreJpegMessage;
    if (setjmp(err.jump) != 0) {
        std::snprintf(job.error, sizeof job.error, "JPEG: %s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, job.data, static_cast<unsigned long>(job.size));
    jpeg_read_header(&cinfo, TRUE);
    if (!acceptSize(job, cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = static_cast<std::size_t>(job.width) * 3;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = job.rgb->data() + std::size_t{cinfo.output_scanline} * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Joins shared tables and image into one stream. Movies often carry an
// end-of-image marker directly followed by a start-of-image marker (at the
// start of the data, or between tables and image); both markers go. The pair
// cannot occur inside entropy-coded data, where 0xFF is always escaped.
std::vector<std::uint8_t> joinJpegStream(std::span<const std::uint8_t> tables,
                                         std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t> joined;
    joined.reserve(tables.size() + image.size());
    joined.insert(joined.end(), tables.begin(), tables.end());
    joined.insert(joined.end(), image.begin(), image.end());
    std::vector<std::uint8_t> out;
    out.reserve(joined.size());
    for (std::size_t i = 0; i < joined.size(); ++i) {
        if (i + 3 < joined.size() && joined[i] == 0xFF && joined[i + 1] == 0xD9 &&
            joined[i + 2] == 0xFF && joined[i + 3] == 0xD8) {
            if (out.empty()) {
                // An empty stream so far: keep the start marker it then needs.
                out.push_back(0xFF);
                out.push_back(0xD8);
            }
            i += 3;
            continue;
        }
        out.push_back(joined[i]);
    }
    return out;
}

void applyAlpha(Bitmap& bmp, std::span<const std::uint8_t> zlibAlpha) {
    const std::size_t count = bmp.pixels.size();
    bool complete = false;
    const auto alpha = inflateZlib(zlibAlpha, count, &complete);
    if (alpha.size() < count) {
        return; // an unusable alpha plane leaves the image opaque
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t a = alpha[i];
        const std::uint32_t p = bmp.pixels[i];
        auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        bmp.pixels[i] =
            (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
    }
    bmp.hasAlpha = true;
}

} // namespace

Bitmap decodeJpeg(std::span<const std::uint8_t> image, std::span<const std::uint8_t> tables,
                  std::span<const std::uint8_t> zlibAlpha) {
    // From version 8 on the tags may hold a whole PNG or GIF file instead;
    // it brings its own transparency.
    if (imageFormatOf(image) == ImageFormat::Png)
        return decodePng(image);
    if (imageFormatOf(image) == ImageFormat::Gif)
        return decodeGif(image);
    if (image.empty()) {
        throw ReadError("empty JPEG data");
    }
    const auto stream = joinJpegStream(tables, image);
    std::vector<std::uint8_t> rgb;
    JpegJob job;
    job.data = stream.data();
    job.size = stream.size();
    job.maxPixels = pixelBudget(stream.size());
    job.rgb = &rgb;
    if (!runJpeg(job)) {
        throw ReadError(job.error);
    }
    Bitmap bmp;
    bmp.width = job.width;
    bmp.height = job.height;
    bmp.pixels.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < bmp.pixels.size(); ++i) {
        bmp.pixels[i] = 0xFF000000u | (std::uint32_t{rgb[i * 3]} << 16) |
                        (std::uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
    }
    if (!zlibAlpha.empty()) {
        applyAlpha(bmp, zlibAlpha);
    }
    return bmp;
}

} // namespace swf
