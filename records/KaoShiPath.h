// The library-wide exam-folder text that question display puts in place of the "[%user%]"
// and "%user%" placeholders. Empty at load; the entry classes set it at the start of each
// showing (the last setter wins and the value outlives their windows). UI thread only.
#pragma once

#include <QString>

extern QString g_strKaoShiPath;
