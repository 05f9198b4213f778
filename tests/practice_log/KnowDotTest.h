// Fixture of the knowledge-point tests: a temporary folder that is also the library folder
// (so the component log lands in it), the sample installation built in it on first use, and
// variations of the installation (a picture elsewhere, a table emptied) made beside it.
#pragma once

#include "samples/SampleData.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TempFolder.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>

class KnowDotTest : public TempFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample installation, built into "data" of the temporary folder on first use.
    const SampleData::Paths& samples();
    // The sample picture copied to `place`, absolute or relative to the temporary folder; returns
    // its path.
    QString pictureAt(const QString& place);
    // Runs `sql` on the sample client database.
    void changeClientDatabase(const char* sql);
    // The component log as text; empty when nothing was logged.
    QString componentLog() const;

private:
    std::optional<SampleData::Paths> mSamples;
};
