/*
 * Decides whether two trace texts agree and words the first disagreement. compareTrace normalises
 * both texts, splits them into lines and stops at the first mismatch, which describe turns into a
 * report. Normalising has to come before splitting, because traceLines breaks only at LF.
 */
#include "tests/conformance/lib/TraceCompare.h"

#include <algorithm>

namespace glimmer::conformance {

namespace {

// A line as a report shows it: quoted, long ones cut short.
std::string quoted(const std::optional<std::string>& line) {
    constexpr std::size_t kLongest = 100;
    if (!line)
        return "no line";
    if (line->size() <= kLongest)
        return '"' + *line + '"';
    return '"' + line->substr(0, kLongest) + "\"...";
}

} // namespace

std::string normaliseTrace(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR before an LF is dropped and the LF copied on the next pass; any other CR becomes an
        // LF itself, so "a\r\nb\rc" ends up as "a\nb\nc\n".
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out;
}

std::vector<std::string> traceLines(const std::string& normalised) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Blank lines count: "a\n\nb\n" gives "a", "" and "b", and the last LF opens no further line.
    for (std::size_t end; (end = normalised.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(normalised.substr(start, end - start));
    if (start < normalised.size())
        lines.push_back(normalised.substr(start));
    return lines;
}

std::string TraceComparison::describe() const {
    if (passed())
        return "pass";
    return "line " + std::to_string(firstDifference) + " differs: expected " +
           quoted(expectedLine) + ", got " + quoted(actualLine);
}

TraceComparison compareTrace(const std::string& expected, const std::string& actual) {
    const auto want = traceLines(normaliseTrace(expected));
    const auto got = traceLines(normaliseTrace(actual));
    TraceComparison result;
    const std::size_t longest = std::max(want.size(), got.size());
    for (std::size_t i = 0; i < longest; ++i) {
        const bool same = i < want.size() && i < got.size() && want[i] == got[i];
        if (same)
            continue;
        result.firstDifference = static_cast<int>(i + 1);
        if (i < want.size())
            result.expectedLine = want[i];
        if (i < got.size())
            result.actualLine = got[i];
        break;
    }
    return result;
}

} // namespace glimmer::conformance
