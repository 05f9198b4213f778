#include "records/Build.h"

#include <gtest/gtest.h>

TEST(Build, SetBuildSwitchesTheRunningVariant)
{
    setBuild(Build::v7());
    EXPECT_EQ(build().version, "2.0.0.7");
    setBuild(Build::v92());
    EXPECT_EQ(build().version, "2.0.0.92");
}
