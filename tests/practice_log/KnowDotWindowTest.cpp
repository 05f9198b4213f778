// The knowledge-point entry and window as a host and a user meet them: ShowForm through
// IDispatch on the sample installation, the grid it shows, the tab switching, the failures
// with their ErrMsg, a failed switch that leaves the window usable, and a table whose loading
// grows in step with its rows.
#include "platform/com/ComError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScriptedMsgBox.h"
#include "platform/ui/SystemColors.h"
#include "practice_log/KnowDot.h"
#include "practice_log/frmknowDot.h"
#include "practice_log/frmknowDotPictures.h"
#include "tests/practice_log/KnowDotTest.h"
#include "tests/support/DispatchCaller.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <limits>

namespace {

// Fixture for the window tests: a fresh component per test and a count of windows that a script
// has run on.
class KnowDotWindowTest : public KnowDotTest
{
protected:
    // Runs `script` on the knowledge-point window once it is the active modal window; the
    // script closes it. A window still open after the script is closed, failing the test.
    void whenShown(std::function<void(frmknowDot*)> script)
    {
        // ShowForm runs the window modally and blocks, so the script is found by a timer polling
        // the event loop every 10 ms; it must be armed before ShowForm is called.
        auto* poll = new QTimer(qApp);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [this, poll, script] {
            // Any other modal widget, such as a message box, casts to null and the timer keeps
            // polling.
            auto* window = qobject_cast<frmknowDot*>(QApplication::activeModalWidget());
            if (!window)
                return;
            // Stopped and deleted on the first match so the script runs only once.
            poll->stop();
            poll->deleteLater();
            ++shown;
            script(window);
            if (window->isVisible()) {
                ADD_FAILURE() << "the script left the window open";
                // Closing here lets the modal loop end so ShowForm returns and the test can go on.
                window->close();
            }
        });
        poll->start();
    }

    // Calls ShowForm through IDispatch and returns its result and ErrMsg.
    std::pair<bool, QString> showForm(DispatchCaller& host, const QString& picname)
    {
        // Picname is set through IDispatch before each call, so one caller can be reused across
        // several picnames.
        EXPECT_EQ(host.put("Picname", textArg(picname)), S_OK);
        EXPECT_EQ(host.call("ShowForm", DISPATCH_METHOD), S_OK);
        EXPECT_EQ(host.result().vt, VT_BOOL);
        // The result is read before the ErrMsg call overwrites it.
        const bool result = host.result().boolVal == VARIANT_TRUE;
        EXPECT_EQ(host.get("ErrMsg"), S_OK);
        // resultText is the text of the last call, the ErrMsg property.
        return {result, host.resultText()};
    }

    static QImage pictureOf(const PictureBox* box) { return box->Picture().toImage(); }
    static quint32 textColor(const QLabel* label)
    {
        // The label's text colour turned back into a system colour code so it can be compared with
        // sysColor.
        return SystemColors::fromRgb(label->palette().color(QPalette::WindowText).rgb());
    }

    void screenshot(QWidget* window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("PEVROLOG_SCREENSHOTS");
        // Pictures are saved only when the folder is named.
        if (!folder.isEmpty())
            window->grab().save(QDir(folder).filePath(name));
    }

    ComPtr<KnowDot> knowDot = ComPtr<KnowDot>::make();
    int shown = 0;
};

TEST_F(KnowDotWindowTest, ShowFormShowsThePictureAndTheTableAndReturnsTrue)
{
    DispatchCaller host(knowDot->asDispatch());
    whenShown([&](frmknowDot* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("知识点"));
        // The window's fixed size and the picture view's look when it first appears.
        EXPECT_EQ(w->size(), QSize(560, 384));
        // The picture view: the sample picture fills the pane.
        EXPECT_EQ(w->picKnowDot->Picture().size(), w->picKnowDot->size());
        EXPECT_FALSE(w->MSFlexGrid1->isVisible());
        EXPECT_FALSE(w->Label4->isVisible());
        EXPECT_EQ(textColor(w->Label2), SystemColors::sysColor(18));
        EXPECT_EQ(textColor(w->Label3), SystemColors::sysColor(14));
        // The grid, filled though hidden: the header and one row per knowledge point.
        FlexGrid* grid = w->MSFlexGrid1;
        // Six rows: the header plus one per knowledge point.
        EXPECT_EQ(grid->Rows(), 6);
        EXPECT_EQ(grid->Cols(), 4);
        EXPECT_EQ(grid->FormatString(), QStringLiteral("^序号|　　　　　　　　　知　识　点|^单选|^填空"));
        EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("序号"));
        EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("　　　　　　　　　知　识　点"));
        EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("单选"));
        EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("填空"));
        EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("计算机基础知识"));
        EXPECT_EQ(grid->TextMatrix(5, 0), QStringLiteral("5"));
        EXPECT_EQ(grid->TextMatrix(5, 1), QStringLiteral("因特网基础与简单应用"));
        EXPECT_EQ(grid->TextMatrix(5, 3), QStringLiteral("2"));
        const int widths[] = {500, 4200, 800, 800};
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid->ColWidth(col), widths[col]);
        EXPECT_EQ(grid->RowHeight(3), 300);
        // Closing through the exit button ends ShowForm.
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    });
    const auto [result, errMsg] = showForm(host, samples().picture);
    EXPECT_TRUE(result);
    // A success leaves ErrMsg empty, and the window was shown exactly once.
    EXPECT_EQ(errMsg, QString());
    EXPECT_EQ(shown, 1);
}

TEST_F(KnowDotWindowTest, TabsAndCaptionsSwitchTheViews)
{
    // Set and called on the component directly, without IDispatch.
    knowDot->setPicname(samples().picture);
    whenShown([&](frmknowDot* w) {
        const QImage activeTab = frmknowDotPictures::activeTab().toImage();
        const QImage inactiveTab = frmknowDotPictures::inactiveTab().toImage();
        EXPECT_EQ(pictureOf(w->Piclst[0]), activeTab);
        EXPECT_EQ(pictureOf(w->Piclst[1]), inactiveTab);
        screenshot(w, QStringLiteral("frmknowDot-picture.png"));

        // The caption of the view already shown changes nothing.
        QTest::mouseClick(w->Label2, Qt::LeftButton);
        EXPECT_EQ(w->model().currentView(), QStringLiteral("知识点图"));

        // Clicked inside the tab picture, away from its caption label.
        QTest::mouseClick(w->Piclst[1], Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(w->MSFlexGrid1->isVisible());
        EXPECT_TRUE(w->Label4->isVisible());
        EXPECT_EQ(w->Label4->text(), QStringLiteral("2005 年以来所考知识点统计"));
        // Switching to the table clears the picture; the caption colours and the tab pictures
        // swap.
        EXPECT_TRUE(w->picKnowDot->Picture().isNull());
        EXPECT_EQ(textColor(w->Label2), SystemColors::sysColor(14));
        EXPECT_EQ(textColor(w->Label3), SystemColors::sysColor(18));
        EXPECT_EQ(pictureOf(w->Piclst[0]), inactiveTab);
        EXPECT_EQ(pictureOf(w->Piclst[1]), activeTab);
        screenshot(w, QStringLiteral("frmknowDot-table.png"));

        // Clicking the active tab or its caption keeps the table shown.
        QTest::mouseClick(w->Piclst[1], Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(w->Label3, Qt::LeftButton);
        EXPECT_TRUE(w->MSFlexGrid1->isVisible());

        QTest::mouseClick(w->Label2, Qt::LeftButton);
        EXPECT_FALSE(w->MSFlexGrid1->isVisible());
        EXPECT_FALSE(w->Label4->isVisible());
        // Returning to the picture loads it again to fill the pane.
        EXPECT_EQ(w->picKnowDot->Picture().size(), w->picKnowDot->size());
        EXPECT_EQ(textColor(w->Label2), SystemColors::sysColor(18));
        EXPECT_EQ(pictureOf(w->Piclst[0]), activeTab);
        EXPECT_EQ(pictureOf(w->Piclst[1]), inactiveTab);
        w->close();
    });
    EXPECT_TRUE(knowDot->ShowForm());
}

TEST_F(KnowDotWindowTest, PictureRemovedWhileOpenIsReportedAndTheWindowStays)
{
    // Its own installation, so the picture can be removed without touching the shared samples.
    const SampleData::Paths inst = SampleData::layout(temp.file("inst"));
    const QString picname = pictureAt(inst.picture);
    SampleData::copyClientMdb(samples(), inst.clientPath);
    knowDot->setPicname(picname);
    // Collects message box requests for the checks below.
    ScriptedMsgBox boxes;
    whenShown([&](frmknowDot* w) {
        QTest::mouseClick(w->Piclst[1], Qt::LeftButton, {}, QPoint(10, 10));
        QFile::remove(picname);
        QTest::mouseClick(w->Piclst[0], Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->model().currentView(), QStringLiteral("知识点表"));
        EXPECT_TRUE(w->MSFlexGrid1->isVisible());
        ASSERT_EQ(boxes.requests().size(), 1);
        // The number and the description are joined by two blanks.
        EXPECT_EQ(boxes.requests().first().text, QStringLiteral("53  File not found"));
        EXPECT_EQ(boxes.requests().first().icon, MsgBoxIcon::Critical);
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    });
    // The failed switch is reported but does not end ShowForm, which still returns true.
    EXPECT_TRUE(knowDot->ShowForm());
    EXPECT_TRUE(componentLog().contains(QStringLiteral("File not found")));
    // The log names both the failure and the handler it came from.
    EXPECT_TRUE(componentLog().contains(QStringLiteral("frmknowDot.Piclst_Click")));
}

TEST_F(KnowDotWindowTest, AFailingExitIsReportedAndLoggedAndTheWindowStillCloses)
{
    knowDot->setPicname(samples().picture);
    ScriptedMsgBox boxes;
    whenShown([&](frmknowDot* w) {
        // Something the closing sets off fails after the window has gone.
        QObject::connect(w, &QDialog::rejected, [] { throw ComError::runtime(5); });
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(knowDot->ShowForm());
    // The failure after closing still gives one box, and ShowForm still returns true.
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests().first().text, QStringLiteral("5  ") + ComError::runtime(5).description());
    EXPECT_TRUE(componentLog().contains(QStringLiteral("frmknowDot.cmdExit_Click")));
    EXPECT_TRUE(componentLog().contains(ComError::runtime(5).description()));
}

TEST_F(KnowDotWindowTest, FailuresReturnFalseWithTheirErrMsgAndShowNothing)
{
    DispatchCaller host(knowDot->asDispatch());
    // A picture in another installation's layout, with no client database copied there.
    const QString elsewhere = pictureAt(SampleData::layout(temp.file("elsewhere")).picture);
    QDir().mkpath(temp.file("images"));
    ASSERT_TRUE(QFile::copy(samples().picture, temp.file("images/k.png")));

    // The engine's own descriptions are its business; the number and the two blanks are ours.
    struct Case
    {
        QString picname;
        std::function<void()> prepare;
        QString number;
        QString description;
    };
    // Deleting the rows must come before dropping the table; after the drop the delete itself
    // would fail.
    const Case cases[] = {
        {QFileInfo(samples().picture).path() + "/none.png", {}, "53", "File not found"},
        {temp.file("images/k.png"), {}, "5", "Invalid procedure call or argument"},
        {elsewhere, {}, "3024", {}},
        {samples().picture, [&] { changeClientDatabase("DELETE FROM knowcount;"); }, "3021", {}},
        {samples().picture, [&] { changeClientDatabase("DROP TABLE knowcount;"); }, "3078", {}},
    };
    for (const Case& c : cases) {
        if (c.prepare)
            c.prepare();
        const auto [result, errMsg] = showForm(host, c.picname);
        EXPECT_FALSE(result) << c.picname.toStdString();
        // Split at the first double blank: the number before it, the description after it.
        const qsizetype blanks = errMsg.indexOf(QStringLiteral("  "));
        EXPECT_EQ(errMsg.left(blanks), c.number) << errMsg.toStdString();
        const QString description = errMsg.mid(blanks + 2);
        EXPECT_FALSE(description.isEmpty()) << errMsg.toStdString();
        // A description is compared only where the case gives one; otherwise it must just be
        // present.
        if (!c.description.isEmpty()) {
            EXPECT_EQ(description, c.description);
        }
    }
    // No failure opens the window.
    EXPECT_EQ(shown, 0);
}

TEST_F(KnowDotWindowTest, SuccessAfterAFailureLoadsAfreshAndKeepsTheOldErrMsg)
{
    DispatchCaller host(knowDot->asDispatch());
    const auto [failed, failure] = showForm(host, QFileInfo(samples().picture).path() + "/none.png");
    ASSERT_FALSE(failed);
    // A missing picture fails before any window appears.
    EXPECT_EQ(failure, QStringLiteral("53  File not found"));

    whenShown([&](frmknowDot* w) {
        EXPECT_EQ(w->MSFlexGrid1->Rows(), 6);
        EXPECT_EQ(w->model().currentView(), QStringLiteral("知识点图"));
        w->close();
    });
    const auto [result, errMsg] = showForm(host, samples().picture);
    EXPECT_TRUE(result);
    // A later success leaves ErrMsg at the earlier failure's text.
    EXPECT_EQ(errMsg, QStringLiteral("53  File not found"));
    EXPECT_EQ(shown, 1);
}

TEST_F(KnowDotWindowTest, LoadingTheTableGrowsInStepWithItsRows)
{
    // The fastest of three loads of a table of `rows` knowledge points, in nanoseconds.
    auto loadTime = [&](int rows) {
        // Each size starts from an empty table, then inserts ids 1 to `rows` through a recursive
        // query.
        changeClientDatabase("DELETE FROM knowcount;");
        changeClientDatabase(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO knowcount (id, 知识点, 单选, 填空) "
                           "SELECT i, '知识点' || i, i % 10, i % 5 FROM n;")
                .arg(rows)
                .toUtf8()
                .constData());
        qint64 fastest = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            // A new window for each run, loaded without being shown, so only the load is timed.
            frmknowDot window;
            window.Picname = samples().picture;
            QElapsedTimer timer;
            timer.start();
            window.Form_Load();
            fastest = std::min(fastest, timer.nsecsElapsed());
            // One grid row per knowledge point plus the header, and the last row has the standard
            // height.
            EXPECT_EQ(window.MSFlexGrid1->Rows(), rows + 1);
            EXPECT_EQ(window.MSFlexGrid1->RowHeight(rows), 300);
        }
        return fastest;
    };
    const qint64 small = loadTime(300);
    const qint64 large = loadTime(3000);
    // Ten times the rows cost about ten times the time; a load that set every row's height
    // again for each row would cost about a hundred times.
    EXPECT_LT(large, 30 * small) << small << " ns for 300 rows, " << large << " ns for 3000";
}

TEST_F(KnowDotWindowTest, MembersAreFoundInTheirSlotOrder)
{
    const DispatchCaller host(knowDot->asDispatch());
    const char* members[] = {"Picname", "ShowForm", "ErrMsg"};
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(host.idOf(QString::fromLatin1(members[slot]).toLower()), slot + 1) << members[slot];
    DispatchCaller caller(knowDot->asDispatch());
    // Reading Picname and writing ErrMsg are both refused.
    EXPECT_NE(caller.get("Picname"), S_OK) << "Picname is write only";
    EXPECT_NE(caller.put("ErrMsg", textArg("x")), S_OK) << "ErrMsg is read only";
}

} // namespace
