// The in-process rich-text clipboard. It holds text only, so it can outlive the application
// object at exit without holding any Qt document.
#include "platform/ui/RichTextClipboard.h"

namespace {

QString& content()
{
    static QString rtf;
    return rtf;
}

} // namespace

void RichTextClipboard::setRtf(const QString& rtf)
{
    content() = rtf;
}

QString RichTextClipboard::rtf()
{
    return content();
}

void RichTextClipboard::clear()
{
    content().clear();
}
