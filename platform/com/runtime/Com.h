// The one header hosts and component libraries include for the automation runtime:
// types, standard interfaces and the functions of libcomrt.so.
#pragma once

#include "platform/com/runtime/ComApi.h"
#include "platform/com/runtime/ComInterfaces.h"
#include "platform/com/runtime/ComTypes.h"
