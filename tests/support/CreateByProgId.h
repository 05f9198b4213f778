// Test helper: creates a class of a registered library by programmatic id, as a host does, and
// fails the running test when it cannot be created.
#pragma once

#include "platform/com/runtime/ComHost.h"

#include <QString>
#include <gtest/gtest.h>

inline DispatchPtr createByProgId(const char* progId)
{
    DispatchPtr object;
    EXPECT_EQ(CreateObject(QString::fromLatin1(progId), object), S_OK) << progId;
    return object;
}
