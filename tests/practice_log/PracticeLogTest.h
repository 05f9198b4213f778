// Fixture of the practice-log tests: a temporary folder that is also the library folder (both
// logs land there), the sample databases, a generated client database of edge cases, the
// English (United States) locale for stable date texts, the trace log read back as step
// numbers, and the variant a parameterised test runs under.
#pragma once

#include "records/Build.h"
#include "samples/SampleData.h"
#include "tests/support/BuildVariants.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/TempFolder.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

class PracticeLogTest : public TempFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample set, built into "data" on first use.
    const SampleData::Paths& samples();
    // A client folder whose Client.mdb holds the reference rows and the practices that `sql`
    // inserts (nothing else); returns the folder.
    QString clientWith(const QString& name, const QString& sql);
    // The step numbers of the trace log, oldest first.
    QList<int> traceSteps() const;
    // The procedure names of the component log's entries, oldest first.
    QStringList loggedProcedures() const;
    void clearLogs() const;
    // Runs `act` on the next modal window once it is shown (as a person would act on it); the
    // watch ends with the test.
    void whenModalShown(std::function<void(QWidget*)> act) { mModals.whenShown(std::move(act)); }

private:
    std::optional<SampleData::Paths> mSamples;
    QLocale mLocale;
    ModalWatch mModals;
};

class PracticeLogVariantTest : public PracticeLogTest, public testing::WithParamInterface<Build>
{
protected:
    void SetUp() override;
};

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
