// FrmNotesControls: the design table of the notes window. Picture boxes are plain widgets with
// a background colour; lines are one-pixel frames in the pane border colour. The layout places
// the panes and what moves with them (FrmNotesLayoutWiring); only the captions, the name box and
// the analysis button, which it never moves, stand at their design places here.
#include "notes/FrmNotesControls.h"

#include "notes/FrmNotesPictures.h"
#include "platform/ui/Design.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/VbWindowing.h"
#include "platform/ui/VerticalGradient.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

using Design::named;
using Design::placed;

namespace {

constexpr quint32 bandColour = 0xD6825A;
constexpr quint32 paneBorderColour = 0xDCA28F;
constexpr quint32 white = 0xFFFFFF;

QWidget* pictureBox(QWidget* parent, const char* name, quint32 colour)
{
    auto* box = named(new QWidget(parent), name);
    Design::fill(box, colour);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QRect& twips, const QString& text)
{
    auto* caption = placed(new QLabel(text, parent), name, twips);
    caption->setWordWrap(false);
    return caption;
}

// A horizontal line; the layout gives it its place and length.
QFrame* line(QWidget* parent, const char* name)
{
    auto* rule = named(new QFrame(parent), name);
    rule->setFixedHeight(1);
    Design::fill(rule, paneBorderColour);
    return rule;
}

// The bottom strip's three pictures: a banner, a filler stretched to its size, an end cap.
QPixmap strip(int width, int height, bool banner)
{
    QPixmap picture = verticalGradient({width, height}, QColor(0x5a, 0x82, 0xd6), QColor(0x2c, 0x4a, 0x9a));
    QPainter painter(&picture);
    if (banner) {
        painter.setPen(Qt::white);
        painter.setFont(Design::songti(14, true));
        painter.drawText(picture.rect().adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("笔记本"));
    }
    return picture;
}

} // namespace

FrmNotesControls::FrmNotesControls(QDialog* window)
{
    window->resize(twipsToWholePixels(9690), twipsToWholePixels(6780));

    ToolbarNotes = named(new Toolbar(window), "ToolbarNotes");
    const QList<QIcon> images = FrmNotesPictures::toolbar();
    ToolbarNotes->addButton(QStringLiteral("Modify"), QStringLiteral("修改"), images.at(0));
    ToolbarNotes->addButton(QStringLiteral("Save"), QStringLiteral("保存"), images.at(1));
    ToolbarNotes->addButton(QStringLiteral("Delete"), QStringLiteral("删除"), images.at(2));
    ToolbarNotes->addSeparatorButton();
    ToolbarNotes->addButton(QStringLiteral("Pre"), QStringLiteral("上一个"));
    ToolbarNotes->addButton(QStringLiteral("Next"), QStringLiteral("下一个"));

    PicContent = pictureBox(window, "PicContent", bandColour);
    PicBottom = pictureBox(window, "PicBottom", bandColour);
    // The pictures are drawn at their design sizes; the filler is stretched to its pane.
    const struct
    {
        int width;
        bool banner;
    } bottom[3] = {{2835, true}, {4515, false}, {210, false}};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "ImgBottom(" + QByteArray::number(i) + ")";
        ImgBottom[i] = named(new QLabel(PicBottom), name.constData());
        ImgBottom[i]->setPixmap(strip(twipsToWholePixels(bottom[i].width), twipsToWholePixels(1035), bottom[i].banner));
        ImgBottom[i]->setScaledContents(i == 1);
    }

    LblModuleTitle = label(PicContent, "LblModuleTitle", {345, 90, 900, 210}, QStringLiteral("模块名称"));
    LblModuleTitle->setFont(Design::songti(10.5, true));
    // The title keeps to the band's strip above the panes (to 360 twips), its text centred in it:
    // the bold face's line is taller than the strip leaves below the design top.
    LblModuleTitle->setFixedHeight(twipsToWholePixels(360 - 90));
    LblNoteName = label(PicContent, "LblNoteName", {2655, 60, 5415, 240}, QStringLiteral("笔记标题"));
    LblNoteName->setFont(Design::songti(10.5));
    for (QLabel* title : {LblModuleTitle, LblNoteName})
        title->setStyleSheet(QStringLiteral("color: white"));

    PicLeft = pictureBox(PicContent, "PicLeft", white);
    TvNotes = named(new TreeView(PicLeft), "TvNotes");
    TvNotes->setImages(FrmNotesPictures::tree());
    // The splitter handles give the two bars their colour and cursor.
    PicLeftRight = named(new QWidget(PicContent), "PicLeftRight");

    PicRight = pictureBox(PicContent, "PicRight", white);
    PicRight2 = pictureBox(PicContent, "PicRight2", white);
    LvNotes = named(new QListWidget(PicRight2), "LvNotes");
    LvNotes->setViewMode(QListView::ListMode);
    LvNotes->setIconSize(QSize(16, 16));
    LblNoNote = label(PicRight2, "LblNoNote", {1590, 1365, 810, 180}, QStringLiteral("没有笔记!"));

    PicNote = pictureBox(PicRight, "PicNote", white);
    LblNoteCreateDate = label(PicNote, "LblNoteCreateDate", {60, 60, 900, 180}, QStringLiteral("创建日期："));
    TxtNoteName = placed(new TextBox(PicNote), "TxtNoteName", {900, 30, 4395, 270});
    TxtNoteName->setMaxLength(50);
    LblViewTimes = label(PicNote, "LblViewTimes", {3840, 60, 900, 180}, QStringLiteral("查看次数："));
    LineNote = line(PicNote, "LineNote");
    TxtNote = named(new MultiLineTextBox(PicNote), "TxtNote");
    TxtNote->setText(QStringLiteral("笔记内容\r\n"));
    PicTopBottom = named(new QWidget(PicRight), "PicTopBottom");

    PicQuestion = pictureBox(PicRight, "PicQuestion", white);
    LblQuestionType = label(PicQuestion, "LblQuestionType", {105, 120, 585, 180}, QStringLiteral("试题："));
    LblQuestionType->setFont(Design::songti(9, true));
    BtnViewAnswer = named(new QPushButton(QStringLiteral("查看答案"), PicQuestion), "BtnViewAnswer");
    cmdping = placed(new QPushButton(QStringLiteral("显示评析"), PicQuestion), "cmdping", {4080, 0, 1095, 375});
    LineQuestion = line(PicQuestion, "LineQuestion");
    RtfQuestion = named(new RichTextBox(PicQuestion), "RtfQuestion");
    // The question is shown, never written back: the pane takes no typing and passes Tab on.
    RtfQuestion->setLocked(true);
    RtfTemp = named(new RichTextBox(window), "RtfTemp");
    RtfTemp->hide();

    for (QLabel* caption : {LblModuleTitle, LblNoNote, LblNoteCreateDate, LblViewTimes, LblQuestionType})
        setCaption(caption, caption->text());
}

void FrmNotesControls::setCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}
