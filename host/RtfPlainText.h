// The plain text of the rich text the library returns (a question's title, a choice), as a host
// prints it on a console: the text runs of the body, without fonts, colours, pictures or any
// other destination. Enough for the library's own rich text; no layout, no tables.
#pragma once

#include <QString>

namespace RtfPlainText {

// The text of `rtf` with paragraph and line breaks as '\n' and tabs as '\t'.
QString of(const QString& rtf);

} // namespace RtfPlainText
