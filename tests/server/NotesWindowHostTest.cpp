// The notes window as a host shows it through the built library: a name far down a large tree
// shows whole, and a view count at its largest fails the note's load, logged, with nothing
// written.
#include "tests/server/CandidateActions.h"
#include "tests/server/WindowHost.h"
#include "tests/support/DatabaseFile.h"
#include "tests/support/ItemClick.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

void runSql(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    const QString error = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error.toStdString();
}

QTreeWidgetItem* node(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

class NotesWindowHost : public WindowHost
{
protected:
    void SetUp() override { load(PEVROLOG92_PATH); }
};

// The notes window's tree.
QTreeWidget* notesTree(QWidget* window)
{
    return window->findChild<QTreeWidget*>(QStringLiteral("TvNotes"));
}

TEST_F(NotesWindowHost, ALongNameFarDownALargeTreeShowsWhole)
{
    const QString longName = QStringLiteral("计算机系统由硬件系统和软件系统两大部分组成的说明笔记");
    for (const int notes : {1100, 20000}) {
        const SampleData::Paths data = SampleData::buildLarge(temp.file(QStringLiteral("data%1").arg(notes)), 0, 0,
                                                              notes);
        // The last note: the last row of the tree, well past the first thousand.
        runSql(data.clientMdb,
               QStringLiteral("UPDATE Notes SET Name = '%1' WHERE NoteId = %2").arg(longName).arg(notes));
        showNotes(data, -1, -1, [&](QWidget* window) {
            QTreeWidget* tree = notesTree(window);
            QTreeWidgetItem* item = node(tree, longName);
            ASSERT_TRUE(item) << notes;
            tree->scrollToItem(item);
            QScrollBar* sideways = tree->horizontalScrollBar();
            sideways->setValue(0);
            const QRect row = tree->visualItemRect(item);
            const int icon = tree->iconSize().isValid() ? tree->iconSize().width()
                                                        : tree->style()->pixelMetric(QStyle::PM_SmallIconSize);
            const int needed = icon + tree->fontMetrics().horizontalAdvance(longName);
            EXPECT_GE(row.width(), needed) << notes;
            // Wider than the tree: the tree scrolls sideways as far as the name's end.
            ASSERT_GT(row.left() + needed, tree->viewport()->width()) << notes;
            EXPECT_GE(sideways->maximum(), row.left() + needed - tree->viewport()->width()) << notes;
        });
    }
}

TEST_F(NotesWindowHost, AViewCountAtItsLargestFailsTheNotesLoadLoggedAndWritesNothing)
{
    const SampleData::Paths data = SampleData::build(temp.file(QStringLiteral("data")));
    runSql(data.clientMdb, QStringLiteral("UPDATE Notes SET ViewTimes = 2147483647 WHERE NoteId = 1"));
    showNotes(data, 1, 1, [&](QWidget* window) {
        auto* views = window->findChild<QLabel*>(QStringLiteral("LblViewTimes"));
        ASSERT_TRUE(views);
        for (const QString& name : {QStringLiteral("CPU的组成"), QStringLiteral("存储单位")}) {
            QTreeWidgetItem* item = node(notesTree(window), name);
            ASSERT_TRUE(item);
            clickItem(notesTree(window), item);
        }
        // The failed load shows no count, and nothing of the note before it.
        EXPECT_EQ(views->text(), QStringLiteral("查看次数："));
    });
    EXPECT_EQ(DatabaseFile::select(data.clientMdb, "SELECT ViewTimes FROM Notes WHERE NoteId = 1"),
              QStringList{QStringLiteral("2147483647")});
    EXPECT_TRUE(componentLog().contains(QStringLiteral(" 函数名:[Note.LoadFromID]\r\n4 Overflow\r\n")));
}

// The design controls among `parent`'s children that are shown.
QList<QWidget*> shownControls(QWidget* parent)
{
    QList<QWidget*> controls;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName();
        if (child->isVisible() && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            controls << child;
    }
    return controls;
}

// Pairs of shown controls of one container, anywhere in `window`, that cover each other.
QStringList overlaps(QWidget* window)
{
    QStringList found;
    QList<QWidget*> containers = window->findChildren<QWidget*>();
    containers << window;
    for (QWidget* parent : containers) {
        const QList<QWidget*> controls = shownControls(parent);
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    found << controls[i]->objectName() + QStringLiteral(" and ") + controls[j]->objectName();
            }
    }
    return found;
}

TEST_F(NotesWindowHost, NoControlCoversAnotherAtTheMinimumSize)
{
    const SampleData::Paths data = SampleData::build(temp.file(QStringLiteral("data")));
    showNotes(data, 1, 1, [&](QWidget* window) {
        clickNote(window, QStringLiteral("存储单位"));
        const QSize outer = window->frameGeometry().size();
        window->resize(100, 100);
        // The window settles at its minimum size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().size() != outer && window->width() > 100; }));
        QWidget* answer = window->findChild<QWidget*>(QStringLiteral("BtnViewAnswer"));
        ASSERT_TRUE(answer && answer->isVisible());
        EXPECT_EQ(overlaps(window).join(QStringLiteral(", ")).toStdString(), "");
    });
}

} // namespace
