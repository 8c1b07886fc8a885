#pragma once

// TLabel: a line of static text. With AutoSize on (the default) the label takes
// the size of its text whenever the caption or the font changes, so a font wider
// than the one the form was designed with never cuts the text off.

#include "platform/Control.h"

#include <string>

class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::Label; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    void SetCaption(const std::string& caption) override;

  protected:
    void CreatePeer() override;

  private:
    // Resizes to the text's extent in the label's font, keeping the edge (or the
    // centre) the alignment holds in place.
    void AdjustBounds();

    TAlignment alignment_ = taLeftJustify;
    bool transparent_ = false;
    bool autoSize_ = true;
};

// The text a label shows for a caption: "&&" is one "&", a single "&" is dropped.
std::string LabelShownText(const std::string& caption);
