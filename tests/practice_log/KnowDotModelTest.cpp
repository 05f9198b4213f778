// The knowledge-point window's data: what a load reads from the picture's installation and how it
// fails, and the views the tabs switch between.
#include "practice_log/KnowDotModel.h"
#include "practice_log/KnowDotColumns.h"
#include "records/ClientFolder.h"
#include "tests/practice_log/KnowDotTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// A row as the grid's cells show it.
QStringList texts(const KnowCountRow& row)
{
    // One cell per column id, in id order, using the same text function the grid uses.
    QStringList cells;
    for (int id = 0; id < KnowDotColumns::Count; ++id)
        cells << KnowDotColumns::text(row, id);
    return cells;
}

class KnowDotModelTest : public KnowDotTest
{};

TEST_F(KnowDotModelTest, LoadReadsThePictureAndTheTableInIdOrder)
{
    KnowDotModel model(samples().picture);
    model.load();
    ASSERT_TRUE(model.picture());
    // The picture is scaled to the pane, not kept at the file's own size.
    EXPECT_EQ(model.picture()->image().size(), QSize(441, 257)); // the picture pane's size
    EXPECT_EQ(model.currentView(), QStringLiteral("知识点图"));
    ASSERT_EQ(model.rows().size(), 5);
    EXPECT_EQ(texts(model.rows().first()), QStringList({"1", "计算机基础知识", "12", "3"}));
    // First and last rows carry ids 1 and 5, so the table is read in id order.
    EXPECT_EQ(texts(model.rows().last()), QStringList({"5", "因特网基础与简单应用", "4", "2"}));
}

TEST_F(KnowDotModelTest, PictureNameIsMatchedWithoutRegardToCase)
{
    // Folder name upper-cased and file name in mixed case; five rows still load, so the path is
    // matched regardless of case.
    KnowDotModel model(samples().root + u'/' + ClientFolder::pictureFolderName().toUpper() + "/KnowDot.PNG");
    model.load();
    EXPECT_EQ(model.rows().size(), 5);
}

TEST_F(KnowDotModelTest, EachLoadFailureRaisesItsError)
{
    struct Case
    {
        QString picname;
        std::function<void()> prepare;
        int error;
    };
    // The table is dropped in the last case because samples() is shared by all cases of this test;
    // any case after it would find no table.
    const Case cases[] = {
        {QFileInfo(samples().picture).path() + "/none.png", {}, 53},
        {temp.write("text.png", "not a picture"), {}, 481},
        {pictureAt("images/k.png"), {}, 5},
        {pictureAt(SampleData::layout(temp.file("other")).picture), {}, 3024},
        {samples().picture, [&] { changeClientDatabase("DROP TABLE knowcount;"); }, 3078},
    };
    for (const Case& c : cases) {
        // The change to the database is made before the model is built, so the load sees it.
        if (c.prepare)
            c.prepare();
        KnowDotModel model(c.picname);
        // errorOf runs the load and returns the number of the error it raised.
        EXPECT_EQ(errorOf([&] { model.load(); }), c.error) << c.picname.toStdString();
    }
}

TEST_F(KnowDotModelTest, EmptyTableHasNoLastRow)
{
    changeClientDatabase("DELETE FROM knowcount;");
    KnowDotModel model(samples().picture);
    // An emptied table fails the load with its own error instead of giving an empty list.
    EXPECT_EQ(errorOf([&] { model.load(); }), 3021);
}

struct ViewCase
{
    const char* clicks; // tab indexes clicked, in order; 'c' before an index clicks its caption
    const char* view;
    bool pictureShown;
};

void PrintTo(const ViewCase& c, std::ostream* os)
{
    *os << "clicks \"" << c.clicks << '"';
}

class KnowDotViews : public KnowDotTest, public testing::WithParamInterface<ViewCase>
{};

TEST_P(KnowDotViews, TabsSwitchTheViewAndTheActiveLook)
{
    const ViewCase c = GetParam();
    KnowDotModel model(samples().picture);
    model.load();
    bool caption = false;
    // A 'c' only sets a flag for the next digit; each digit is one click. For "1c1c0": tab 1
    // switches to the table, caption 1 changes nothing, caption 0 returns to the picture.
    for (const char* p = c.clicks; *p; ++p) {
        if (*p == 'c') {
            caption = true;
            continue;
        }
        const int index = *p - '0';
        const QString before = model.currentView();
        const bool changed = caption ? model.clickCaption(index) : model.clickTab(index);
        // A click must report a change exactly when the view changed, so repeated and unknown
        // indexes report false.
        EXPECT_EQ(changed, model.currentView() != before);
        caption = false;
    }
    const QString view = QString::fromUtf8(c.view);
    EXPECT_EQ(model.currentView(), view);
    EXPECT_EQ(bool(model.picture()), c.pictureShown);
    // Tab 0 belongs to the picture view and tab 1 to the table; the colours are checked on both
    // tabs.
    const int active = view == QStringLiteral("知识点图") ? 0 : 1;
    EXPECT_EQ(model.activeTab(), active);
    EXPECT_EQ(model.captionColor(active), 0x80000012u) << "button text on the active tab";
    EXPECT_EQ(model.captionColor(1 - active), 0x8000000Eu) << "selected-item text on the other";
}

INSTANTIATE_TEST_SUITE_P(Clicks, KnowDotViews,
                         testing::Values(ViewCase{"", "知识点图", true}, ViewCase{"0", "知识点图", true},
                                         ViewCase{"1", "知识点表", false}, ViewCase{"11", "知识点表", false},
                                         ViewCase{"10", "知识点图", true}, ViewCase{"c1", "知识点表", false},
                                         ViewCase{"1c1c0", "知识点图", true}, ViewCase{"c0", "知识点图", true},
                                         ViewCase{"12", "知识点表", false}));

TEST_F(KnowDotModelTest, PictureRemovedWhileOpenFailsTheSwitchAndKeepsTheTable)
{
    // A separate installation, so removing its picture leaves the shared samples intact.
    const SampleData::Paths inst = SampleData::layout(temp.file("inst"));
    const QString picname = pictureAt(inst.picture);
    SampleData::copyClientMdb(samples(), inst.clientPath);
    KnowDotModel model(picname);
    model.load();
    model.clickTab(1);
    QFile::remove(picname);
    EXPECT_EQ(errorOf([&] { model.clickTab(0); }), 53);
    // The failed switch leaves the model on the table with tab 1 still active.
    EXPECT_EQ(model.currentView(), QStringLiteral("知识点表"));
    EXPECT_EQ(model.activeTab(), 1);
}

} // namespace
