/*
 * Keeps a label's bounds fitted to its shown text. Caption and font changes, a switch of auto size
 * and peer creation lead to AdjustBounds, which measures the text through the current backend;
 * alignment and transparency changes only notify through Changed.
 */
#include "platform/Label.h"

#include <string_view>
#include <utility>

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 65, 17);
    // Font changes of any origin (own or the parent's flowing down) resize the label.
    Font().OnChange = [this, mirror = std::move(Font().OnChange)] {
        // The handler found at construction is kept and runs before the resize.
        if (mirror) {
            mirror();
        }
        AdjustBounds();
    };
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        Changed(glimmer::PeerProperty::Caption);
    }
}

void TLabel::SetTransparent(bool transparent) {
    if (transparent != transparent_) {
        transparent_ = transparent;
        Changed(glimmer::PeerProperty::Color);
    }
}

void TLabel::SetAutoSize(bool autoSize) {
    if (autoSize != autoSize_) {
        autoSize_ = autoSize;
        AdjustBounds();
    }
}

void TLabel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    AdjustBounds();
}

void TLabel::CreatePeer() {
    // The backend measuring now may not be the one that measured before.
    AdjustBounds();
    TControl::CreatePeer();
}

void TLabel::AdjustBounds() {
    if (!autoSize_ || !glimmer::HasBackend()) {
        return;
    }
    const std::string shown = LabelShownText(Caption());
    // An empty label keeps the height of one line.
    const std::string_view text = shown.empty() ? std::string_view(" ") : std::string_view(shown);
    const TSize extent = glimmer::CurrentBackend().TextExtent(text, Font());
    int left = Left();
    if (alignment_ == taRightJustify) {
        // The right edge stays put: left 10, width 65 and a text 45 wide give left 30, so the edge
        // remains at 75.
        left += Width() - extent.cx;
    } else if (alignment_ == taCenter) {
        left += (Width() - extent.cx) / 2;
    }
    SetBounds(left, Top(), extent.cx, extent.cy);
}

std::string LabelShownText(const std::string& caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The character after an ampersand is copied unexamined, so "&&" yields one "&"; an
        // ampersand ending the caption is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        text += caption[i];
    }
    return text;
}
