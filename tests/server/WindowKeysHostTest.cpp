// Enter and Escape in every window, shown through the built library as a host shows it. No
// window has a default button or a cancel button: Enter presses only a push button that has
// the focus (a skinned button takes Space, not Enter), and Escape closes nothing. Each row of
// a table gives one control the focus, presses one key and says what happened.
#include "tests/server/CandidateActions.h"
#include "tests/server/WindowHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct KeyCase
{
    const char* control; // given the focus; the window's own name for the window itself
    Qt::Key key;
    const char* outcome; // what opened (a message's text, a window's name), "closed", or ""
};

// Presses `key` on the control named `name` and says what happened: the text of each message
// box and the name of each window it opened (each closed again at once, as a candidate would),
// then "closed" when the window itself closed.
QString press(QWidget* window, const char* name, Qt::Key key)
{
    QWidget* control = window->objectName() == QLatin1String(name)
                           ? window
                           : window->findChild<QWidget*>(QString::fromLatin1(name));
    if (!control)
        return QStringLiteral("no control ") + QLatin1String(name);
    control->setFocus(Qt::TabFocusReason);
    QStringList opened;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            opened.append(box->text());
            box->done(QMessageBox::No);
        } else {
            opened.append(modal->objectName());
            modal->close();
        }
    });
    watch.start();
    QTest::keyClick(control, key);
    QCoreApplication::processEvents();
    if (!window->isVisible())
        opened.append(QStringLiteral("closed"));
    return opened.join(u'|');
}

void expectKeys(QWidget* window, const std::vector<KeyCase>& cases)
{
    for (const KeyCase& c : cases) {
        if (!window->isVisible())
            return;
        EXPECT_EQ(press(window, c.control, c.key).toStdString(), c.outcome)
            << window->objectName().toStdString() << ", " << c.control << ", "
            << QKeySequence(c.key).toString().toStdString();
    }
}

class WindowKeysHost : public WindowHost
{
protected:
    void load(const char* builtPath)
    {
        WindowHost::load(builtPath);
        samples = SampleData::build(temp.file(QStringLiteral("data")));
    }

    SampleData::Paths samples;
};

TEST_F(WindowKeysHost, PracticeLogAndReviewWindowsTakeNeitherEnterNorEscape)
{
    load(PEVROLOG92_PATH);
    showPracticeLog(samples, [&](QWidget* window) {
        clickRow(window, "LvTrainInfo", 0);
        expectKeys(window, {
                               {"LvTrainInfo", Qt::Key_Return, ""},
                               {"LvTrainInfo", Qt::Key_Enter, ""},
                               {"LvTrainInfo", Qt::Key_Escape, ""},
                               {"BtnView", Qt::Key_Return, ""},
                               {"BtnView", Qt::Key_Escape, ""},
                               {"BtnReDo", Qt::Key_Return, ""},
                               {"FrmTrain", Qt::Key_Return, ""},
                               {"FrmTrain", Qt::Key_Escape, ""},
                               // The skinned button is pressed by Space.
                               {"BtnView", Qt::Key_Space, "FrmViewPaper"},
                           });
        clickControl(window, "Piclst(1)");
        expectKeys(window, {
                               {"OptChartType(1)", Qt::Key_Return, ""},
                               {"OptChartType(1)", Qt::Key_Escape, ""},
                               {"ChkHG", Qt::Key_Return, ""},
                           });

        bool reviewed = false;
        modals.whenShown(QStringLiteral("FrmViewPaper"), [&](QWidget* paper) {
            reviewed = true;
            expectKeys(paper, {
                                  {"FlexGridQuestions", Qt::Key_Return, ""},
                                  {"FlexGridQuestions", Qt::Key_Escape, ""},
                                  {"FrmViewPaper", Qt::Key_Return, ""},
                                  {"FrmViewPaper", Qt::Key_Escape, ""},
                              });
            paper->close();
        });
        clickControl(window, "Piclst(0)");
        clickControl(window, "BtnView");
        EXPECT_TRUE(reviewed);
        EXPECT_TRUE(window->isVisible());
    });
}

TEST_F(WindowKeysHost, PlainButtonsOfTheReducedBuildTakeEnterOnlyWithTheFocus)
{
    load(PEVROLOG7_PATH);
    showPracticeLog(samples, [&](QWidget* window) {
        clickRow(window, "LvTrainInfo", 0);
        expectKeys(window, {
                               {"LvTrainInfo", Qt::Key_Return, ""},
                               {"LvTrainInfo", Qt::Key_Escape, ""},
                               {"BtnView", Qt::Key_Escape, ""},
                               {"BtnView", Qt::Key_Return, "FrmViewPaper"},
                               {"BtnView", Qt::Key_Enter, "FrmViewPaper"},
                               // Focus moved on: Enter no longer reaches the button that had it.
                               {"LvTrainInfo", Qt::Key_Return, ""},
                           });
    });
}

TEST_F(WindowKeysHost, KnowledgePointWindowStaysOpenOnEnterAndEscape)
{
    load(PEVROLOG92_PATH);
    DispatchPtr knowDot;
    ASSERT_EQ(CreateObject(QStringLiteral("Pevrolog.KnowDot"), knowDot), S_OK);
    setProperty(knowDot.get(), QStringLiteral("Picname"), samples.picture);
    whileShown(
        QStringLiteral("frmknowDot"),
        [&](QWidget* window) {
            expectKeys(window, {{"frmknowDot", Qt::Key_Return, ""}, {"frmknowDot", Qt::Key_Escape, ""}});
            clickControl(window, "Piclst(1)");
            expectKeys(window, {{"MSFlexGrid1", Qt::Key_Return, ""}, {"MSFlexGrid1", Qt::Key_Escape, ""}});
            EXPECT_TRUE(window->isVisible());
        },
        [&] { EXPECT_TRUE(callMethod(knowDot.get(), QStringLiteral("ShowForm")).toBool()); });
}

TEST_F(WindowKeysHost, NotesWindowAndItsAnalysisTakeEnterOnlyOnAFocusedButton)
{
    load(PEVROLOG92_PATH);
    showNotes(samples, 1, 1, [&](QWidget* window) {
        clickNote(window, QStringLiteral("存储单位"));
        expectKeys(window, {
                               {"TvNotes", Qt::Key_Return, ""},
                               {"TvNotes", Qt::Key_Enter, ""},
                               {"TvNotes", Qt::Key_Escape, ""},
                               {"TxtNote", Qt::Key_Return, ""},
                               {"BtnViewAnswer", Qt::Key_Escape, ""},
                               {"BtnViewAnswer", Qt::Key_Return, "答案为:[A]"},
                               {"cmdping", Qt::Key_Enter, "frmping"},
                               {"FrmNotes", Qt::Key_Return, ""},
                               {"FrmNotes", Qt::Key_Escape, ""},
                           });
        bool analysed = false;
        modals.whenShown(QStringLiteral("frmping"), [&](QWidget* analysis) {
            analysed = true;
            expectKeys(analysis, {
                                     {"RtfAnalysis", Qt::Key_Return, ""},
                                     {"RtfAnalysis", Qt::Key_Escape, ""},
                                     {"frmping", Qt::Key_Escape, ""},
                                 });
            analysis->close();
        });
        clickControl(window, "cmdping");
        EXPECT_TRUE(analysed);

        // Editing the name: Enter presses nothing, Escape neither asks to save nor closes.
        clickToolbarButton(window, "ToolbarNotes", QStringLiteral("修改"));
        QTest::keyClicks(window->findChild<QWidget*>(QStringLiteral("TxtNoteName")), QStringLiteral("ab"));
        expectKeys(window, {
                               {"TxtNoteName", Qt::Key_Return, ""},
                               {"TxtNoteName", Qt::Key_Enter, ""},
                               {"TxtNoteName", Qt::Key_Escape, ""},
                           });
        // Closing asks to save the change; the candidate keeps the note as it was.
        modals.whenShown([](QWidget* prompt) {
            if (auto* box = qobject_cast<QMessageBox*>(prompt))
                box->done(QMessageBox::No);
        });
        window->close();
    });
}

} // namespace
