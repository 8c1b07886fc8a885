#pragma once
// Reading and writing PNG files as straight RGBA.

#include "tools/png/RgbaImage.h"

#include <string>

namespace glimmer {

// Reads any PNG (palette, grey, 16-bit, with or without alpha) as 8-bit RGBA.
// On failure returns false, leaves `out` untouched and says why in `error`.
bool readPng(const std::string& path, RgbaImage& out, std::string& error);

// Writes 8-bit RGBA. On failure returns false and says why in `error`.
bool writePng(const std::string& path, const RgbaImage& image, std::string& error);

} // namespace glimmer
