// The library's class table: every public class with its programmatic id, class id and
// instancing, for the variant that the loading shared library names.
#pragma once

#include "platform/com/ComServer.h"
#include "records/Build.h"

// Selects `features` as the running build and returns the class table of that variant,
// its interface ids counted from `interfaceSeed`. Made once per process.
const ServerInfo& pevrologServer(const Build& features, const GUID& interfaceSeed);
