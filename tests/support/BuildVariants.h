// Parameterised tests that run the same cases under each variant's feature set: the printed
// name of a variant, the case names ("v2_0_0_92") and the instantiation over all three.
#pragma once

#include "records/Build.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

inline void PrintTo(const Build& features, std::ostream* os)
{
    *os << features.version.toStdString();
}

inline std::string variantName(const testing::TestParamInfo<Build>& info)
{
    QString name = QStringLiteral("v") + info.param.version;
    return name.replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
}

#define INSTANTIATE_FOR_EVERY_VARIANT(suite)                                                                           \
    INSTANTIATE_TEST_SUITE_P(Variants, suite, testing::Values(Build::v92(), Build::v80(), Build::v7()), variantName)
