#pragma once
// Reads the part of TOML that the corpus descriptors use: comments, bare and
// quoted keys, dotted keys, [tables], [[arrays of tables]], strings, integers,
// floats, booleans, arrays and inline tables. The document is flattened into
// entries whose path names every step from the root: table and key names, and
// the position (as a decimal string) inside an array.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace glimmer::conformance {

using TomlScalar = std::variant<bool, std::int64_t, double, std::string>;
using TomlPath = std::vector<std::string>;

struct TomlEntry {
    TomlPath path;
    TomlScalar value;
};

class TomlDocument {
  public:
    const std::vector<TomlEntry>& entries() const { return entries_; }
    void add(TomlEntry entry) { entries_.push_back(std::move(entry)); }
    // Remembers a [table] header, so that a table without keys still exists.
    void declareTable(TomlPath path) { tables_.push_back(std::move(path)); }

    const TomlScalar* find(const TomlPath& path) const;
    std::optional<std::int64_t> integer(const TomlPath& path) const;
    std::optional<double> number(const TomlPath& path) const; // integer or float
    std::optional<bool> boolean(const TomlPath& path) const;
    std::optional<std::string> string(const TomlPath& path) const;

    // The distinct names one step below `prefix`.
    std::vector<std::string> childNames(const TomlPath& prefix) const;

  private:
    std::vector<TomlEntry> entries_;
    std::vector<TomlPath> tables_;
};

// Returns false with a message naming the line when the text is not in the
// subset; `out` is then left as it was.
bool parseToml(const std::string& text, TomlDocument& out, std::string& error);

} // namespace glimmer::conformance
