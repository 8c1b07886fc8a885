/*
 * Reads a subset of TOML into a flat TomlDocument, where each scalar is stored under its full path
 * and tables and arrays exist only as path parts. Parser walks the text once, character by
 * character, and throws TomlSyntaxError at the first problem; parseToml catches it and adds the
 * line number. The typed getters then look up full paths, and childNames lists what lies below a
 * path, which is how callers go through arrays.
 */
#include "tests/conformance/lib/TomlSubset.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

namespace glimmer::conformance {

namespace {

struct TomlSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool isBareKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// A path counts as a prefix of itself, which store() relies on to catch a repeated key.
bool startsWith(const TomlPath& path, const TomlPath& prefix) {
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// Holds references to both the text and the document, so they must outlive it.
class Parser {
  public:
    Parser(const std::string& text, TomlDocument& doc) : text_(text), doc_(doc) {}

    void parseDocument() {
        for (skipBlankLines(); !atEnd(); skipBlankLines()) {
            if (peek() == '[')
                parseTableHeader();
            else
                parseKeyValue(table_);
            expectLineEnd();
        }
    }

    int line() const { return line_; }

  private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    // Callers make sure that a character is left. All reading goes through here, which keeps line_
    // right for error messages.
    char next() {
        const char c = text_[pos_++];
        if (c == '\n')
            ++line_;
        return c;
    }
    [[noreturn]] void fail(const std::string& what) const { throw TomlSyntaxError(what); }

    void skipSpaces() {
        while (peek() == ' ' || peek() == '\t')
            next();
    }
    void skipComment() {
        if (peek() == '#')
            while (!atEnd() && peek() != '\n')
                next();
    }
    void skipBlankLines() {
        for (;;) {
            skipSpaces();
            skipComment();
            if (peek() == '\n' || peek() == '\r')
                next();
            else
                return;
        }
    }
    // Accepts spaces, a comment, and then a line break with or without a carriage return, or the
    // end of the text. This is what rejects a second value on the same line.
    void expectLineEnd() {
        skipSpaces();
        skipComment();
        if (peek() == '\r')
            next();
        if (!atEnd() && next() != '\n')
            fail("unexpected text after a value");
    }
    void expect(char c) {
        skipSpaces();
        if (peek() != c)
            fail(std::string("expected '") + c + "'");
        next();
    }

    void parseTableHeader() {
        next();
        const bool arrayOfTables = peek() == '[';
        if (arrayOfTables)
            next();
        TomlPath path = parseKeyPath();
        expect(']');
        if (arrayOfTables) {
            expect(']');
            // Each [[name]] header gets the next index as a path part: the first [[image]] becomes
            // image.0 and the second image.1, the same form that array items have.
            int& count = arrayTableCounts_[join(path)];
            path.push_back(std::to_string(count++));
        }
        // Declared even if no key follows, so that childNames also finds empty tables.
        doc_.declareTable(path);
        table_ = std::move(path);
    }

    // The key path is appended to the base, so under [a] the line "b.c = 1" is stored as a.b.c.
    // Inline tables use this too, with their own path as the base.
    void parseKeyValue(const TomlPath& base) {
        TomlPath path = base;
        for (std::string& part : parseKeyPath())
            path.push_back(std::move(part));
        expect('=');
        parseValue(path);
    }

    TomlPath parseKeyPath() {
        TomlPath path;
        for (;;) {
            skipSpaces();
            path.push_back(parseKey());
            skipSpaces();
            if (peek() != '.')
                return path;
            next();
        }
    }

    std::string parseKey() {
        if (peek() == '"' || peek() == '\'')
            return parseString();
        std::string key;
        while (isBareKeyChar(peek()))
            key += next();
        if (key.empty())
            fail("expected a key");
        return key;
    }

    void parseValue(const TomlPath& path) {
        skipSpaces();
        const char c = peek();
        if (c == '[')
            parseArray(path);
        else if (c == '{')
            parseInlineTable(path);
        else if (c == '"' || c == '\'')
            store(path, parseString());
        else
            store(path, parseBareValue());
    }

    // The check runs in both directions because a path cannot be both a scalar and a parent: after
    // "a = 1", neither "a" nor "a.b" can be stored, and after "a.b = 1", "a" cannot.
    void store(const TomlPath& path, TomlScalar value) {
        const bool clash =
            std::any_of(doc_.entries().begin(), doc_.entries().end(), [&](const TomlEntry& e) {
                return startsWith(e.path, path) || startsWith(path, e.path);
            });
        if (clash)
            fail("key '" + join(path) + "' defined twice");
        doc_.add({path, std::move(value)});
    }

    // Items are stored under their index, so "p = [4, 7]" gives p.0 = 4 and p.1 = 7. Line breaks,
    // comments and a trailing comma are accepted. An empty array stores nothing, so it looks the
    // same as a missing key.
    void parseArray(const TomlPath& path) {
        next();
        for (int index = 0;; ++index) {
            skipBlankLines();
            if (peek() == ']')
                break;
            TomlPath itemPath = path;
            itemPath.push_back(std::to_string(index));
            parseValue(itemPath);
            skipBlankLines();
            if (peek() == ',')
                next();
            else if (peek() != ']')
                fail("expected ',' or ']' in an array");
        }
        next();
    }

    void parseInlineTable(const TomlPath& path) {
        next();
        skipSpaces();
        if (peek() == '}') {
            next();
            return;
        }
        // After a comma a key must follow, so unlike in arrays a trailing comma fails with
        // "expected a key".
        for (;;) {
            parseKeyValue(path);
            skipSpaces();
            const char c = peek();
            if (c != '}' && c != ',')
                fail("expected ',' or '}' in an inline table");
            next();
            if (c == '}')
                return;
        }
    }

    std::string parseString() {
        const char quote = next();
        std::string value;
        for (;;) {
            if (atEnd() || peek() == '\n')
                fail("unterminated string");
            const char c = next();
            if (c == quote)
                return value;
            // Only double-quoted strings have escapes; between single quotes a backslash is an
            // ordinary character.
            if (c == '\\' && quote == '"')
                value += parseEscape();
            else
                value += c;
        }
    }

    char parseEscape() {
        if (atEnd())
            fail("unterminated string");
        switch (next()) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case '"':
            return '"';
        case '\\':
            return '\\';
        default:
            fail("unsupported escape in a string");
        }
    }

    TomlScalar parseBareValue() {
        std::string word;
        while (!atEnd() && (isBareKeyChar(peek()) || peek() == '.' || peek() == '+'))
            word += next();
        if (word == "true")
            return true;
        if (word == "false")
            return false;
        // Underscores may group digits, so 1_000 is read as 1000. The plus sign goes as well,
        // because from_chars does not accept one.
        word.erase(std::remove(word.begin(), word.end(), '_'), word.end());
        if (!word.empty() && word.front() == '+')
            word.erase(0, 1);
        const char* first = word.data();
        const char* last = word.data() + word.size();
        std::int64_t integer = 0;
        // The number must use up the whole word. For "1.5" the integer parse stops at the point,
        // so the word is tried again as a double; "2001-02-03" fails both ways and is reported as
        // unsupported.
        if (auto [end, ec] = std::from_chars(first, last, integer);
            ec == std::errc() && end == last)
            return integer;
        double number = 0;
        if (auto [end, ec] = std::from_chars(first, last, number); ec == std::errc() && end == last)
            return number;
        fail(word.empty() ? "expected a value" : "unsupported value '" + word + "'");
    }

    static std::string join(const TomlPath& path) {
        std::string joined;
        for (const auto& part : path)
            joined += (joined.empty() ? "" : ".") + part;
        return joined;
    }

    const std::string& text_;
    TomlDocument& doc_;
    std::size_t pos_ = 0;
    int line_ = 1;
    // Path of the latest table header; empty before the first one, so early keys land at the root.
    TomlPath table_;
    std::map<std::string, int> arrayTableCounts_;
};

} // namespace

const TomlScalar* TomlDocument::find(const TomlPath& path) const {
    for (const auto& entry : entries_)
        if (entry.path == path)
            return &entry.value;
    return nullptr;
}

std::optional<std::int64_t> TomlDocument::integer(const TomlPath& path) const {
    const TomlScalar* value = find(path);
    if (value && std::holds_alternative<std::int64_t>(*value))
        return std::get<std::int64_t>(*value);
    return std::nullopt;
}

// Whole numbers are accepted too, so "x = 2" can be read as 2.0. The reverse does not hold:
// integer() gives nothing for 2.0.
std::optional<double> TomlDocument::number(const TomlPath& path) const {
    const TomlScalar* value = find(path);
    if (value && std::holds_alternative<double>(*value))
        return std::get<double>(*value);
    if (value && std::holds_alternative<std::int64_t>(*value))
        return static_cast<double>(std::get<std::int64_t>(*value));
    return std::nullopt;
}

std::optional<bool> TomlDocument::boolean(const TomlPath& path) const {
    const TomlScalar* value = find(path);
    if (value && std::holds_alternative<bool>(*value))
        return std::get<bool>(*value);
    return std::nullopt;
}

std::optional<std::string> TomlDocument::string(const TomlPath& path) const {
    const TomlScalar* value = find(path);
    if (value && std::holds_alternative<std::string>(*value))
        return std::get<std::string>(*value);
    return std::nullopt;
}

// Gives each name directly below the prefix once, in order of first appearance, with declared
// tables ahead of entries. With image.0.a, image.0.b and image.1.a stored, the prefix "image"
// yields "0" and "1".
std::vector<std::string> TomlDocument::childNames(const TomlPath& prefix) const {
    std::vector<std::string> names;
    const auto collect = [&](const TomlPath& path) {
        if (path.size() <= prefix.size() || !startsWith(path, prefix))
            return;
        const std::string& name = path[prefix.size()];
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    for (const auto& table : tables_)
        collect(table);
    for (const auto& entry : entries_)
        collect(entry.path);
    return names;
}

bool parseToml(const std::string& text, TomlDocument& out, std::string& error) {
    // Parsing fills a local document, so on failure the caller's one is left unchanged.
    TomlDocument doc;
    Parser parser(text, doc);
    try {
        parser.parseDocument();
    } catch (const TomlSyntaxError& e) {
        error = "line " + std::to_string(parser.line()) + ": " + e.what();
        return false;
    }
    out = std::move(doc);
    return true;
}

} // namespace glimmer::conformance
