#pragma once

#include <functional>

class TApplication;

// How the entry point makes the one main form of its job: the settings dialog
// or the viewer. Each maker creates the form through Application->CreateForm.
struct TMainFormMakers {
    std::function<void(TApplication&)> CreateViewForm;
    std::function<void(TApplication&)> CreateConfigForm;
};

// The program's own forms.
TMainFormMakers StandardMainForms();
