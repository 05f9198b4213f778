// The exports of the 2.0.0.80 library.
#include "server/ClassIds.h"
#include "server/PevrologServer.h"

COM_SERVER_EXPORTS(pevrologServer(Build::v80(), kInterfaceSeed80))
