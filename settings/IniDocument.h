#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of an INI file, kept exactly as read so that a write changes only
// the line of the key it writes. Section and key names match without regard
// to case; the first matching section and key win, as the system's
// private-profile functions do.
class TIniDocument {
  public:
    explicit TIniDocument(std::string_view text = {});

    // The text after "=" of the key, untouched; nothing when the section or
    // the key is missing.
    std::optional<std::string> RawValue(std::string_view section, std::string_view key) const;

    // Replaces the key's line where it stands, or adds the key at the end of
    // its section, or adds the section at the end of the file.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

  private:
    struct TLine {
        std::string Content;
        std::string Ending;
    };
    struct TSectionSpan {
        std::size_t Header;
        std::size_t End; // one past the section's last line
    };

    std::optional<TSectionSpan> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const TSectionSpan& span, std::string_view key) const;
    std::size_t InsertionPoint(const TSectionSpan& span) const;
    void InsertLine(std::size_t at, std::string content);
    void AppendSection(std::string_view section, std::string content);

    std::vector<TLine> Lines;
    std::string NewLine;
};
