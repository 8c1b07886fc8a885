#pragma once
// The corpus rule for trace output: the same lines in the same order, after
// line endings are made LF and the text ends with one.

#include <optional>
#include <string>
#include <vector>

namespace glimmer::conformance {

// CRLF (and a lone CR) become LF; text that is not empty ends with LF.
std::string normaliseTrace(const std::string& text);

// The lines of normalised text, without their LF.
std::vector<std::string> traceLines(const std::string& normalised);

struct TraceComparison {
    int firstDifference = 0;                 // 1-based line number; 0 when the outputs agree
    std::optional<std::string> expectedLine; // that line; none past the end
    std::optional<std::string> actualLine;

    bool passed() const { return firstDifference == 0; }
    std::string describe() const; // "pass" or where and how the first line differs
};

TraceComparison compareTrace(const std::string& expected, const std::string& actual);

} // namespace glimmer::conformance
