/*
 * Turns stage pixels and degrees into the twips, matrices, fills and edges a movie stores. Nothing
 * here keeps state between calls: a scene builds a fill, hands it to a shape function, defines the
 * resulting shape in its movie and places it with a matrix from placeAt.
 */
#include "tools/demo/DemoKit.h"

#include "swf/writer/ShapeBuilder.h"

#include <cmath>
#include <numbers>

namespace glimmer::demo {

namespace {

// Gradient space runs from -16384 to 16384 twips.
constexpr double kGradientSquare = 32768.0;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

// Rounds to the nearest twip rather than cutting off; at SWF's 20 twips to the pixel, 2.4 pixels
// give 48.
swf::Twips twips(double pixels) {
    return static_cast<swf::Twips>(std::lround(pixels * swf::kTwipsPerPixel));
}

swf::MovieOptions demoMovieOptions() {
    swf::MovieOptions options;
    options.width = kStageWidth;
    options.height = kStageHeight;
    options.frameRate = kFrameRate;
    options.compress = true;
    return options;
}

// Divides by 119 rather than 120, so that the last frame, number 119, gives exactly 1.
double progress(int frame) {
    return static_cast<double>(frame) / (kFrameCount - 1);
}

// A raised cosine, so the value leaves and reaches its ends smoothly. With 2 cycles it peaks at
// progress 0.25 and 0.75; the count must be whole for the movie to finish back at 0.
double pulse(int frame, double cycles) {
    return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * cycles * progress(frame));
}

swf::Matrix placeAt(double x, double y, double scale, double degrees) {
    const double c = std::cos(radians(degrees)) * scale;
    const double s = std::sin(radians(degrees)) * scale;
    // Scale and rotation are plain factors, while the offset is in twips. Stage y grows downwards,
    // so positive degrees turn clockwise.
    return swf::Matrix{c, s, -s, c, static_cast<double>(twips(x)), static_cast<double>(twips(y))};
}

swf::FillStyle solidFill(swf::Rgba color) {
    swf::FillStyle fill;
    fill.color = color;
    return fill;
}

swf::FillStyle linearFill(std::vector<swf::GradientStop> stops, double x, double y, double size,
                          double degrees) {
    swf::FillStyle fill;
    fill.kind = swf::FillKind::LinearGradient;
    fill.gradient.stops = std::move(stops);
    // A size of 100 pixels is 2000 twips, a scale of about 0.061. Turned by 90 degrees, the
    // gradient runs downwards with its first stop at the top.
    fill.gradient.matrix = placeAt(x, y, twips(size) / kGradientSquare, degrees);
    return fill;
}

swf::FillStyle radialFill(std::vector<swf::GradientStop> stops, double x, double y, double radius) {
    // A radial gradient's circle just touches the sides of the gradient square, so the square must
    // be as wide as the diameter.
    swf::FillStyle fill = linearFill(std::move(stops), x, y, 2.0 * radius);
    fill.kind = swf::FillKind::RadialGradient;
    return fill;
}

swf::FillStyle bitmapFill(std::uint16_t bitmapId, double scale, double degrees) {
    swf::FillStyle fill;
    fill.kind = swf::FillKind::Bitmap;
    fill.bitmapId = bitmapId;
    // The matrix takes bitmap pixels to twips, hence the extra factor: at scale 1 one bitmap pixel
    // covers 20 twips.
    fill.bitmapMatrix = placeAt(0.0, 0.0, scale * swf::kTwipsPerPixel, degrees);
    return fill;
}

swf::Shape rectangleShape(double x, double y, double width, double height,
                          const swf::FillStyle& fill) {
    swf::ShapeBuilder builder;
    builder.fill1(builder.addFill(fill));
    builder.rectangle(swf::Rect{twips(x), twips(x + width), twips(y), twips(y + height)});
    return builder.build();
}

// Eight quadratic arcs; each control point lies where the tangents of its ends meet.
swf::Shape circleShape(double x, double y, double radius, const swf::FillStyle& fill) {
    constexpr int kArcs = 8;
    // Each arc spans 45 degrees, so its control point sits at radius / cos(22.5 degrees): about
    // 108.2 for a radius of 100.
    const double controlRadius = radius / std::cos(std::numbers::pi / kArcs);
    swf::ShapeBuilder builder;
    builder.fill1(builder.addFill(fill));
    builder.moveTo(twips(x + radius), twips(y));
    for (int i = 1; i <= kArcs; ++i) {
        const double middle = 2.0 * std::numbers::pi * (i - 0.5) / kArcs;
        const double end = 2.0 * std::numbers::pi * i / kArcs;
        builder.curveTo(twips(x + controlRadius * std::cos(middle)),
                        twips(y + controlRadius * std::sin(middle)),
                        twips(x + radius * std::cos(end)), twips(y + radius * std::sin(end)));
    }
    return builder.build();
}

std::vector<swf::Point> starCorners(int points, double outerRadius, double innerRadius,
                                    double degrees) {
    std::vector<swf::Point> corners;
    for (int i = 0; i < 2 * points; ++i) {
        // Even corners are tips and odd ones notches; 5 points give 10 corners, 36 degrees apart.
        const double radius = i % 2 == 0 ? outerRadius : innerRadius;
        const double angle = radians(degrees) + std::numbers::pi * i / points;
        corners.push_back(
            swf::Point{twips(radius * std::cos(angle)), twips(radius * std::sin(angle))});
    }
    return corners;
}

swf::Shape polygonShape(const std::vector<swf::Point>& corners, const swf::FillStyle& fill) {
    swf::ShapeBuilder builder;
    builder.fill1(builder.addFill(fill));
    // The list must hold at least one corner, since front() has no meaning on an empty one.
    builder.moveTo(corners.front().x, corners.front().y);
    // Runs one past the end so the modulo leads back to corner 0 and closes the outline; four
    // corners are visited as 1, 2, 3, 0.
    for (std::size_t i = 1; i <= corners.size(); ++i) {
        const swf::Point& to = corners[i % corners.size()];
        builder.lineTo(to.x, to.y);
    }
    return builder.build();
}

swf::PlaceObject moveTo(std::uint16_t depth, const swf::Matrix& matrix) {
    swf::PlaceObject placement;
    placement.depth = depth;
    placement.move = true;
    placement.matrix = matrix;
    return placement;
}

} // namespace glimmer::demo
