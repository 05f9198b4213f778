// GUIDs in text: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper case, as the class
// registry stores them.
#pragma once

#include "platform/com/runtime/ComTypes.h"

#include <QString>
#include <optional>

QString guidToText(const GUID& guid);
// Reads the braced form in either case; nothing for any other text.
std::optional<GUID> guidFromText(QStringView text);
