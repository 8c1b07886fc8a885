#pragma once

// TGroupBox: a captioned frame around other controls.

#include "platform/WinControl.h"

class TGroupBox : public TWinControl {
  public:
    explicit TGroupBox(TComponent* owner);
    glimmer::ControlKind Kind() const override { return glimmer::ControlKind::GroupBox; }
};
