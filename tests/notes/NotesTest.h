// Fixture of the notes tests: a temporary folder that is also the library folder (both logs
// land there), the sample databases built in it, direct SQL on the client database for the
// cases the samples lack, and a way to drive the notes window while ShowDlg shows it.
#pragma once

#include "notes/NotesModel.h"
#include "records/Build.h"
#include "samples/SampleData.h"
#include "tests/support/BuildVariants.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

class FrmNotes;
class UIManageNotes;

// Test failures show QString values as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class NotesTest : public TempFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    const SampleData::Paths& samples() const { return mSamples; }
    // The window's settings for the standalone edition with these filters.
    NotesSettings standalone(int userId, int subjectCode) const;
    // An entry object set up like `standalone`.
    void setUp(UIManageNotes& entry, int userId, int subjectCode) const;

    // Runs statements on Client.mdb, or reads the first column of the first row (Null: invalid).
    void clientSql(const QString& sql) const { databaseSql(mSamples.clientMdb, sql); }
    static void databaseSql(const QString& path, const QString& sql);
    QVariant clientValue(const QString& sql) const { return databaseValue(mSamples.clientMdb, sql); }
    static QVariant databaseValue(const QString& path, const QString& sql);

    // The logs in the library folder, as text; empty when not written.
    QString componentLog() const;
    QString traceLog() const;

    // Calls entry.ShowDlg() and runs `body` on the window once it is shown, then closes it
    // (through the window's own close, so the unsaved-edit prompt runs). False when no window
    // showed.
    static bool whileShown(UIManageNotes& entry, const std::function<void(FrmNotes&)>& body);

    // Runs `open`, which shows a modal window of class W; once it is the active modal window,
    // runs `body` on it and closes it. False when no such window showed.
    template<class W>
    static bool whileModal(const std::function<void()>& open, const std::function<void(W&)>& body)
    {
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible())
                return;
            poll.stop();
            shown = true;
            body(*window);
            window->close();
            // A close kept open by a failed save must not leave the test waiting.
            if (window->isVisible())
                window->done(QDialog::Rejected);
        });
        poll.start(10);
        open();
        return shown;
    }

private:
    SampleData::Paths mSamples;
};

// The same cases under each variant's feature set.
class NotesVariantTest : public NotesTest, public testing::WithParamInterface<Build>
{
protected:
    void SetUp() override;
};
