/*
 * Parses the raw bytes of filter records into the parameter structs the renderer runs.
 * decodeFilter opens a Reader on one record, and read() picks the parser for its kind. The parsers
 * take fields strictly in the order of the record, so moving one read shifts the fields after it.
 * A ReadError thrown on the way drops whatever was parsed so far.
 */
#include "swf/render/filters/DecodeFilter.h"

#include "swf/format/Reader.h"
#include "swf/format/Records.h"

namespace swf::render {

namespace {

constexpr std::uint8_t kInner = 0x80;
constexpr std::uint8_t kKnockout = 0x40;
constexpr std::uint8_t kCompositeSource = 0x20;
// Tested for bevels and gradient filters only; in a shadow's flags this bit belongs to the pass
// count.
constexpr std::uint8_t kOnTop = 0x10;

BevelType bevelTypeOf(std::uint8_t flags) {
    // On top wins over inner when both bits are set.
    if (flags & kOnTop)
        return BevelType::Full;
    return (flags & kInner) ? BevelType::Inner : BevelType::Outer;
}

BlurParams readBlurSize(Reader& r) {
    BlurParams blur;
    blur.blurX = static_cast<float>(r.fixed16());
    blur.blurY = static_cast<float>(r.fixed16());
    return blur;
}

BlurParams readBlur(Reader& r) {
    BlurParams blur = readBlurSize(r);
    // The pass count sits in the upper five bits: 0x18 gives 3.
    blur.passes = r.u8() >> 3;
    return blur;
}

// With `moved` false no angle or distance is read, and both keep their defaults.
ShadowParams readShadow(Reader& r, bool moved) {
    ShadowParams p;
    p.color = readRgba(r);
    p.blur = readBlurSize(r);
    if (moved) {
        p.angle = static_cast<float>(r.fixed16());
        p.distance = static_cast<float>(r.fixed16());
    }
    p.strength = static_cast<float>(r.fixed8());
    const std::uint8_t flags = r.u8();
    p.inner = flags & kInner;
    p.knockout = flags & kKnockout;
    p.hideObject = !(flags & kCompositeSource);
    // Low five bits: flags of 0xA3 mean inner, object kept, 3 passes.
    p.blur.passes = flags & 0x1f;
    return p;
}

// What bevels and gradient filters share after their colours: the blur,
// where the light falls from, the strength and the flags.
template <class Params> void readBevelLook(Reader& r, Params& p) {
    p.blur = readBlurSize(r);
    p.angle = static_cast<float>(r.fixed16());
    p.distance = static_cast<float>(r.fixed16());
    p.strength = static_cast<float>(r.fixed8());
    const std::uint8_t flags = r.u8();
    p.type = bevelTypeOf(flags);
    p.knockout = flags & kKnockout;
    // One bit fewer than for shadows, because 0x10 is kOnTop here: 0x93 gives Full and 3 passes.
    p.blur.passes = flags & 0x0f;
}

BevelParams readBevel(Reader& r) {
    BevelParams p;
    p.highlight = readRgba(r);
    p.shadow = readRgba(r);
    readBevelLook(r, p);
    return p;
}

GradientFilterParams readGradient(Reader& r, bool bevel) {
    GradientFilterParams p;
    p.bevel = bevel;
    const unsigned count = r.u8();
    p.stops.resize(count);
    // All colours come before the first ratio, so the two loops cannot be merged.
    for (auto& stop : p.stops)
        stop.color = readRgba(r);
    for (auto& stop : p.stops)
        stop.ratio = r.u8();
    readBevelLook(r, p);
    return p;
}

ConvolutionParams readConvolution(Reader& r) {
    ConvolutionParams p;
    p.columns = r.u8();
    p.rows = r.u8();
    p.divisor = r.f32();
    p.bias = r.f32();
    // Both counts are single bytes, so this is at most 255 * 255 = 65025 weights.
    p.matrix.resize(static_cast<std::size_t>(p.columns) * static_cast<std::size_t>(p.rows));
    for (float& weight : p.matrix)
        weight = r.f32();
    p.defaultColor = readRgba(r);
    const std::uint8_t flags = r.u8();
    p.clamp = flags & 0x02;
    p.preserveAlpha = flags & 0x01;
    return p;
}

ColorMatrixParams readColorMatrix(Reader& r) {
    ColorMatrixParams p;
    for (float& weight : p.matrix)
        weight = r.f32();
    return p;
}

FilterParams read(FilterKind kind, Reader& r) {
    switch (kind) {
    case FilterKind::DropShadow:
        return readShadow(r, true);
    case FilterKind::Blur:
        return readBlur(r);
    case FilterKind::Glow:
        return readShadow(r, false);
    case FilterKind::Bevel:
        return readBevel(r);
    case FilterKind::GradientGlow:
        return readGradient(r, false);
    case FilterKind::GradientBevel:
        return readGradient(r, true);
    case FilterKind::Convolution:
        return readConvolution(r);
    case FilterKind::ColorMatrix:
        return readColorMatrix(r);
    }
    return BlurParams{};
}

} // namespace

FilterParams decodeFilter(const Filter& filter) {
    // The list reader measured each record, so a short one was made by hand:
    // it filters nothing.
    try {
        Reader r(filter.data);
        return read(filter.kind, r);
    } catch (const ReadError&) {
        return ColorMatrixParams{};
    }
}

std::vector<FilterParams> decodeFilters(std::span<const Filter> filters) {
    std::vector<FilterParams> out;
    // One result per record, in the same order, as a short record still yields a filter.
    out.reserve(filters.size());
    for (const Filter& f : filters)
        out.push_back(decodeFilter(f));
    return out;
}

} // namespace swf::render
