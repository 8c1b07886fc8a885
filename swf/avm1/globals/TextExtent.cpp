// TextFormat.getTextExtent: the text laid out in the format, with the
// movie's embedded font of that name when it has one, else the system's.
// Lines count whole pixels of ascent and descent, as the reference's do.

#include "swf/avm1/Object.h"
#include "swf/avm1/TextFormatValues.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/TextFormatObject.h"
#include "swf/player/RunContext.h"
#include "swf/text/FontCatalog.h"
#include "swf/text/TextLayout.h"
#include "swf/text/Utf8.h"

#include <cmath>

namespace swf::avm1 {

namespace {

// The room a field has on one line when nothing wraps it.
constexpr double kUnboundedWidth = 1e9;

text::TextLayout layOut(RunContext& ctx, const text::TextStyle& style, const std::string& chars,
                        std::optional<double> wrapWidth) {
    text::FontCatalog& fonts = *ctx.fonts;
    const bool embedded =
        !fonts.findEmbedded(ctx.movie, style.font, style.bold, style.italic).empty();
    text::LayoutFrame frame;
    frame.width = wrapWidth ? *wrapWidth * kTwipsPerPixel : kUnboundedWidth;
    frame.wordWrap = wrapWidth.has_value();
    frame.emptyStyle = style;
    const text::StyledText content(text::decodeUtf8(chars), style);
    return text::layoutText(content, frame, [&](const text::TextStyle& s, char32_t c) {
        return fonts.faceFor(s, ctx.movie, embedded, c);
    });
}

} // namespace

Value getTextExtent(Vm& vm, Object* self, std::span<const Value> args) {
    RunContext* ctx = vm.runContext();
    if (!self || !ctx || args.empty())
        return {};
    text::TextStyle style;
    applyTextFormat(vm, self, style);
    const std::string chars = vm.toString(args[0]);
    std::optional<double> wrapWidth;
    if (args.size() > 1) {
        const double width = vm.toNumber(args[1]);
        if (std::isfinite(width) && width > 0)
            wrapWidth = std::min(width, 1e6);
    }
    const text::TextLayout laid = layOut(*ctx, style, chars, wrapWidth);
    const text::LaidLine& first = laid.lines.front();
    const double ascent = std::round(pixelsOfTwips(first.ascent));
    const double descent = std::round(pixelsOfTwips(first.descent));
    const double width = std::floor(pixelsOfTwips(laid.textWidth));
    const double height = static_cast<double>(laid.lines.size()) * (ascent + descent);
    constexpr double kGutters = 4.0; // two pixels on each side
    Object* extent = vm.newObject();
    extent->setProto(nullptr);
    extent->set("ascent", Value(ascent));
    extent->set("descent", Value(descent));
    extent->set("width", Value(width));
    extent->set("height", Value(height));
    extent->set("textFieldHeight", Value(height + kGutters));
    extent->set("textFieldWidth", Value(wrapWidth ? *wrapWidth : width + kGutters));
    return Value(extent);
}

} // namespace swf::avm1
