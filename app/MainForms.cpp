#include "app/MainForms.h"

#include "app/PlaceholderForms.h"
#include "platform/Application.h"

// The viewer and the settings dialog plug in here once their units exist.
TMainFormMakers StandardMainForms() {
    return TMainFormMakers{
        [](TApplication& application) {
            TPlaceholderViewForm* form = nullptr;
            application.CreateForm(form);
        },
        [](TApplication& application) {
            TPlaceholderConfigForm* form = nullptr;
            application.CreateForm(form);
        },
    };
}
