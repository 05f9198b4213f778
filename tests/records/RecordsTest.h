// Fixture of the records tests: a temporary folder that is also the library folder (so both
// logs land in it), the sample databases built there on first use, and the feature set of the
// variant a parameterised test runs under.
#pragma once

#include "platform/com/ComError.h"
#include "records/Build.h"
#include "samples/SampleData.h"
#include "tests/support/BuildVariants.h"
#include "tests/support/ErrorOf.h"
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

// The description the engine gives when the database at `path` cannot be opened.
QString openFailure(const QString& path);
