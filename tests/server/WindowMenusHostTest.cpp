// The text boxes' own menus, opened with the right mouse button in the windows shown through the
// built library: Qt draws them, and they speak Chinese like the windows, in any system locale.
#include "tests/server/CandidateActions.h"
#include "tests/server/WindowHost.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool hasChinese(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// Right-clicks the text box named `name` of `window` and gives the texts of the menu it opens,
// closing the menu again; "no menu" when none opened.
QStringList menuOf(QWidget* window, const char* name)
{
    QWidget* box = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (!box || !box->isVisible())
        return {QStringLiteral("no box ") + QLatin1String(name)};
    auto* scrolled = qobject_cast<QAbstractScrollArea*>(box);
    QWidget* surface = scrolled ? scrolled->viewport() : box;
    // The press and release of the right button, then the menu request the window system sends.
    const QPoint at = surface->rect().center();
    QTest::mouseClick(surface, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
    QApplication::sendEvent(surface, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return {QStringLiteral("no menu")};
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    menu->close();
    return texts;
}

void expectChineseMenus(QWidget* window, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QStringList texts = menuOf(window, name);
        EXPECT_GE(texts.size(), 2) << name << ": " << texts.join(u'|').toStdString();
        for (const QString& text : texts)
            EXPECT_TRUE(hasChinese(text)) << name << ": " << text.toStdString();
    }
}

class WindowMenusHost : public WindowHost
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        load(PEVROLOG92_PATH);
        samples = SampleData::build(temp.file(QStringLiteral("data")));
    }

    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    SampleData::Paths samples;
};

TEST_F(WindowMenusHost, NotesAndAnalysisTextBoxesHaveChineseMenus)
{
    showNotes(samples, 1, 1, [&](QWidget* window) {
        clickNote(window, QStringLiteral("存储单位"));
        expectChineseMenus(window, {"TxtNote", "RtfQuestion"});

        // The name box shows in edit mode.
        clickToolbarButton(window, "ToolbarNotes", QStringLiteral("修改"));
        expectChineseMenus(window, {"TxtNoteName"});

        bool analysed = false;
        modals.whenShown(QStringLiteral("frmping"), [&](QWidget* analysis) {
            analysed = true;
            expectChineseMenus(analysis, {"RtfAnalysis"});
            analysis->close();
        });
        clickControl(window, "cmdping");
        EXPECT_TRUE(analysed);
    });
}

TEST_F(WindowMenusHost, ReviewWindowTextBoxesHaveChineseMenus)
{
    showPracticeLog(samples, [&](QWidget* log) {
        bool reviewed = false;
        modals.whenShown(QStringLiteral("FrmViewPaper"), [&](QWidget* paper) {
            reviewed = true;
            expectChineseMenus(paper, {"RtfTitle", "RtfChoice"});
            paper->close();
        });
        clickControl(log, "BtnView");
        EXPECT_TRUE(reviewed);
    });
}

} // namespace
