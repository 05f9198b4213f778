// A host showing the library's windows through the built library: a copy of the library
// registered from a temporary folder (its logs are written there), the entry classes created
// by programmatic id, and the test's action run on each window while it is up.
#pragma once

#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "samples/SampleData.h"
#include "tests/server/LibraryExports.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

class WindowHost : public testing::Test
{
protected:
    void load(const char* builtPath)
    {
        const QString built = QString::fromLatin1(builtPath);
        QDir().mkpath(temp.file(QStringLiteral("lib")));
        const QString library = temp.file(QStringLiteral("lib/") + QFileInfo(built).fileName());
        ASSERT_TRUE(QFile::copy(built, library));
        ASSERT_EQ(callExport(library, "DllRegisterServer"), S_OK);
    }

    // The component log beside the library copy; empty when not written.
    QString componentLog() const
    {
        QFile log(temp.file(QStringLiteral("lib/Pevrolog.Log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Shows the practice log of candidate 1 in subject 1 and runs `act` on it while it is up.
    void showPracticeLog(const SampleData::Paths& data, const std::function<void(QWidget*)>& act)
    {
        DispatchPtr ui;
        ASSERT_EQ(CreateObject(QStringLiteral("Pevrolog.UITrain"), ui), S_OK);
        setProperty(ui.get(), QStringLiteral("ClientPath"), data.clientPath);
        setProperty(ui.get(), QStringLiteral("DataMdbPath"), data.bankPath);
        setProperty(ui.get(), QStringLiteral("LocalPaperMdbPath"), data.localPaperMdb);
        setProperty(ui.get(), QStringLiteral("UserId"), 1);
        setProperty(ui.get(), QStringLiteral("SubjectCode"), 1);
        whileShown(QStringLiteral("FrmTrain"), act, [&] { callMethod(ui.get(), QStringLiteral("ShowUI")); });
    }

    // Shows the notes of `userId` in `subjectCode` and runs `act` on the window while it is up.
    void showNotes(const SampleData::Paths& data, int userId, int subjectCode, const std::function<void(QWidget*)>& act)
    {
        DispatchPtr notes;
        ASSERT_EQ(CreateObject(QStringLiteral("Pevrolog.UIManageNotes"), notes), S_OK);
        setProperty(notes.get(), QStringLiteral("ClientPath"), data.clientPath);
        setProperty(notes.get(), QStringLiteral("TotalPath"), data.bankPath);
        setProperty(notes.get(), QStringLiteral("DataMdbPath"), data.bankPath);
        setProperty(notes.get(), QStringLiteral("LocalPaperPath"), data.localPaperMdb);
        setProperty(notes.get(), QStringLiteral("UserId"), userId);
        setProperty(notes.get(), QStringLiteral("SubjectCode"), subjectCode);
        whileShown(QStringLiteral("FrmNotes"), act, [&] { callMethod(notes.get(), QStringLiteral("ShowDlg")); });
    }

    // Runs `show`, and `act` on the window named `name` once it is up; then closes the window
    // unless `act` did.
    void whileShown(const QString& name, const std::function<void(QWidget*)>& act, const std::function<void()>& show)
    {
        bool shown = false;
        modals.whenShown(name, [&](QWidget* window) {
            shown = true;
            act(window);
            if (window->isVisible())
                window->close();
        });
        show();
        EXPECT_TRUE(shown) << name.toStdString();
    }

    TempFolder temp;
    ModalWatch modals;
};
