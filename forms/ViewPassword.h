#pragma once

class TForm;

// The screen-saver password of the Windows 9x family. True when the form may
// close: the user switched no password on, a part of the password machinery
// is missing, or the system's check accepted the password it asked for.
// The form's cursor shows while the check runs and is hidden again after a
// refusal.
bool Windows9xPasswordAllowsClose(TForm& form);
