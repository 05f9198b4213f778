// The knowledge-point window: its controls at their places (twips), the load, and the tab and
// caption clicks. Every handler catches its errors: a failed switch is shown and logged, and
// the window stays usable.
#include "practice_log/frmknowDot.h"

#include "platform/com/ComError.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SystemColors.h"
#include "practice_log/KnowDotPictures.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>

namespace {

QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(place);
    return result;
}

PictureBox* pictureBox(QWidget* parent, const char* name, QRect place)
{
    auto* result = new PictureBox(parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(place);
    return result;
}

void setTextColor(QLabel* target, quint32 colour)
{
    QPalette palette = target->palette();
    palette.setColor(QPalette::WindowText, QColor(SystemColors::toRgb(colour)));
    target->setPalette(palette);
}

QString errorText(int number, const QString& description)
{
    return QString::number(number) + QStringLiteral("  ") + description;
}

} // namespace

frmknowDot::frmknowDot(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmknowDot"));
    setWindowTitle(QStringLiteral("知识点"));
    setWindowIcon(QIcon(KnowDotPictures::windowIcon()));
    // A fixed single border without minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(8400 / 15, 5760 / 15);
    buildControls();
}

frmknowDot::~frmknowDot() = default;

void frmknowDot::buildControls()
{
    Image1 = label(this, "Image1", {}, twips(0, 0, 8520, 1185));
    Image1->setPixmap(KnowDotPictures::topBanner());

    LblTitle = label(this, "LblTitle", QStringLiteral("通过查看练习的记录，可以及时了解自己的不足！"),
                     twips(1290, 255, 4950, 210));
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPointSizeF(10.5);
    titleFont.setBold(true);
    LblTitle->setFont(titleFont);
    setTextColor(LblTitle, SystemColors::systemFlag | 14);

    Piclst[0] = pictureBox(this, "Piclst(0)", twips(2040, 660, 2580, 390));
    Piclst[1] = pictureBox(this, "Piclst(1)", twips(4620, 660, 2580, 390));
    Label2 = label(Piclst[0], "Label2", KnowDotModel::pictureView, twips(1080, 120, 795, 195));
    Label3 = label(Piclst[1], "Label3", KnowDotModel::tableView, twips(1080, 120, 795, 195));

    PicLv = pictureBox(this, "PicLv", twips(0, 1035, 8385, 3915));
    PicLv->setBackColor(SystemColors::systemFlag | 5);
    picKnowDot = pictureBox(PicLv, "picKnowDot", twips(0, 0, 6615, 3855));
    picKnowDot->setBackColor(SystemColors::systemFlag | 5);
    Label4 = label(picKnowDot, "Label4", KnowDotModel::tableHeading, twips(1740, 180, 3315, 255));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->hide();

    MSFlexGrid1 = new FlexGrid(picKnowDot);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(twips(0, 540, 6555, 3315));
    QFont gridFont(QStringLiteral("宋体"));
    gridFont.setPointSize(9);
    MSFlexGrid1->setFont(gridFont);
    MSFlexGrid1->setFormatString(KnowDotModel::gridFormat);
    QPalette gridPalette = MSFlexGrid1->view()->palette();
    gridPalette.setColor(QPalette::Base, Qt::white);
    gridPalette.setColor(QPalette::Window, Qt::white);
    MSFlexGrid1->view()->setPalette(gridPalette);
    MSFlexGrid1->hide();

    cmdExit = pictureBox(PicLv, "cmdExit", twips(6840, 3300, 1515, 435));
    cmdExit->setPicture(KnowDotPictures::closeButton());

    Picture1 = label(this, "Picture1", {}, twips(0, 4980, 8400, 825));
    Picture1->setPixmap(KnowDotPictures::bottomBanner());

    for (int i = 0; i < 2; ++i)
        connect(Piclst[i], &PictureBox::Click, this, [this, i] { switchSafely("frmknowDot.Piclst_Click", [&] { Piclst_Click(i); }); });
    connect(cmdExit, &PictureBox::Click, this, [this] { cmdExit_Click(); });
    Label2->installEventFilter(this);
    Label3->installEventFilter(this);
}

void frmknowDot::Form_Load()
{
    mModel = std::make_unique<KnowDotModel>(Picname);
    picKnowDot->raise();
    picKnowDot->setBorderStyle(0);
    mModel->load();
    fillGrid();
    showView();
}

void frmknowDot::fillGrid()
{
    const QList<QStringList>& rows = mModel->rows();
    MSFlexGrid1->setCols(KnowDotModel::gridCols);
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    for (int col = 0; col < KnowDotModel::gridCols; ++col)
        MSFlexGrid1->setColWidth(col, KnowDotModel::colWidths[col]);
    for (int i = 0; i < rows.size(); ++i) {
        MSFlexGrid1->setRowHeight(i + 1, KnowDotModel::rowHeight);
        for (int col = 0; col < KnowDotModel::gridCols; ++col)
            MSFlexGrid1->setTextMatrix(i + 1, col, rows.at(i).at(col));
    }
}

void frmknowDot::showView()
{
    const bool table = mModel->currentView() == KnowDotModel::tableView;
    const PicturePtr picture = mModel->picture();
    picKnowDot->setPicture(picture ? QPixmap::fromImage(picture->image()) : QPixmap());
    MSFlexGrid1->setBorderStyle(0);
    MSFlexGrid1->setVisible(table);
    Label4->setVisible(table);
    if (table)
        MSFlexGrid1->raise();
    else
        picKnowDot->raise();
    for (int i = 0; i < 2; ++i)
        Piclst[i]->setPicture(i == mModel->activeTab() ? KnowDotPictures::activeTab() : KnowDotPictures::inactiveTab());
    setTextColor(Label2, mModel->captionColor(0));
    setTextColor(Label3, mModel->captionColor(1));
}

void frmknowDot::Piclst_Click(int index)
{
    if (mModel->clickTab(index))
        showView();
}

void frmknowDot::Label2_Click()
{
    if (mModel->clickCaption(0))
        showView();
}

void frmknowDot::Label3_Click()
{
    if (mModel->clickCaption(1))
        showView();
}

void frmknowDot::cmdExit_Click()
{
    close();
}

void frmknowDot::switchSafely(const char* procedure, const std::function<void()>& click)
{
    EventBoundary::run(QString::fromLatin1(procedure), click, [this](const ComError& error) {
        MsgBox(errorText(error.number(), error.description()), MsgBoxButtons::OkOnly, windowTitle(),
               MsgBoxIcon::Critical);
    });
}

bool frmknowDot::eventFilter(QObject* watched, QEvent* event)
{
    // A caption takes its own presses, so the tab under it sees no click of its own.
    if (event->type() == QEvent::MouseButtonPress && (watched == Label2 || watched == Label3))
        return true;
    if (event->type() != QEvent::MouseButtonRelease || (watched != Label2 && watched != Label3))
        return QDialog::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* caption = static_cast<QLabel*>(watched);
    if (mouse->button() == Qt::LeftButton && caption->rect().contains(mouse->position().toPoint())) {
        if (caption == Label2)
            switchSafely("frmknowDot.Label2_Click", [&] { Label2_Click(); });
        else
            switchSafely("frmknowDot.Label3_Click", [&] { Label3_Click(); });
    }
    return true;
}
