/*
 * Pairs each job with a captureless lambda that creates its form; nothing is created until the
 * entry point calls one.
 */
#include "app/MainForms.h"

#include "forms/Config.h"
#include "forms/View.h"
#include "platform/Application.h"

TMainFormMakers StandardMainForms() {
    return TMainFormMakers{
        [](TApplication& application) { application.CreateForm(ViewForm); },
        [](TApplication& application) { application.CreateForm(ConfigForm); },
    };
}
