#pragma once

// Everything a form unit needs, in one include.

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CheckControls.h"
#include "platform/ComponentRegistry.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/Picture.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"
#include "platform/VersionInfo.h"
#include "platform/WinApi.h"
