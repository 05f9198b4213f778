// The clipboard that rich-text boxes copy to and paste from: rich text (RTF, pictures included)
// kept inside the process, so joining texts through copy and paste never touches the user's
// system clipboard and never waits on another program.
#pragma once

#include <QString>

class RichTextClipboard
{
public:
    static void setRtf(const QString& rtf);
    // Empty when nothing was copied or the clipboard was cleared.
    static QString rtf();
    static void clear();
};
