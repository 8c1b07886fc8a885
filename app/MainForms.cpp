#include "app/MainForms.h"

#include "app/PlaceholderForms.h"
#include "forms/Config.h"
#include "platform/Application.h"

// The viewer plugs in here once its unit exists.
TMainFormMakers StandardMainForms() {
    return TMainFormMakers{
        [](TApplication& application) {
            TPlaceholderViewForm* form = nullptr;
            application.CreateForm(form);
        },
        [](TApplication& application) { application.CreateForm(ConfigForm); },
    };
}
