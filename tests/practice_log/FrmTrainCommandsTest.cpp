// The practice-log window's commands, pressed as a candidate presses them: which request each
// raises for which practice (number, written flag, whole-paper flag), the full-marks message,
// nothing at all without a selection, the review window with its six properties, and the print
// request as the stand-in document component records it, or the message when it cannot print.
#include "controls/xpbn.h"
#include "platform/com/ComServer.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScriptedMsgBox.h"
#include "platform/vb/Settings.h"
#include "practice_log/FrmTrain.h"
#include "practice_log/FrmViewPaper.h"
#include "records/ClientFolder.h"
#include "tests/practice_log/PracticeLogTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// One raised signal, by name and arguments. The defaulted == lets whole lists of requests be
// compared.
struct Request
{
    QString event;
    QVariantList arguments;
    bool operator==(const Request&) const = default;
};

// Lets googletest print a Request in failure messages; it is found by argument-dependent lookup in
// the same namespace.
void PrintTo(const Request& r, std::ostream* os)
{
    *os << r.event.toStdString() << "(";
    for (const QVariant& v : r.arguments)
        *os << v.toString().toStdString() << ",";
    *os << ")";
}

// Runs once per variant, recording each request signal in requests and reading shown message boxes
// back through boxes.
class FrmTrainCommandsTest : public PracticeLogVariantTest
{
protected:
    std::unique_ptr<FrmTrain> shown(const QString& clientPath, int user = 1, int subject = 1)
    {
        auto window = std::make_unique<FrmTrain>();
        window->settings().ClientPath = clientPath;
        window->settings().DataMdbPath = samples().bankPath;
        window->settings().LocalPaperMdbPath = samples().localPaperMdb;
        window->settings().UserId = user;
        window->settings().SubjectCode = subject;
        window->Form_Load();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The signals are connected only after Form_Load, so anything raised while loading is not
        // recorded.
        QObject::connect(window.get(), &FrmTrain::RdDoQuestionPaper, [this](qint32 n, bool bs, bool re) {
            requests.append({"RdDoQuestionPaper", {n, bs, re}});
        });
        QObject::connect(window.get(), &FrmTrain::RdDoWrongQuestion, [this](qint32 n, bool bs) {
            requests.append({"RdDoWrongQuestion", {n, bs}});
        });
        QObject::connect(window.get(), &FrmTrain::RdDoMarkQuestion, [this](qint32 n, bool bs) {
            requests.append({"RdDoMarkQuestion", {n, bs}});
        });
        return window;
    }

    static void select(FrmTrain& window, const QString& key)
    {
        // Items are numbered from 1. The assertion fails here if no item has the key, though it
        // returns only from this helper.
        for (int i = 1; i <= window.LvTrainInfo->itemCount(); ++i)
            if (window.LvTrainInfo->item(i)->Key() == key)
                window.LvTrainInfo->item(i)->setSelected(true);
        ASSERT_EQ(window.LvTrainInfo->SelectedItem()->Key(), key);
    }

    static void press(QWidget* button)
    {
        // findChild gives null for buttons a variant lacks; the assertion stops only this helper,
        // not the test.
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    }

    // A copy of the stand-in document component beside the test, registered for this test.
    QString registerDocumentComponent()
    {
        // The library is copied into the temporary folder. It is opened with RTLD_LOCAL and its
        // DllRegisterServer export is called, which must return S_OK. The returned log path beside
        // the copy is where the print test expects the component to write.
        const QString copy = temp.file(QStringLiteral("scrivlet/libscrivlet.so"));
        QDir().mkpath(temp.file(QStringLiteral("scrivlet")));
        EXPECT_TRUE(QFile::copy(QStringLiteral(SCRIVLET_PATH), copy));
        void* library = dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
        auto doRegister = library ? reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
        EXPECT_TRUE(doRegister && doRegister() == S_OK);
        return temp.file(QStringLiteral("scrivlet/Scrivlet.log"));
    }

    static QString readText(const QString& path)
    {
        QFile file(path);
        // An unreadable log reads as an empty text.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QList<Request> requests;
    ScriptedMsgBox boxes;
};
// One instantiation for each build variant.
INSTANTIATE_FOR_EVERY_VARIANT(FrmTrainCommandsTest);

TEST_P(FrmTrainCommandsTest, EachRequestClosesTheWindowAndNamesThePractice)
{
    struct Case
    {
        const char* key;
        const char* button;
        Request request;
        bool skinnedOnly;
    };
    // Each row gives a key, a button, the one request expected and whether the row needs the
    // skinned build. The reduced build has no BtnReDoWr or BtnDoMarkQuestion.
    const Case cases[] = {
        {"NOTE2", "BtnReDo", {"RdDoQuestionPaper", {2, true, false}}, false},
        {"NOTE4", "BtnReDo", {"RdDoQuestionPaper", {4, false, false}}, false}, // both parts: "上机"
        {"NOTE3", "BtnReDoWr", {"RdDoWrongQuestion", {3, false}}, true},
        {"NOTE1", "BtnReDoWr", {"RdDoWrongQuestion", {1, true}}, true},
        // Rate "0.0": the whole paper, with the whole-paper flag set.
        {"NOTE12", "BtnReDoWr", {"RdDoQuestionPaper", {12, true, true}}, true},
        {"NOTE4", "BtnDoMarkQuestion", {"RdDoMarkQuestion", {4, false}}, true},
    };
    for (const Case& c : cases) {
        if (c.skinnedOnly && !GetParam().hasSkinnedControls)
            continue;
        SCOPED_TRACE(std::string(c.key) + " " + c.button);
        // Cleared, and a fresh window built for each row, because every press hides its window.
        requests.clear();
        auto window = shown(samples().clientPath);
        select(*window, QString::fromLatin1(c.key));
        press(window->findChild<QWidget*>(QString::fromLatin1(c.button)));
        EXPECT_FALSE(window->isVisible());
        // Exactly one request per press.
        EXPECT_EQ(requests, QList<Request>{c.request});
    }
    // None of the rows shows a message box.
    EXPECT_TRUE(boxes.requests().isEmpty());
}

TEST_P(FrmTrainCommandsTest, AFullMarksPracticeGetsTheMessageAndNoRequest)
{
    if (!GetParam().hasSkinnedControls)
        GTEST_SKIP() << "the reduced build has no wrong-question command";
    // 99.96 per cent is shown as "100.0", which counts as full marks.
    const QString folder = clientWith(QStringLiteral("full"), QStringLiteral(R"(
        INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, TheoryNo, OperationNo) VALUES
            (21, 1, 1, '2012-01-01 10:00:00', 6, 0), (22, 1, 1, '2012-01-02 10:00:00', 6, 0);
        INSERT INTO TrainResult (TrainID, QuestionScore, AnswerScore) VALUES (21, 10, 10), (22, 100, 99.96);)"));
    // Both practices count as full, 10 of 10 and 99.96 of 100; each needs its own window because a
    // press hides it.
    for (const char* key : {"NOTE21", "NOTE22"}) {
        auto window = shown(folder);
        select(*window, QString::fromLatin1(key));
        press(window->BtnReDoWr);
        // The window still hides, even though no request is raised.
        EXPECT_FALSE(window->isVisible()) << key;
    }
    EXPECT_TRUE(requests.isEmpty());
    // One OK-only message per press, with the texts below.
    ASSERT_EQ(boxes.requests().size(), 2);
    for (const MsgBoxRequest& box : boxes.requests()) {
        EXPECT_EQ(box.text, QStringLiteral("您已得满分，无需错题重做"));
        EXPECT_EQ(box.title, QStringLiteral("错题重做"));
        EXPECT_EQ(box.buttons, MsgBoxButtons::OkOnly);
    }
}

TEST_P(FrmTrainCommandsTest, WithoutASelectionNoCommandDoesAnything)
{
    // User 0 and subject 0 list no practices, so nothing is selected.
    auto window = shown(samples().clientPath, 0, 0);
    for (const char* name : {"BtnReDo", "BtnView", "BtnReDoWr", "BtnDoMarkQuestion"}) {
        QWidget* button = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (!button)
            continue;
        // The plain buttons of the reduced build stay disabled until a practice is selected.
        if (auto* plain = qobject_cast<QPushButton*>(button)) {
            EXPECT_FALSE(plain->isEnabled());
            continue;
        }
        press(button);
        EXPECT_TRUE(window->isVisible()) << name;
    }
    EXPECT_TRUE(requests.isEmpty());
    // No modal window is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(FrmTrainCommandsTest, ViewingOpensTheReviewWindowWithTheSixPropertiesAndKeepsTheLog)
{
    auto window = shown(samples().clientPath);
    select(*window, QStringLiteral("NOTE1"));
    bool seen = false;
    // Runs when the review window appears. It checks the six properties taken from the window's
    // settings, then closes the review so the press returns.
    whenModalShown([&](QWidget* modal) {
        auto* paper = qobject_cast<FrmViewPaper*>(modal);
        ASSERT_TRUE(paper);
        seen = true;
        EXPECT_EQ(paper->ClientPath(), samples().clientPath);
        EXPECT_EQ(paper->DataMdbPath(), samples().bankPath);
        EXPECT_EQ(paper->LocalMdbPath(), samples().localPaperMdb);
        EXPECT_FALSE(paper->IsNet());
        EXPECT_EQ(paper->SubjectCode(), 1);
        // The key "NOTE1" belongs to TrainID 1.
        EXPECT_EQ(paper->TrainID(), 1);
        modal->close();
    });
    press(window->BtnView);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(window->isVisible());
    // The selection survives the review.
    EXPECT_EQ(window->LvTrainInfo->SelectedItem()->Key(), QStringLiteral("NOTE1"));
    EXPECT_TRUE(requests.isEmpty());
}

// Fails the building of every review window with an error that is not the library's own.
class ReviewWindowFailure : public QObject
{
public:
    ReviewWindowFailure() { qApp->installEventFilter(this); }
    ~ReviewWindowFailure() override { qApp->removeEventFilter(this); }

protected:
    // Installed on the application, it throws when a FrmViewPaper's title changes, which happens
    // while the review window is built. Every other event passes on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange && qobject_cast<FrmViewPaper*>(watched))
            throw std::runtime_error("no room for the review window");
        return false;
    }
};

TEST_P(FrmTrainCommandsTest, AReviewWindowThatCannotBeBuiltIsLoggedAndTheCandidateTold)
{
    auto window = shown(samples().clientPath);
    select(*window, QStringLiteral("NOTE1"));
    clearLogs();
    {
        // Scoped so that the filter is removed before the checks and later tests run.
        const ReviewWindowFailure failure;
        press(window->BtnView);
    }
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].title, QStringLiteral("查看试卷"));
    // The exception's own text is shown, under the view title with an exclamation icon.
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("no room for the review window"));
    EXPECT_EQ(boxes.requests()[0].icon, MsgBoxIcon::Exclamation);
    // The handler logs its procedure name once.
    EXPECT_EQ(loggedProcedures(), QStringList{QStringLiteral("FrmTrain.BtnView_Click")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(FrmTrainCommandsTest, PressesWhileTheReviewWindowLoadsDoNothing)
{
    if (!GetParam().hasClipboardChoices)
        GTEST_SKIP() << "the earliest build shows the choices at once, without yielding";
    for (const char* name : {"BtnView", "BtnReDo"}) {
        SCOPED_TRACE(name);
        auto window = shown(samples().clientPath);
        select(*window, QStringLiteral("NOTE1"));
        QWidget* second = window->findChild<QWidget*>(QString::fromLatin1(name));
        // Each review window that shows is counted and closed, as the candidate would close it.
        QList<QWidget*> reviews;
        // Every 5 ms this polls for a visible review window, counts it and closes it, so the first
        // press can return.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!qobject_cast<FrmViewPaper*>(modal) || !modal->isVisible())
                return;
            reviews << modal;
            modal->close();
        });
        closer.start(5);
        // The first question is a choice question: its loading yields before the review shows.
        bool pressedWhileLoading = false;
        // Runs on the first turn of the event loop while the first press is handled. The flag is
        // true only if no modal is up yet, meaning the review is still loading when the second
        // button is pressed.
        QTimer::singleShot(0, [&] {
            pressedWhileLoading = !QApplication::activeModalWidget();
            press(second);
        });
        press(window->BtnView);
        EXPECT_TRUE(pressedWhileLoading);
        // Only the first press opened a review; the second, pressed during loading, neither opened
        // one nor raised a request.
        EXPECT_EQ(reviews.size(), 1);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(requests.isEmpty());
    }
}

TEST_P(FrmTrainCommandsTest, PrintingHandsTheComponentTheArchiveFolderTitleAndName)
{
    if (!GetParam().hasPrint)
        GTEST_SKIP() << "the reduced build cannot print";
    // Registered first so that creating the document component succeeds.
    const QString log = registerDocumentComponent();
    // The stored title is what the print request hands on.
    SaveSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"),
                QStringLiteral("全国计算机等级考试一级"));
    auto window = shown(samples().clientPath);
    select(*window, QStringLiteral("NOTE2"));
    press(window->cmdPrintPaper);
    EXPECT_TRUE(window->isVisible());
    // One tab-separated line per print: archive folder, title, and a file name built from the
    // practice number padded to four digits. NOTE2 gives "paper0002.zip" and NOTE12 gives
    // "paper0012.zip".
    EXPECT_EQ(readText(log), samples().paperArchive + QStringLiteral("\t全国计算机等级考试一级\tpaper0002.zip\n"));
    EXPECT_TRUE(boxes.requests().isEmpty());

    // With nothing selected nothing is sent; a later press with a selection sends again.
    window->LvTrainInfo->clearSelection();
    // Without a selection nothing is written, so the log ends with only two lines.
    press(window->cmdPrintPaper);
    select(*window, QStringLiteral("NOTE12"));
    press(window->cmdPrintPaper);
    EXPECT_EQ(readText(log).count(u'\n'), 2);
    EXPECT_TRUE(readText(log).endsWith(QStringLiteral("\tpaper0012.zip\n")));
}

TEST_P(FrmTrainCommandsTest, PrintingWithoutTheComponentOrAnArchiveFolderTellsTheCandidate)
{
    if (!GetParam().hasPrint)
        GTEST_SKIP() << "the reduced build cannot print";
    auto window = shown(samples().clientPath);
    select(*window, QStringLiteral("NOTE2"));
    // Twice: the guard of the first, failed request has been released.
    press(window->cmdPrintPaper);
    press(window->cmdPrintPaper);
    ASSERT_EQ(boxes.requests().size(), 2);
    // Without registration, creating the component fails, and the message names the call that
    // failed.
    EXPECT_TRUE(boxes.requests()[0].text.contains(QStringLiteral("Scrivlet.CreatDoc")));
    EXPECT_EQ(boxes.requests()[0].title, QStringLiteral("打印试卷"));
    EXPECT_TRUE(window->isVisible());

    // A client folder outside an installation's layout gives no archive folder.
    registerDocumentComponent();
    // The new client folder sits outside an installation's layout, so no archive folder can be
    // derived from it.
    const QString folder = clientWith(QStringLiteral("elsewhere"), QStringLiteral(R"(
        INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, TheoryNo, OperationNo) VALUES
            (31, 1, 1, '2012-01-01 10:00:00', 6, 0);
        INSERT INTO TrainResult (TrainID, QuestionScore, AnswerScore) VALUES (31, 10, 5);)"));
    auto other = shown(folder);
    press(other->cmdPrintPaper);
    ASSERT_EQ(boxes.requests().size(), 3);
    // Takes the text that archiveFolder itself raises for this folder, so the check does not
    // depend on a fixed message.
    const std::optional<ComError> noArchive = ComError::raisedBy([&] { ClientFolder::archiveFolder(folder); });
    ASSERT_TRUE(noArchive);
    EXPECT_TRUE(boxes.requests()[2].text.contains(noArchive->description())) << boxes.requests()[2].text.toStdString();
    // Each of the three failed prints logs the handler once.
    EXPECT_EQ(loggedProcedures(), QStringList(3, QStringLiteral("FrmTrain.cmdPrintPaper_Click")));
}

} // namespace
