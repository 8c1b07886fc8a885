#pragma once
// A dynamic or input text field on the stage: its own text and formats,
// starting from its DefineEditText, laid out on demand.

#include "swf/format/EditText.h"
#include "swf/format/Movie.h"
#include "swf/player/ClipCensus.h"
#include "swf/text/FontCatalog.h"
#include "swf/text/HtmlText.h"
#include "swf/text/StyleSheet.h"
#include "swf/text/StyledText.h"
#include "swf/text/TextLayout.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace swf {

class Clip;

enum class AutoSize : std::uint8_t { None, Left, Center, Right };

struct TextFieldSettings {
    bool html = false;
    bool multiline = false;
    bool wordWrap = false;
    bool password = false;
    bool border = false;
    bool background = false;
    bool embedFonts = false;
    bool selectable = true;
    bool editable = false;
    bool mouseWheelEnabled = true; // the wheel scrolls the field under the pointer
    Rgba borderColor{0, 0, 0, 255};
    Rgba backgroundColor{255, 255, 255, 255};
    AutoSize autoSize = AutoSize::None;
    int maxChars = 0; // 0: no limit
    // The characters the user may type ("a-z", "^0-9" …); none: all.
    std::optional<std::string> restrict;
    std::string variable;
};

class TextField {
  public:
    // `movie` holds the field's fonts and must outlive it. The text is
    // charged to the movie's `census`, if any: what does not fit is cut off.
    TextField(const EditText& definition, const Movie& movie,
              std::shared_ptr<text::FontCatalog> fonts,
              std::shared_ptr<ClipCensus> census = nullptr);
    // An empty field of the given box, as createTextField makes.
    TextField(const Rect& bounds, const Movie& movie, std::shared_ptr<text::FontCatalog> fonts,
              std::shared_ptr<ClipCensus> census = nullptr);

    // The text without markup; paragraphs end with "\r".
    std::string text() const { return content_.utf8(); }
    void setText(std::string_view utf8);
    // The markup of the text when the field is an HTML one, else the text.
    std::string htmlText() const;
    void setHtmlText(std::string_view html);
    // Style rules for the field's HTML (null: none). With them, HTML is read
    // whether or not the field is an HTML one, and reads back as it was
    // given, as text set without markup does; the rules given again style
    // that HTML anew.
    void setStyleSheet(std::shared_ptr<const text::StyleSheet> sheet);

    const text::StyledText& content() const { return content_; }

    // The selected characters [begin, end) in the order they were chosen:
    // the caret is at `end`. Both stay within the text when it changes.
    struct Selection {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t first() const { return std::min(begin, end); }
        std::size_t last() const { return std::max(begin, end); }
    };
    const Selection& selection() const { return selection_; }
    void setSelection(std::size_t begin, std::size_t end);
    // Puts `chars`, in the format new text gets, where the selection was;
    // the caret goes after them. Text the census cuts off is left out.
    void replaceSelection(std::u32string_view chars);
    // Where typing goes for a point of the field (twips from its origin).
    std::size_t caretIndexAt(Point local) const;
    // Where a line's characters end, before its closing break if it has one.
    std::size_t lineEnd(const text::LaidLine& line) const;
    // The character drawn under a point of the field, if any.
    std::optional<std::size_t> charIndexAt(Point local) const;
    // Changes formats of the characters in [begin, end).
    void restyle(std::size_t begin, std::size_t end,
                 const std::function<void(text::TextStyle&)>& change);
    // The format new text gets.
    const text::TextStyle& newTextStyle() const { return newStyle_; }
    void setNewTextStyle(const text::TextStyle& style) { newStyle_ = style; }

    const TextFieldSettings& settings() const { return settings_; }
    // Every change may move the text: the layout is made anew when next asked.
    TextFieldSettings& changeSettings();

    // The field's box in its own twips; autosize may have moved its edges.
    Rect bounds() const;
    void setBounds(const Rect& bounds);

    const text::TextLayout& layout() const;
    double textWidth() const { return layout().textWidth; }
    double textHeight() const { return layout().textHeight; }

    // Scrolling in lines (1 = the first line at the top) and in pixels.
    int scroll() const { return scroll_; }
    void setScroll(int line);
    int maxScroll() const;
    int bottomScroll() const;
    int hscroll() const { return hscroll_; }
    void setHScroll(int pixels);
    int maxHScroll() const;
    // How far scrolling moves the text, in twips: across by hscroll, and up
    // by the lines above the first one shown.
    struct ScrollShift {
        double x = 0.0;
        double y = 0.0;
    };
    ScrollShift scrollShift() const;
    // All four scroll values together. Scripts hear when they move
    // (onScroller): takeScrollChange answers whether they moved since it
    // was last asked; the first time it only remembers them.
    struct ScrollState {
        int scroll = 1;
        int maxScroll = 1;
        int hscroll = 0;
        int maxHScroll = 0;
        friend bool operator==(const ScrollState&, const ScrollState&) = default;
    };
    ScrollState scrollState() const;
    bool takeScrollChange();

    // The script object of this field; owned by the script machine.
    void* scriptObject() const { return scriptObject_; }
    void setScriptObject(void* object) { scriptObject_ = object; }
    // The variable's value the field last showed; nothing before it was bound.
    const std::optional<std::string>& boundValue() const { return boundValue_; }
    void setBoundValue(std::string value) { boundValue_ = std::move(value); }
    // A new variable: the field is bound afresh.
    void forgetBoundValue() {
        boundValue_.reset();
        boundHolder_ = nullptr;
    }
    // The script object that holds the variable (an identity only).
    const void* boundHolder() const { return boundHolder_; }
    void setBoundHolder(const void* holder) { boundHolder_ = holder; }
    // The text its DefineEditText tag gave, as written there; none for
    // fields scripts created and tags without a text.
    const std::optional<std::string>& tagText() const { return tagText_; }
    bool fromTag() const { return fromTag_; }
    // Shows the tag's text again.
    void restoreTagText();

    // setMask made this field the mask of `clip` (ClipMask.cpp); it is not
    // drawn while it masks.
    void setMaskedClip(std::weak_ptr<Clip> clip) { maskedClip_ = std::move(clip); }
    const std::weak_ptr<Clip>& maskedClip() const { return maskedClip_; }
    bool masksAClip() const;

    // Bumped whenever what the field shows may have changed.
    std::uint64_t version() const { return version_; }

  private:
    void changed();
    void setContent(text::StyledText content);
    // HTML read with the style rules, kept as given.
    void setStyledHtml(std::string_view html);
    text::HtmlOptions htmlOptions() const;
    void relayout() const;
    void fitToText(const text::TextLayout& laid) const;
    const text::FontFace* faceFor(const text::TextStyle& style, char32_t c) const;

    const Movie& movie_;
    std::shared_ptr<text::FontCatalog> fonts_;
    text::StyledText content_;
    std::shared_ptr<const text::StyleSheet> styleSheet_;
    std::optional<std::string> givenHtml_; // while there are style rules
    text::TextStyle newStyle_;
    TextFieldSettings settings_;
    mutable Rect bounds_;
    mutable text::TextLayout layout_;
    mutable bool laidOut_ = false;
    mutable int scroll_ = 1; // layouts clamp them
    mutable int hscroll_ = 0;
    std::optional<ScrollState> reportedScroll_;
    void* scriptObject_ = nullptr;
    std::optional<std::string> boundValue_;
    std::optional<std::string> tagText_;
    const void* boundHolder_ = nullptr;
    bool fromTag_ = false;
    std::uint64_t version_ = 0;
    std::shared_ptr<ClipCensus> census_;
    CensusCharge textCharge_;
    std::weak_ptr<Clip> maskedClip_;
    Selection selection_;
};

} // namespace swf
