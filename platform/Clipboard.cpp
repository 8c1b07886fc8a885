/*
 * Passes text to and from whichever backend is current at each call; the shared object stores
 * nothing.
 */
#include "platform/Clipboard.h"

#include "platform/Backend.h"

std::string TClipboard::AsText() const {
    return glimmer::CurrentBackend().ClipboardText();
}

void TClipboard::SetAsText(const std::string& text) {
    glimmer::CurrentBackend().SetClipboardText(text);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
