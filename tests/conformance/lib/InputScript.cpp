/*
 * Turns JSON text into a list of InputEvents and plays them into a swf::Player in stretches that
 * end at each Wait. JsonReader builds a tree of Json values by recursive descent, then readEvent
 * maps each item of the root array to one event. Event contents are read leniently: an unknown
 * type or a field of the wrong kind leaves the defaults of InputEvent in place, so parsing fails
 * only on malformed JSON or a root that is not an array. InputFeed keeps its place in the list and
 * the last pointer position between calls, so one feed has to serve a whole run of a movie.
 */
#include "tests/conformance/lib/InputScript.h"

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

namespace glimmer::conformance {

namespace {

// Just enough JSON for the input files: objects, arrays, strings, numbers
// and the three words.
struct Json {
    // The monostate alternative comes first, so a new Json is null until something is stored in
    // it.
    std::variant<std::monostate, bool, double, std::string, std::vector<Json>,
                 std::map<std::string, Json>>
        value;

    // Gives null both for a missing name and for a value that is not an object, so callers can ask
    // without checking the type first. The pointer leads into this Json and lasts only as long as
    // it does.
    const Json* member(const std::string& name) const {
        const auto* object = std::get_if<std::map<std::string, Json>>(&value);
        if (!object)
            return nullptr;
        const auto it = object->find(name);
        return it == object->end() ? nullptr : &it->second;
    }
    const std::string* text() const { return std::get_if<std::string>(&value); }
};

// Each parsing method starts at pos_ and leaves it just behind what it consumed. pos_ never goes
// beyond the end of text_, which keeps the substr calls from throwing. The text is only viewed, so
// it must outlive the reader.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool read(Json& out) {
        if (!value(out, 0))
            return false;
        skipSpace();
        return pos_ == text_.size() || fail("text after the value");
    }
    const std::string& error() const { return error_; }

  private:
    // The root has depth 0, so a value may sit inside at most 64 arrays or objects. The limit
    // bounds the recursion of value(), array() and object().
    static constexpr int kMaxNesting = 64;

    // Returns false so that callers can write "return fail(...)". Only the first message is kept,
    // because it is the most exact: a bad escape in a member name passes through fail() again in
    // string() and object(), and still reads "bad escape" with its own offset.
    bool fail(const std::string& what) {
        if (error_.empty())
            error_ = what + " at offset " + std::to_string(pos_);
        return false;
    }
    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    bool eat(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Unlike eat(), this skips no space first, which escape() relies on: the second half of a
    // surrogate pair must follow at once. Only a prefix is compared, so "trues" matches here and
    // the left-over "s" is rejected by whoever reads next.
    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w)
            return false;
        pos_ += w.size();
        return true;
    }

    // Chooses the parser by the first character after any space. What is no bracket, quote or
    // known word goes to number(), which therefore also reports stray characters.
    bool value(Json& out, int depth) {
        if (depth > kMaxNesting)
            return fail("nesting too deep");
        skipSpace();
        if (pos_ >= text_.size())
            return fail("value missing");
        const char c = text_[pos_];
        if (c == '{')
            return object(out, depth);
        if (c == '[')
            return array(out, depth);
        if (c == '"') {
            std::string s;
            if (!string(s))
                return false;
            out.value = std::move(s);
            return true;
        }
        if (word("true")) {
            out.value = true;
            return true;
        }
        if (word("false")) {
            out.value = false;
            return true;
        }
        // Nothing is stored, since a fresh Json already holds null.
        if (word("null"))
            return true;
        return number(out);
    }

    bool number(Json& out) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                std::string_view("+-.eE").find(text_[pos_]) != std::string_view::npos))
            ++pos_;
        if (start == pos_)
            return fail("unexpected character");
        // stod throws when it can convert nothing, as for "+-", and when the result is out of
        // range, as for 1e999. Both become an ordinary parse error here.
        try {
            out.value = std::stod(std::string(text_.substr(start, pos_ - start)));
        } catch (const std::exception&) {
            return fail("bad number");
        }
        return true;
    }

    // Reads exactly four hex digits, the highest first: "20AC" gives 0x20AC, or 8364. The length
    // is checked before the loop because the loop reads without looking for the end.
    bool hex4(std::uint32_t& unit) {
        if (pos_ + 4 > text_.size())
            return fail("short \\u escape");
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            if (!std::isxdigit(static_cast<unsigned char>(h)))
                return fail("bad \\u escape");
            unit = unit * 16 + static_cast<std::uint32_t>(
                                   std::isdigit(static_cast<unsigned char>(h))
                                       ? h - '0'
                                       : std::tolower(static_cast<unsigned char>(h)) - 'a' + 10);
        }
        return true;
    }

    // Splits the code point into groups of six bits behind a lead byte that tells the length. For
    // 0x20AC the third branch gives E2 82 AC.
    static void appendUtf8(std::string& s, std::uint32_t c) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // Expects pos_ just behind the backslash and at least one character left, which string()
    // checks before calling.
    bool escape(std::string& s) {
        const char e = text_[pos_++];
        // The two strings run in parallel: the letter at one index of the first stands for the
        // character at the same index of the second, so additions must go into both.
        const std::string_view from = "\"\\/bfnrt";
        const std::string_view to = "\"\\/\b\f\n\r\t";
        if (const auto at = from.find(e); at != std::string_view::npos) {
            s += to[at];
            return true;
        }
        if (e != 'u')
            return fail("bad escape");
        std::uint32_t unit = 0;
        if (!hex4(unit))
            return false;
        // A surrogate pair makes one character.
        if (unit >= 0xD800 && unit < 0xDC00 && word("\\u")) {
            std::uint32_t low = 0;
            if (!hex4(low))
                return false;
            // Each half carries ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(s, unit);
        return true;
    }

    // Must be called with pos_ on the opening quote, which is skipped unchecked. Bytes other than
    // escapes are copied as they are, so UTF-8 in the source passes through unchanged.
    bool string(std::string& s) {
        ++pos_; // the opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"')
                return true;
            if (c != '\\') {
                s += c;
            } else if (pos_ >= text_.size() || !escape(s)) {
                return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }

    bool array(Json& out, int depth) {
        ++pos_;
        std::vector<Json> items;
        // The empty array is handled apart because the loop demands a value after the bracket and
        // after each comma. That also rules out a trailing comma: in "[1,]" the bracket reaches
        // number() and fails as an unexpected character.
        if (!eat(']')) {
            do {
                items.emplace_back();
                // The reference to the last item stays good during the call, since nested arrays
                // fill vectors of their own.
                if (!value(items.back(), depth + 1))
                    return false;
            } while (eat(','));
            if (!eat(']'))
                return fail("',' or ']' expected");
        }
        out.value = std::move(items);
        return true;
    }

    bool object(Json& out, int depth) {
        ++pos_;
        std::map<std::string, Json> members;
        if (!eat('}')) {
            do {
                std::string name;
                skipSpace();
                // string() does not check for its opening quote, so the test has to come before
                // the call.
                if (pos_ >= text_.size() || text_[pos_] != '"' || !string(name))
                    return fail("member name expected");
                if (!eat(':'))
                    return fail("':' expected");
                if (!value(members[name], depth + 1))
                    return false;
            } while (eat(','));
            if (!eat('}'))
                return fail("',' or '}' expected");
        }
        out.value = std::move(members);
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

// The first character of UTF-8 text, or 0.
std::uint32_t firstCharacter(const std::string& s) {
    // For "é", bytes C3 A9, extra is 1, the mask 0x1F leaves 3, and (3 << 6) | 0x29 gives 0xE9. A
    // sequence cut short by the end of the text yields the bits read so far.
    if (s.empty())
        return 0;
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80 || s.size() < 2)
        return b;
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    std::uint32_t c = b & (0x3F >> extra);
    for (int i = 1; i <= extra && i < static_cast<int>(s.size()); ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return c;
}

struct NamedKey {
    const char* name;
    int keyCode;
    std::uint32_t charCode;
};

// Left and right modifiers share one key code, so a movie cannot tell them apart by it. A charCode
// of 0 means that the key types no character.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", 8, 8},   {"Tab", 9, 9},          {"Enter", 13, 13},       {"LeftShift", 16, 0},
    {"RightShift", 16, 0}, {"LeftControl", 17, 0}, {"RightControl", 17, 0}, {"LeftAlt", 18, 0},
    {"RightAlt", 18, 0},   {"CapsLock", 20, 0},    {"Escape", 27, 27},      {"Space", 32, 32},
    {"PageUp", 33, 0},     {"PageDown", 34, 0},    {"End", 35, 0},          {"Home", 36, 0},
    {"ArrowLeft", 37, 0},  {"ArrowUp", 38, 0},     {"ArrowRight", 39, 0},   {"ArrowDown", 40, 0},
    {"Insert", 45, 0},     {"Delete", 46, 127},
};

// The key code of a typed character on a US keyboard.
int keyCodeOfCharacter(std::uint32_t c) {
    // Both cases of a letter give the code of the capital, so "a" and "A" are both 65.
    if (c >= 'a' && c <= 'z')
        return static_cast<int>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
        return static_cast<int>(c);
    // The index in this string is the digit on the same key: "%" is at index 5 and gives the code
    // of "5", 53. The order must not change.
    const std::string_view shiftedDigits = ")!@#$%^&*(";
    if (const auto at = shiftedDigits.find(static_cast<char>(c));
        c < 128 && at != std::string_view::npos)
        return static_cast<int>('0' + at);
    struct Punctuation {
        const char* chars;
        int keyCode;
    };
    constexpr Punctuation kPunctuation[] = {{";:", 186},  {"=+", 187}, {",<", 188}, {"-_", 189},
                                            {".>", 190},  {"/?", 191}, {"`~", 192}, {"[{", 219},
                                            {"\\|", 220}, {"]}", 221}, {"'\"", 222}};
    for (const Punctuation& p : kPunctuation)
        if (c < 128 &&
            std::string_view(p.chars).find(static_cast<char>(c)) != std::string_view::npos)
            return p.keyCode;
    return 0;
}

// A key is either a plain string, looked up among the named keys, or an object with a "Char" or
// "Numpad" member. A name that is not in the table leaves both codes as they were.
void readKey(const Json& key, InputEvent& event) {
    if (const std::string* name = key.text()) {
        for (const NamedKey& k : kNamedKeys)
            if (*name == k.name) {
                event.keyCode = k.keyCode;
                event.charCode = k.charCode;
            }
        return;
    }
    if (const Json* character = key.member("Char"); character && character->text()) {
        event.charCode = firstCharacter(*character->text());
        event.keyCode = keyCodeOfCharacter(event.charCode);
    } else if (const Json* pad = key.member("Numpad"); pad && pad->text()) {
        event.charCode = firstCharacter(*pad->text());
        // Numpad digits have codes of their own, 96 to 105: "5" gives key code 101 with character
        // code 53. Other numpad characters set only the character code.
        if (event.charCode >= '0' && event.charCode <= '9')
            event.keyCode = static_cast<int>(96 + event.charCode - '0');
    }
}

// The editing keys the engine knows; others are ignored.
void readTextControl(const Json& item, InputEvent& event) {
    using swf::TextControl;
    const std::map<std::string, TextControl> controls = {
        {"Enter", TextControl::Enter},
        {"Backspace", TextControl::Backspace},
        {"Delete", TextControl::Delete},
        {"MoveLeft", TextControl::MoveLeft},
        {"MoveRight", TextControl::MoveRight},
        {"MoveLeftLine", TextControl::MoveToLineStart},
        {"MoveRightLine", TextControl::MoveToLineEnd},
        {"SelectLeft", TextControl::SelectLeft},
        {"SelectRight", TextControl::SelectRight},
        {"SelectAll", TextControl::SelectAll},
        {"Copy", TextControl::Copy},
        {"Cut", TextControl::Cut},
        {"Paste", TextControl::Paste}};
    const Json* code = item.member("code");
    const auto found = code && code->text() ? controls.find(*code->text()) : controls.end();
    // An unknown or missing code changes the kind, so that the feed does not send the default
    // control, Enter, in its place.
    if (found == controls.end())
        event.kind = InputEvent::Kind::Ignored;
    else
        event.control = found->second;
}

// Always gives one event, so the list keeps the length of the script. An item without a known type
// stays Ignored; for known types the fields are read by their presence, whatever the kind.
InputEvent readEvent(const Json& item) {
    InputEvent event;
    const std::string* type = item.member("type") ? item.member("type")->text() : nullptr;
    if (!type)
        return event;
    const std::map<std::string, InputEvent::Kind> kinds = {
        {"Wait", InputEvent::Kind::Wait},
        {"MouseMove", InputEvent::Kind::MouseMove},
        {"MouseDown", InputEvent::Kind::MouseDown},
        {"MouseUp", InputEvent::Kind::MouseUp},
        {"MouseWheel", InputEvent::Kind::MouseWheel},
        {"KeyDown", InputEvent::Kind::KeyDown},
        {"KeyUp", InputEvent::Kind::KeyUp},
        {"FocusLost", InputEvent::Kind::FocusLost},
        {"TextInput", InputEvent::Kind::TextInput},
        {"TextControl", InputEvent::Kind::TextControl},
        {"SetClipboardText", InputEvent::Kind::SetClipboard}};
    const auto kind = kinds.find(*type);
    if (kind == kinds.end())
        return event;
    event.kind = kind->second;
    if (const Json* pos = item.member("pos")) {
        // Only an array of exactly two items counts as a position. Otherwise the event keeps 0, 0.
        if (const auto* xy = std::get_if<std::vector<Json>>(&pos->value); xy && xy->size() == 2) {
            const double* x = std::get_if<double>(&(*xy)[0].value);
            const double* y = std::get_if<double>(&(*xy)[1].value);
            event.x = x ? *x : 0;
            event.y = y ? *y : 0;
        }
    }
    if (const Json* button = item.member("btn"); button && button->text()) {
        // An event without "btn" keeps the defaults, the left button.
        event.mainButton = *button->text() == "Left";
        event.buttonCode = *button->text() == "Right" ? 2 : *button->text() == "Middle" ? 4 : 1;
    }
    if (const Json* key = item.member("key"))
        readKey(*key, event);
    // Read after "key", so a "codepoint" overrides the character code that the key supplied.
    if (const Json* typed = item.member("codepoint"); typed && typed->text())
        event.charCode = firstCharacter(*typed->text());
    if (event.kind == InputEvent::Kind::TextControl)
        readTextControl(item, event);
    if (const Json* text = item.member("text"); text && text->text())
        event.clipboard = *text->text();
    // The fraction is cut off toward zero, so 1.9 lines become 1.
    if (const Json* lines = item.member("lines"))
        if (const double* count = std::get_if<double>(&lines->value))
            event.wheelLines = static_cast<int>(*count);
    return event;
}

} // namespace

bool parseInputScript(std::string_view json, std::vector<InputEvent>& events, std::string& error) {
    Json root;
    JsonReader reader(json);
    if (!reader.read(root)) {
        error = "input script: " + reader.error();
        return false;
    }
    // The events are cleared only after the root has proved to be a list, so a failed parse leaves
    // the caller's vector untouched.
    const auto* items = std::get_if<std::vector<Json>>(&root.value);
    if (!items) {
        error = "input script: not a list of events";
        return false;
    }
    events.clear();
    for (const Json& item : *items)
        events.push_back(readEvent(item));
    return true;
}

bool readInputScript(const std::filesystem::path& folder, std::vector<InputEvent>& events,
                     std::string& error) {
    // Cleared first, so that an absent file gives an empty script and not the events of an earlier
    // call.
    events.clear();
    const std::filesystem::path path = folder / "input.json";
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::is_regular_file(path, ec))
        return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseInputScript(text.str(), events, error);
}

// Records the position along with the move, so that a later click at the same place does not send
// a second one.
void InputFeed::moveTo(swf::Player& player, const InputEvent& event) {
    x_ = event.x;
    y_ = event.y;
    player.mouseMove(x_, y_);
}

// Sends events in script order and returns at a Wait or at the end of the list. Once the list is
// used up, further calls do nothing.
void InputFeed::feedUntilWait(swf::Player& player) {
    using Kind = InputEvent::Kind;
    while (next_ < events_.size()) {
        // The index moves on before the event is handled, so a Wait is already behind it on return
        // and the next call starts with the event after it.
        const InputEvent& event = events_[next_++];
        switch (event.kind) {
        case Kind::Wait:
            return;
        case Kind::MouseMove:
            moveTo(player, event);
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            // A click lands where it says, even without a move before it.
            if (event.x != x_ || event.y != y_)
                moveTo(player, event);
            // Buttons other than the left go through one call with a pressed flag, while the left
            // has separate calls for press and release.
            if (!event.mainButton)
                player.otherMouseButton(event.buttonCode, event.kind == Kind::MouseDown);
            else if (event.kind == Kind::MouseDown)
                player.mouseDown();
            else
                player.mouseUp();
            break;
        case Kind::MouseWheel:
            player.mouseWheel(event.wheelLines);
            break;
        case Kind::KeyDown:
            player.keyDown(event.keyCode, event.charCode);
            break;
        case Kind::KeyUp:
            player.keyUp(event.keyCode, event.charCode);
            break;
        case Kind::FocusLost:
            player.hostFocusLost();
            break;
        case Kind::TextInput:
            player.textInput(event.charCode);
            break;
        case Kind::TextControl:
            player.textControl(event.control);
            break;
        case Kind::SetClipboard:
            player.setClipboardText(event.clipboard);
            break;
        case Kind::Ignored:
            break;
        }
    }
}

} // namespace glimmer::conformance
