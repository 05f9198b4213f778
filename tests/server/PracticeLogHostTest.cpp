// The practice log as a host uses it, through the built library: UITrain created by its
// programmatic id, a sink on its connection point, the window driven while ShowUI runs (a
// practice selected and a command pressed), the print request as the stand-in document
// component records it, the messages the candidate sees, and ShowUI's loading error.
#include "platform/com/ComError.h"
#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "samples/SampleData.h"
#include "tests/support/EventSink.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// Loads the library with every symbol resolved at once and calls its DllRegisterServer export. The
// result is E_FAIL when either the load or the symbol lookup fails, and otherwise whatever the
// export returns. The handle is kept, so the library stays loaded for the rest of the process.
HRESULT registerLibrary(const QString& path)
{
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    auto doRegister = library ? reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
    return doRegister ? doRegister() : E_FAIL;
}

// Each test starts a host, arms a watch on the next shown window, then calls ShowUI. The watch's
// callbacks do their work while ShowUI is inside its window.
class PracticeLogHost : public testing::Test
{
protected:
    // The sink is advised before any property is set, so every event UITrain raises afterwards
    // lands in sink.events. ClientPath, DataMdbPath and LocalPaperMdbPath all point into the
    // sample data that was just built in the temporary folder.
    void startHost(const char* libraryPath)
    {
        ASSERT_EQ(registerLibrary(QString::fromLatin1(libraryPath)), S_OK);
        samples = SampleData::build(temp.file(QStringLiteral("data")));
        ASSERT_EQ(CreateObject(QStringLiteral("Pevrolog.UITrain"), ui), S_OK);
        ASSERT_NE(sink.adviseOn(ui.get()), 0u);
        setProperty(ui.get(), QStringLiteral("ClientPath"), samples.clientPath);
        setProperty(ui.get(), QStringLiteral("DataMdbPath"), samples.bankPath);
        setProperty(ui.get(), QStringLiteral("LocalPaperMdbPath"), samples.localPaperMdb);
        setProperty(ui.get(), QStringLiteral("UserId"), 1);
        setProperty(ui.get(), QStringLiteral("SubjectCode"), 1);
    }

    // While ShowUI runs: selects the practice whose rate column shows `rate` and presses
    // `button`; a message box the command shows is answered with OK and its text kept.
    void pressWhenShown(const QString& rate, const QString& button)
    {
        // The callback runs after pressWhenShown has returned, so rate and button are captured by
        // value.
        modals.whenShown([=, this](QWidget* window) {
            auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LvTrainInfo"));
            ASSERT_TRUE(list);
            // A row is clicked only when its sixth column (index 5) reads exactly rate. The match
            // is on the shown text, so "85.0" matches and "85" would not.
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(5) == rate) {
                    const QRect row = list->visualItemRect(list->topLevelItem(i));
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
                }
            }
            // This watch is armed before the command is clicked because a modal message box opened
            // by the command blocks inside mouseClick. Each box is accepted and its text appended
            // to messages; any other widget shown is left untouched.
            modals.whenShown([this](QWidget* box) {
                if (auto* message = qobject_cast<QMessageBox*>(box)) {
                    messages.append(message->text());
                    message->accept();
                }
            });
            // button is an object name such as "BtnReDoWr" or "cmdPrintPaper". The click lands at
            // the widget's middle.
            QWidget* target = window->findChild<QWidget*>(button);
            ASSERT_TRUE(target);
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
            // A command that leaves the window open: close it as the candidate would.
            if (window->isVisible())
                window->close();
        });
    }

    TempFolder temp;
    SampleData::Paths samples;
    DispatchPtr ui;
    EventSink sink;
    ModalWatch modals;
    // messages holds the text of every message box answered through pressWhenShown during the
    // test.
    QStringList messages;
};

// The two ShowUI calls run on the same UITrain object. The 60.0 practice yields event 2 with
// arguments 3 and false, and the 0.0 practice yields event 1 with 12, true and true. Each expected
// entry pairs an event's number with its arguments.
TEST_F(PracticeLogHost, ReDoingTheWrongQuestionsReachesTheHostsSinkDuringShowUI)
{
    startHost(PEVROLOG92_PATH);
    pressWhenShown(QStringLiteral("60.0"), QStringLiteral("BtnReDoWr"));
    callMethod(ui.get(), QStringLiteral("ShowUI"));
    EXPECT_EQ(sink.events, (QList<ReceivedEvent>{{2, {3, false}}}));

    // A practice with no mark obtained is re-done whole, with blnre set.
    sink.events.clear();
    pressWhenShown(QStringLiteral("0.0"), QStringLiteral("BtnReDoWr"));
    callMethod(ui.get(), QStringLiteral("ShowUI"));
    EXPECT_EQ(sink.events, (QList<ReceivedEvent>{{1, {12, true, true}}}));
    // messages is never cleared, so this checks that neither run showed a message box.
    EXPECT_TRUE(messages.isEmpty());
}

// This build's button is BtnReDo rather than BtnReDoWr, and its single event carries two
// arguments, where the 92 build carries three for a practice re-done whole.
TEST_F(PracticeLogHost, TheReducedBuildRaisesOneEventWithTwoArguments)
{
    startHost(PEVROLOG7_PATH);
    pressWhenShown(QStringLiteral("85.0"), QStringLiteral("BtnReDo"));
    callMethod(ui.get(), QStringLiteral("ShowUI"));
    EXPECT_EQ(sink.events, (QList<ReceivedEvent>{{1, {2, true}}}));
}

// The document component is copied into its own folder under temp and registered from there, and
// Scrivlet.log is then read from that same folder.
TEST_F(PracticeLogHost, PrintingSendsTheRequestToTheRegisteredDocumentComponent)
{
    startHost(PEVROLOG92_PATH);
    QDir().mkpath(temp.file(QStringLiteral("scrivlet")));
    const QString component = temp.file(QStringLiteral("scrivlet/libscrivlet.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SCRIVLET_PATH), component));
    ASSERT_EQ(registerLibrary(component), S_OK);
    DispatchPtr practice;
    ASSERT_EQ(CreateObject(QStringLiteral("Pevrolog.TrainInfo"), practice), S_OK);
    setProperty(practice.get(), QStringLiteral("PaperTitle"), QStringLiteral("一级计算机基础"));

    pressWhenShown(QStringLiteral("85.0"), QStringLiteral("cmdPrintPaper"));
    callMethod(ui.get(), QStringLiteral("ShowUI"));
    QFile log(temp.file(QStringLiteral("scrivlet/Scrivlet.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One tab-separated line is expected: the sample paper archive location, the title, and the
    // archive file name, ending in a newline.
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              samples.paperArchive + QStringLiteral("\t一级计算机基础\tpaper0002.zip\n"));
    // Printing raises no event on the host's sink and shows no message box.
    EXPECT_TRUE(sink.events.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// Here the document component is never registered. Printing shows exactly one message naming
// Scrivlet.CreatDoc, and ShowUI still returns without throwing.
TEST_F(PracticeLogHost, WithoutTheDocumentComponentTheCandidateIsToldAndTheHostGoesOn)
{
    startHost(PEVROLOG92_PATH);
    pressWhenShown(QStringLiteral("85.0"), QStringLiteral("cmdPrintPaper"));
    callMethod(ui.get(), QStringLiteral("ShowUI"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Scrivlet.CreatDoc"))) << messages[0].toStdString();
}

TEST_F(PracticeLogHost, TheChartsOptionsStandOnTheWhiteWindowColour)
{
    startHost(PEVROLOG92_PATH);
    bool shown = false;
    modals.whenShown([&](QWidget* window) {
        shown = true;
        QWidget* chartTab = window->findChild<QWidget*>(QStringLiteral("Piclst(1)"));
        ASSERT_TRUE(chartTab);
        QTest::mouseClick(chartTab, Qt::LeftButton, {}, chartTab->rect().center());
        // The whole window is grabbed once, after the chart tab has been clicked, so every option
        // is checked against the same image.
        const QImage seen = window->grab().toImage();
        for (const char* name : {"ChkHG", "OptChartType(0)", "OptChartType(1)"}) {
            QWidget* option = window->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(option && option->isVisible()) << name;
            // The ground beside the caption and above it, as the window shows it.
            const QPoint ground[] = {QPoint(option->width() - 3, option->height() / 2), QPoint(option->width() / 2, 1)};
            for (const QPoint inside : ground) {
                // The grab is of the whole window, so each point is mapped from the option's
                // coordinates into the window's.
                const QPoint at = option->mapTo(window, inside);
                EXPECT_EQ(seen.pixelColor(at).name().toStdString(), "#ffffff") << name;
            }
        }
        // Closing the window lets ShowUI return.
        window->close();
    });
    callMethod(ui.get(), QStringLiteral("ShowUI"));
    // Without this flag, a callback that never ran would let the test pass having checked nothing.
    EXPECT_TRUE(shown);
}

TEST_F(PracticeLogHost, ShowUIFailsWithThePathErrorWhenClientMdbIsMissing)
{
    startHost(PEVROLOG92_PATH);
    // ClientPath is replaced after startHost with a folder that was never created.
    setProperty(ui.get(), QStringLiteral("ClientPath"), temp.file(QStringLiteral("nowhere")));
    try {
        callMethod(ui.get(), QStringLiteral("ShowUI"));
        FAIL() << "ShowUI returned without a client database";
    } catch (const ComError& e) {
        EXPECT_EQ(quint32(e.hresult()), 0x80040001u);
    }
    // After the failure no modal window is left open and no event has been raised.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(sink.events.isEmpty());
}

TEST_F(PracticeLogHost, UITrainIsAGlobalClass)
{
    startHost(PEVROLOG92_PATH);
    DispatchPtr shared, again;
    ASSERT_EQ(GetGlobalObject(QStringLiteral("Pevrolog.UITrain"), shared), S_OK);
    ASSERT_EQ(GetGlobalObject(QStringLiteral("Pevrolog.UITrain"), again), S_OK);
    // Both calls must hand back the same instance. ReleaseGlobalObjects then drops it so it does
    // not carry over into later tests.
    EXPECT_EQ(shared.get(), again.get());
    ReleaseGlobalObjects();
}

} // namespace
