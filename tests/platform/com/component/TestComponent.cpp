// The test component library's four exports, over its class table.
#include "tests/platform/com/component/TestGadgetServer.h"

COM_SERVER_EXPORTS(testServer())
