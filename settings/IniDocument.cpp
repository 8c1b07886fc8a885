/*
 * Splits INI text into lines with their endings and edits it line by line, so untouched lines come
 * back byte for byte. The constructor fills Lines and picks NewLine for the lines added later;
 * Text joins them again. Reads and writes share one path: FindSection gives a span of line
 * indexes, and FindKey searches inside it. An insertion shifts the lines below it and makes an
 * earlier span out of date, so each call looks its section up anew.
 */
#include "settings/IniDocument.h"

#include <algorithm>

namespace {

#ifdef _WIN32
constexpr std::string_view PlatformNewLine = "\r\n";
#else
constexpr std::string_view PlatformNewLine = "\n";
#endif

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only A to Z are folded; other bytes, such as those of accented UTF-8 letters, must match
// exactly.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// "[NAME]" gives NAME; any other line gives nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    auto close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // Text after the bracket is ignored: "[ Main ] x" gives Main.
    return Trim(line.substr(1, close - 1));
}

// Both views point into the line given to Entry and last only as long as it stays unchanged.
struct TEntry {
    std::string_view Key;
    std::string_view Value;
};

std::optional<TEntry> Entry(std::string_view line) {
    auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    // Split at the first "=": "Size = 3=4" gives the key Size and the value " 3=4", whose leading
    // blank is kept.
    return TEntry{Trim(line.substr(0, equals)), line.substr(equals + 1)};
}

std::string EntryLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

} // namespace

TIniDocument::TIniDocument(std::string_view text) : NewLine(PlatformNewLine) {
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        std::string_view ending = end == std::string_view::npos ? "" : "\n";
        if (!ending.empty() && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            ending = "\r\n";
        }
        Lines.push_back({std::string(line), std::string(ending)});
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    // The first line's ending decides for the lines added later; text that is empty or a single
    // unended line keeps the platform's.
    if (!Lines.empty() && !Lines.front().Ending.empty()) {
        NewLine = Lines.front().Ending;
    }
}

std::optional<std::string> TIniDocument::RawValue(std::string_view section,
                                                  std::string_view key) const {
    auto span = FindSection(section);
    if (!span) {
        return std::nullopt;
    }
    auto line = FindKey(*span, key);
    if (!line) {
        return std::nullopt;
    }
    return std::string(Entry(Lines[*line].Content)->Value);
}

void TIniDocument::SetValue(std::string_view section, std::string_view key,
                            std::string_view value) {
    auto span = FindSection(section);
    if (!span) {
        AppendSection(section, EntryLine(key, value));
        return;
    }
    if (auto line = FindKey(*span, key)) {
        // The key keeps the spelling it has in the file; only its value changes.
        Lines[*line].Content = EntryLine(Entry(Lines[*line].Content)->Key, value);
        return;
    }
    InsertLine(InsertionPoint(*span), EntryLine(key, value));
}

std::string TIniDocument::Text() const {
    std::string text;
    for (const auto& line : Lines) {
        text += line.Content;
        text += line.Ending;
    }
    return text;
}

std::optional<TIniDocument::TSectionSpan>
TIniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        auto name = SectionName(Lines[i].Content);
        if (!name || !SameName(*name, section)) {
            continue;
        }
        std::size_t end = i + 1;
        while (end < Lines.size() && !SectionName(Lines[end].Content)) {
            ++end;
        }
        return TSectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> TIniDocument::FindKey(const TSectionSpan& span,
                                                 std::string_view key) const {
    for (std::size_t i = span.Header + 1; i < span.End; ++i) {
        auto entry = Entry(Lines[i].Content);
        if (entry && SameName(entry->Key, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// After the section's last non-blank line, so blank lines that part it from
// the next section stay below the new key.
std::size_t TIniDocument::InsertionPoint(const TSectionSpan& span) const {
    std::size_t at = span.End;
    // Stops just below the header, so a section of blank lines only gets its key right after the
    // header.
    while (at > span.Header + 1 && Trim(Lines[at - 1].Content).empty()) {
        --at;
    }
    return at;
}

void TIniDocument::InsertLine(std::size_t at, std::string content) {
    // A last line without an ending would run into the new one: a=1 and b=2 would become a=1b=2.
    if (at > 0 && Lines[at - 1].Ending.empty()) {
        Lines[at - 1].Ending = NewLine;
    }
    std::string ending = NewLine;
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(at),
                 TLine{std::move(content), ending});
}

void TIniDocument::AppendSection(std::string_view section, std::string content) {
    // One blank line parts the new section from the text before it, unless a blank line is already
    // there or the document is empty.
    if (!Lines.empty() && !Trim(Lines.back().Content).empty()) {
        InsertLine(Lines.size(), "");
    }
    InsertLine(Lines.size(), "[" + std::string(section) + "]");
    InsertLine(Lines.size(), std::move(content));
}
