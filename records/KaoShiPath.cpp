// The exam-folder text shared by the whole library.
#include "records/KaoShiPath.h"

QString g_strKaoShiPath;
