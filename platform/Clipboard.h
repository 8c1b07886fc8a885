#pragma once

// TClipboard: the system clipboard, for text.

#include <string>

class TClipboard {
  public:
    // UTF-8; empty when the clipboard holds no text.
    std::string AsText() const;
    void SetAsText(const std::string& text);
};

// The process's one clipboard object.
TClipboard* Clipboard();
