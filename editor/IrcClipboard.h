#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

// The system clipboard as IRC-coded text, offered beside it as HTML (for
// web editors and mail, which keep the colours). The model writes and reads
// that text as UTF-8; this unit alone turns it into the clipboard's
// characters and back.
class TIrcClipboard {
public:
    // Puts a copy of the copy buffer on the clipboard. While the clipboard
    // still holds it, a paste takes the copy buffer itself.
    void PutRegionCopy(const std::string& ircText, const std::string& html = {});
    // Puts other IRC-coded text on the clipboard (the whole picture).
    void PutText(const std::string& ircText, const std::string& html = {});

    // Whether the clipboard offers text, told by its formats alone: the text
    // itself (which may be huge) is fetched only by a paste.
    static bool HasText();
    // The clipboard's text, as UTF-8 for the reader, unless it is the copy
    // of the copy buffer put there last: another program's text, or our copy
    // of the whole picture.
    std::optional<std::string> TextToPaste() const;

    // Called with the IRC text after each put.
    std::function<void(const std::string& ircText)> OnPut;

private:
    QString FRegionCopy;
};
