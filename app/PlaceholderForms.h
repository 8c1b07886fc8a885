#pragma once

#include "platform/Form.h"

class TLabel;

// Stand-ins for the viewer and the settings dialog while their units are not
// linked into the program: a plain window that says which form it holds the
// place of. They carry the real forms' names, so the rest of the start-up
// behaves the same.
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

class TPlaceholderConfigForm : public TPlaceholderForm {
  public:
    explicit TPlaceholderConfigForm(TComponent* owner);
};
