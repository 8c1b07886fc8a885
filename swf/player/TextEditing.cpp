#include "swf/player/TextEditing.h"

#include "swf/player/TextFieldCaret.h"
#include "swf/text/Utf8.h"

#include <cctype>
#include <optional>
#include <utility>

namespace swf {

namespace {

// Replaces the selection, answering whether the text changed.
bool replaceWith(TextField& field, std::u32string_view chars) {
    const std::u32string before = field.content().chars();
    field.replaceSelection(chars);
    return field.content().chars() != before;
}

// The caret moves to `index`; with `extend` the selection grows to it.
void moveCaret(TextField& field, std::size_t index, bool extend) {
    field.setSelection(extend ? field.selection().begin : index, index);
}

// Whether one more character fits under maxChars (which limits the user,
// not scripts) in place of the selection.
bool roomForOneMore(const TextField& field) {
    const int limit = field.settings().maxChars;
    const TextField::Selection& selection = field.selection();
    const std::size_t kept = field.content().size() - (selection.last() - selection.first());
    return limit <= 0 || kept < static_cast<std::size_t>(limit);
}

// One character of a restrict set: "\\" takes the next one as it is.
char32_t readSetCharacter(const std::u32string& set, std::size_t& i) {
    if (set[i] == U'\\' && i + 1 < set.size())
        ++i;
    return set[i++];
}

// Whether a restrict set lets `c` through. The set is read in order and the
// last entry that names `c` decides: entries after a "^" exclude, and a set
// that starts with "^" lets through what it does not exclude. "x-y" adds a
// range; a dash with no character before it starts from the first one,
// dashes in a row count as one, and one at the end names nothing.
bool restrictAllows(const std::u32string& set, char32_t c) {
    bool allowed = !set.empty() && set.front() == U'^';
    bool including = true;
    char32_t rangeStart = 0; // the character a dash would start from
    std::size_t i = 0;
    while (i < set.size()) {
        if (set[i] == U'^') {
            including = !including;
            rangeStart = 0;
            ++i;
            continue;
        }
        if (set[i] == U'-') {
            while (i < set.size() && set[i] == U'-')
                ++i;
            if (i == set.size() || set[i] == U'^')
                continue;
            const char32_t high = readSetCharacter(set, i);
            const char32_t low = std::exchange(rangeStart, 0);
            if (c >= low && c <= high)
                allowed = including;
            continue;
        }
        if (set[i] == U'\\' && i + 1 == set.size())
            break; // nor does a backslash at the end
        const char32_t single = readSetCharacter(set, i);
        if (c == single)
            allowed = including;
        rangeStart = single;
    }
    return allowed;
}

// The field's restrict set as characters; none lets everything through.
std::optional<std::u32string> restrictSetOf(const TextField& field) {
    const auto& set = field.settings().restrict;
    return set ? std::optional(text::decodeUtf8(*set)) : std::nullopt;
}

// The character typed as the restrict set lets it in: itself, or in the
// other case when only that is allowed; nothing when neither is.
std::optional<char32_t> restricted(const std::optional<std::u32string>& set, char32_t c) {
    if (!set)
        return c;
    const std::u32string& chars = *set;
    if (restrictAllows(chars, c))
        return c;
    const char32_t other = c <= 0x7F && std::isupper(static_cast<int>(c))
                               ? static_cast<char32_t>(std::tolower(static_cast<int>(c)))
                           : c <= 0x7F ? static_cast<char32_t>(std::toupper(static_cast<int>(c)))
                                       : c;
    if (other != c && restrictAllows(chars, other))
        return other;
    return std::nullopt;
}

// Control characters are never typed or pasted.
bool typeable(char32_t c) {
    return c >= 0x20 && c != 0x7F;
}

// What a paste puts in: the characters restrict lets in, as many as
// maxChars leaves room for.
std::u32string pastable(const TextField& field, std::u32string_view chars) {
    const int limit = field.settings().maxChars;
    const TextField::Selection& selection = field.selection();
    const std::size_t kept = field.content().size() - (selection.last() - selection.first());
    const std::optional<std::u32string> set = restrictSetOf(field);
    std::u32string out;
    for (char32_t c : chars) {
        if (limit > 0 && kept + out.size() >= static_cast<std::size_t>(limit))
            break;
        if (!typeable(c))
            continue;
        if (const std::optional<char32_t> typed = restricted(set, c))
            out.push_back(*typed);
    }
    return out;
}

// Copy, Cut and Paste; true when the text changed.
bool useClipboard(TextField& field, TextControl control, std::u32string& clipboard) {
    const TextField::Selection selection = field.selection();
    const std::u32string_view chars = field.content().chars();
    const std::u32string_view selected =
        chars.substr(selection.first(), selection.last() - selection.first());
    if (control == TextControl::Paste) {
        const std::u32string pasted = pastable(field, clipboard);
        return !pasted.empty() && replaceWith(field, pasted);
    }
    // A password stays where it is.
    if (field.settings().password || selected.empty())
        return false;
    clipboard = selected;
    return control == TextControl::Cut && replaceWith(field, U"");
}

} // namespace

bool typeInto(TextField& field, char32_t c) {
    if (!field.settings().editable || !typeable(c) || !roomForOneMore(field))
        return false;
    const std::optional<char32_t> typed = restricted(restrictSetOf(field), c);
    if (!typed)
        return false;
    c = *typed;
    return replaceWith(field, std::u32string_view(&c, 1));
}

bool editText(TextField& field, TextControl control, std::u32string* clipboard) {
    if (control == TextControl::Copy || control == TextControl::Cut ||
        control == TextControl::Paste) {
        // Copying needs no typing; the others change the text.
        const bool allowed = field.settings().editable || control == TextControl::Copy;
        return clipboard && allowed && useClipboard(field, control, *clipboard);
    }
    if (!field.settings().editable)
        return false;
    const TextField::Selection selection = field.selection();
    const std::size_t caret = selection.end;
    const bool selected = selection.begin != selection.end;
    const std::size_t length = field.content().size();
    switch (control) {
    case TextControl::Enter:
        return field.settings().multiline && replaceWith(field, U"\r");
    case TextControl::Backspace:
        if (!selected && caret > 0)
            field.setSelection(caret - 1, caret);
        return replaceWith(field, U"");
    case TextControl::Delete:
        if (!selected && caret < length)
            field.setSelection(caret, caret + 1);
        return replaceWith(field, U"");
    case TextControl::MoveLeft:
        moveCaret(field, selected ? selection.first() : (caret > 0 ? caret - 1 : 0), false);
        return false;
    case TextControl::MoveRight:
        moveCaret(field, selected ? selection.last() : std::min(caret + 1, length), false);
        return false;
    case TextControl::SelectLeft:
        moveCaret(field, caret > 0 ? caret - 1 : 0, true);
        return false;
    case TextControl::SelectRight:
        moveCaret(field, std::min(caret + 1, length), true);
        return false;
    case TextControl::MoveToLineStart:
        moveCaret(field, field.layout().lines[lineIndexOf(field, caret)].first, false);
        return false;
    case TextControl::MoveToLineEnd:
        moveCaret(field, field.lineEnd(field.layout().lines[lineIndexOf(field, caret)]), false);
        return false;
    case TextControl::SelectAll:
        field.setSelection(0, length);
        return false;
    case TextControl::Copy:
    case TextControl::Cut:
    case TextControl::Paste:
        break;
    }
    return false;
}

} // namespace swf
