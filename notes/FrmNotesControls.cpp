// FrmNotesControls: the design table of the notes window. Picture boxes are plain widgets with
// a background colour; lines are one-pixel frames in the pane border colour.
#include "notes/FrmNotesControls.h"

#include "notes/FrmNotesPictures.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SystemColors.h"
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

namespace {

constexpr quint32 bandColour = 0xD6825A;
constexpr quint32 paneBorderColour = 0xDCA28F;
constexpr quint32 white = 0xFFFFFF;
constexpr quint32 splitterColour = 0x80000004;


template<class W>
W* placed(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twipsToWholePixels(left), twipsToWholePixels(top), twipsToWholePixels(width),
                        twipsToWholePixels(height));
    return widget;
}

void paint(QWidget* widget, quint32 colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(SystemColors::toRgb(colour)));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QWidget* pictureBox(QWidget* parent, const char* name, int left, int top, int width, int height, quint32 colour)
{
    auto* box = placed(new QWidget(parent), name, left, top, width, height);
    paint(box, colour);
    return box;
}

QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& text)
{
    auto* caption = placed(new QLabel(text, parent), name, left, top, width, height);
    caption->setWordWrap(false);
    return caption;
}

QFont song(double points, bool bold = false)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A horizontal line from (0, y) to (x2, y) in twips.
QFrame* line(QWidget* parent, const char* name, int y, int x2)
{
    auto* rule = placed(new QFrame(parent), name, 0, y, x2, 15);
    rule->setFixedHeight(1);
    paint(rule, paneBorderColour);
    return rule;
}

// The bottom strip's three pictures: a banner, a filler stretched to its size, an end cap.
QPixmap strip(int width, int height, bool banner)
{
    QPixmap picture = verticalGradient({width, height}, QColor(0x5a, 0x82, 0xd6), QColor(0x2c, 0x4a, 0x9a));
    QPainter painter(&picture);
    if (banner) {
        painter.setPen(Qt::white);
        QFont font = song(14, true);
        painter.setFont(font);
        painter.drawText(picture.rect().adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("笔记本"));
    }
    return picture;
}

} // namespace

FrmNotesControls::FrmNotesControls(QDialog* window)
{
    window->resize(twipsToWholePixels(9690), twipsToWholePixels(6780));

    ToolbarNotes = placed(new Toolbar(window), "ToolbarNotes", 0, 0, 9690, 330);
    const QList<QIcon> images = FrmNotesPictures::toolbar();
    ToolbarNotes->addButton(QStringLiteral("Modify"), QStringLiteral("修改"), images.at(0));
    ToolbarNotes->addButton(QStringLiteral("Save"), QStringLiteral("保存"), images.at(1));
    ToolbarNotes->addButton(QStringLiteral("Delete"), QStringLiteral("删除"), images.at(2));
    ToolbarNotes->addSeparatorButton();
    ToolbarNotes->addButton(QStringLiteral("Pre"), QStringLiteral("上一个"));
    ToolbarNotes->addButton(QStringLiteral("Next"), QStringLiteral("下一个"));

    PicContent = pictureBox(window, "PicContent", 0, 330, 8460, 5580, bandColour);
    PicBottom = pictureBox(window, "PicBottom", 0, 5745, 9690, 1035, bandColour);
    const struct { int left, width; bool banner; } bottom[3] = {{0, 2835, true}, {2760, 4515, false}, {8280, 210, false}};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "ImgBottom(" + QByteArray::number(i) + ")";
        ImgBottom[i] = placed(new QLabel(PicBottom), name.constData(), bottom[i].left, 0, bottom[i].width, 1035);
        ImgBottom[i]->setPixmap(
            strip(twipsToWholePixels(bottom[i].width), twipsToWholePixels(1035), bottom[i].banner));
        ImgBottom[i]->setScaledContents(i == 1);
    }

    LblModuleTitle = label(PicContent, "LblModuleTitle", 345, 90, 900, 210, QStringLiteral("模块名称"));
    LblModuleTitle->setFont(song(10.5, true));
    LblNoteName = label(PicContent, "LblNoteName", 2655, 60, 5415, 240, QStringLiteral("笔记标题"));
    LblNoteName->setFont(song(10.5));
    for (QLabel* title : {LblModuleTitle, LblNoteName})
        title->setStyleSheet(QStringLiteral("color: white"));

    PicLeft = pictureBox(PicContent, "PicLeft", 0, 360, 2565, 5220, white);
    TvNotes = placed(new TreeView(PicLeft), "TvNotes", 105, 180, 2355, 3945);
    TvNotes->setImages(FrmNotesPictures::tree());
    PicLeftRight = pictureBox(PicContent, "PicLeftRight", 2610, 360, 45, 5220, splitterColour);
    PicLeftRight->setCursor(Qt::SizeHorCursor);

    PicRight = pictureBox(PicContent, "PicRight", 2670, 360, 5700, 5220, white);
    PicRight2 = pictureBox(PicContent, "PicRight2", 600, 1800, 5475, 4335, white);
    LvNotes = placed(new QListWidget(PicRight2), "LvNotes", 405, 345, 1830, 465);
    LvNotes->setViewMode(QListView::ListMode);
    LvNotes->setIconSize(QSize(16, 16));
    LblNoNote = label(PicRight2, "LblNoNote", 1590, 1365, 810, 180, QStringLiteral("没有笔记!"));

    PicNote = pictureBox(PicRight, "PicNote", 45, 75, 5535, 2205, white);
    LblNoteCreateDate = label(PicNote, "LblNoteCreateDate", 60, 60, 900, 180, QStringLiteral("创建日期："));
    TxtNoteName = placed(new TextBox(PicNote), "TxtNoteName", 900, 30, 4395, 270);
    TxtNoteName->setMaxLength(50);
    LblViewTimes = label(PicNote, "LblViewTimes", 3840, 60, 900, 180, QStringLiteral("查看次数："));
    LineNote = line(PicNote, "LineNote", 345, 5325);
    TxtNote = placed(new MultiLineTextBox(PicNote), "TxtNote", 30, 405, 5505, 1725);
    TxtNote->setText(QStringLiteral("笔记内容\r\n"));
    PicTopBottom = pictureBox(PicRight, "PicTopBottom", 0, 2295, 5790, 45, splitterColour);
    PicTopBottom->setCursor(Qt::SizeVerCursor);

    PicQuestion = pictureBox(PicRight, "PicQuestion", 75, 2370, 5745, 2160, white);
    LblQuestionType = label(PicQuestion, "LblQuestionType", 105, 120, 585, 180, QStringLiteral("试题："));
    LblQuestionType->setFont(song(9, true));
    BtnViewAnswer = placed(new QPushButton(QStringLiteral("查看答案"), PicQuestion), "BtnViewAnswer", 3000, 15, 1050, 345);
    cmdping = placed(new QPushButton(QStringLiteral("显示评析"), PicQuestion), "cmdping", 4080, 0, 1095, 375);
    LineQuestion = line(PicQuestion, "LineQuestion", 390, 5325);
    RtfQuestion = placed(new RichTextBox(PicQuestion), "RtfQuestion", 45, 435, 5220, 1470);
    RtfTemp = new RichTextBox(window);
    RtfTemp->setObjectName(QStringLiteral("RtfTemp"));
    RtfTemp->hide();

    for (QLabel* caption : {LblModuleTitle, LblNoNote, LblNoteCreateDate, LblViewTimes, LblQuestionType})
        setCaption(caption, caption->text());
}

void FrmNotesControls::setCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}
