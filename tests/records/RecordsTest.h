// Fixture of the records tests: a temporary folder that is also the library folder (so both
// logs land in it), the sample databases built there on first use, and the feature set of the
// variant a parameterised test runs under.
#pragma once

#include "platform/com/ComError.h"
#include "records/Build.h"
#include "samples/SampleData.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

class RecordsTest : public TempFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample set, built into "data" of the temporary folder on first use.
    const SampleData::Paths& samples();
    // The bytes of a file in the library folder; empty when it does not exist.
    QByteArray libraryFile(const QString& name) const;
    bool libraryFileExists(const QString& name) const;
    // A new SQLite database at `path` made by `sql` (for tables the samples do not have).
    static void createDatabase(const QString& path, const char* sql);

private:
    std::optional<SampleData::Paths> mSamples;
};

// The same cases under each variant's feature set.
class VariantTest : public RecordsTest, public testing::WithParamInterface<Build>
{
protected:
    void SetUp() override;
};

// Shows a variant as its version in test output.
inline void PrintTo(const Build& features, std::ostream* os)
{
    *os << features.version.toStdString();
}

// The description the engine gives when the database at `path` cannot be opened.
QString openFailure(const QString& path);

// Names a parameterised case after its variant ("v2_0_0_92").
std::string variantName(const testing::TestParamInfo<Build>& info);

#define INSTANTIATE_FOR_EVERY_VARIANT(suite)                                                        \
    INSTANTIATE_TEST_SUITE_P(Variants, suite, testing::Values(Build::v92(), Build::v80(), Build::v7()), \
                             variantName)

// The runtime error number (or HRESULT) that `call` raises, or nothing when it returns.
template<class Call>
std::optional<int> errorOf(Call&& call)
{
    try {
        call();
    } catch (const ComError& e) {
        return e.number();
    }
    return std::nullopt;
}
