#pragma once

#include "platform/Form.h"

class TLabel;

// A stand-in for the viewer while its unit is not linked into the program: a
// plain window that says which form it holds the place of. It carries the
// real form's name, so the rest of the start-up behaves the same.
class TPlaceholderForm : public TForm {
  public:
    TPlaceholderForm(TComponent* owner, const std::string& name, const std::string& note);

  private:
    TLabel* Note_Label = nullptr;
};

class TPlaceholderViewForm : public TPlaceholderForm {
  public:
    explicit TPlaceholderViewForm(TComponent* owner);
};
