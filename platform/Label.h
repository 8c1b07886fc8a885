#pragma once

// TLabel: a line of static text.

#include "platform/Control.h"

class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::Label; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

  private:
    TAlignment alignment_ = taLeftJustify;
    bool transparent_ = false;
};
