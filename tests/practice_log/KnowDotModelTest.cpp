// The knowledge-point window's data: where the table is found from the picture's path, what a
// load reads and how it fails, and the views the tabs switch between.
#include "practice_log/KnowDotModel.h"
#include "practice_log/KnowDotColumns.h"
#include "tests/practice_log/KnowDotTest.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// A row as the grid's cells show it.
QStringList texts(const KnowCountRow& row)
{
    QStringList cells;
    for (int id = 0; id < KnowDotColumns::Count; ++id)
        cells << KnowDotColumns::text(row, id);
    return cells;
}

TEST(KnowDotPath, DatabaseLiesBesideTheLastPictureFolder)
{
    struct Case
    {
        const char* picname;
        const char* database;
    };
    const Case cases[] = {
        {"/exam/picture/know.jpg", "/exam/sysdata/client.mdb"},
        {"/data/Picture/k.bmp", "/data/sysdata/client.mdb"},
        {"/data/PICTURE/k.bmp", "/data/sysdata/client.mdb"},
        {"/picture/a/picture/k.bmp", "/picture/a/sysdata/client.mdb"},
        // A file name holding "picture" is cut there.
        {"/exam/picture/mypicture.jpg", "/exam/picture/mysysdata/client.mdb"},
        {"picture/k.png", "sysdata/client.mdb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KnowDotModel::clientDatabaseFor(QString::fromUtf8(c.picname)), QString::fromUtf8(c.database))
            << c.picname;
}

TEST(KnowDotPath, PathWithoutPictureIsAnInvalidArgument)
{
    for (const char* picname : {"/exam/images/k.png", "", "/exam/pictur/k.png"})
        EXPECT_EQ(errorOf([&] { KnowDotModel::clientDatabaseFor(QString::fromUtf8(picname)); }), 5) << picname;
}

class KnowDotModelTest : public KnowDotTest
{};

TEST_F(KnowDotModelTest, LoadReadsThePictureAndTheTableInIdOrder)
{
    KnowDotModel model(samples().picture);
    model.load();
    ASSERT_TRUE(model.picture());
    EXPECT_EQ(model.picture()->image().size(), QSize(441, 257)); // the picture pane's size
    EXPECT_EQ(model.currentView(), QStringLiteral("知识点图"));
    ASSERT_EQ(model.rows().size(), 5);
    EXPECT_EQ(texts(model.rows().first()), QStringList({"1", "计算机基础知识", "12", "3"}));
    EXPECT_EQ(texts(model.rows().last()), QStringList({"5", "因特网基础与简单应用", "4", "2"}));
}

TEST_F(KnowDotModelTest, PictureNameIsMatchedWithoutRegardToCase)
{
    // The sample database is "sysdata/Client.mdb"; the rule names "client.mdb".
    KnowDotModel model(samples().root + QStringLiteral("/PICTURE/KnowDot.PNG"));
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
    const Case cases[] = {
        {samples().root + "/picture/none.png", {}, 53},
        {temp.write("picture/text.png", "not a picture"), {}, 481},
        {pictureAt("images/k.png"), {}, 5},
        {pictureAt("other/picture/k.png"), {}, 3024},
        {samples().picture, [&] { changeClientDatabase("DROP TABLE knowcount;"); }, 3078},
    };
    for (const Case& c : cases) {
        if (c.prepare)
            c.prepare();
        KnowDotModel model(c.picname);
        EXPECT_EQ(errorOf([&] { model.load(); }), c.error) << c.picname.toStdString();
    }
}

TEST_F(KnowDotModelTest, EmptyTableHasNoLastRow)
{
    changeClientDatabase("DELETE FROM knowcount;");
    KnowDotModel model(samples().picture);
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
    for (const char* p = c.clicks; *p; ++p) {
        if (*p == 'c') {
            caption = true;
            continue;
        }
        const int index = *p - '0';
        const QString before = model.currentView();
        const bool changed = caption ? model.clickCaption(index) : model.clickTab(index);
        EXPECT_EQ(changed, model.currentView() != before);
        caption = false;
    }
    const QString view = QString::fromUtf8(c.view);
    EXPECT_EQ(model.currentView(), view);
    EXPECT_EQ(bool(model.picture()), c.pictureShown);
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
    const QString picname = pictureAt("inst/picture/k.png");
    QDir().mkpath(temp.file("inst/sysdata"));
    ASSERT_TRUE(QFile::copy(samples().clientMdb, temp.file("inst/sysdata/client.mdb")));
    KnowDotModel model(picname);
    model.load();
    model.clickTab(1);
    QFile::remove(picname);
    EXPECT_EQ(errorOf([&] { model.clickTab(0); }), 53);
    EXPECT_EQ(model.currentView(), QStringLiteral("知识点表"));
    EXPECT_EQ(model.activeTab(), 1);
}

} // namespace
