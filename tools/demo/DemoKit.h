#pragma once
// Shapes, fills and placements the demo scenes are drawn with, in stage pixels.

#include "swf/format/Shape.h"
#include "swf/format/Timeline.h"
#include "swf/writer/MovieWriter.h"

#include <cstdint>
#include <vector>

namespace glimmer::demo {

inline constexpr int kStageWidth = 640;
inline constexpr int kStageHeight = 480;
inline constexpr double kFrameRate = 24.0;
inline constexpr int kFrameCount = 120; // five seconds

swf::Twips twips(double pixels);
swf::MovieOptions demoMovieOptions();

// 0 on the first frame, 1 on the last.
double progress(int frame);
// A smooth 0 -> 1 -> 0 over the movie, `cycles` times.
double pulse(int frame, double cycles);

// Scale, then rotate, then move to (x, y) pixels.
swf::Matrix placeAt(double x, double y, double scale = 1.0, double degrees = 0.0);

swf::FillStyle solidFill(swf::Rgba color);
// A gradient across a box `size` pixels wide centred on (x, y), turned by `degrees`.
swf::FillStyle linearFill(std::vector<swf::GradientStop> stops, double x, double y, double size,
                          double degrees = 0.0);
swf::FillStyle radialFill(std::vector<swf::GradientStop> stops, double x, double y, double radius);
// The bitmap repeated, one bitmap pixel `scale` stage pixels, turned by `degrees`.
swf::FillStyle bitmapFill(std::uint16_t bitmapId, double scale, double degrees = 0.0);

swf::Shape rectangleShape(double x, double y, double width, double height,
                          const swf::FillStyle& fill);
swf::Shape circleShape(double x, double y, double radius, const swf::FillStyle& fill);
// `points` pairs of corners alternating between the two radii, centred on the origin.
std::vector<swf::Point> starCorners(int points, double outerRadius, double innerRadius,
                                    double degrees = -90.0);
swf::Shape polygonShape(const std::vector<swf::Point>& corners, const swf::FillStyle& fill);

// Moves the object at `depth` without changing anything else about it.
swf::PlaceObject moveTo(std::uint16_t depth, const swf::Matrix& matrix);

} // namespace glimmer::demo
