// The knowledge-point window: the wiring of its controls (built in frmknowDotControls), the load,
// and the tab, caption and exit clicks. Every handler catches its errors: a failure is shown and logged,
// and the window stays usable.
#include "practice_log/frmknowDot.h"

#include "platform/com/ComError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"
#include "practice_log/KnowDotColumns.h"
#include "practice_log/frmknowDotLayout.h"
#include "practice_log/frmknowDotPictures.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace Layout = frmknowDotLayout;

namespace {

QString errorText(int number, const QString& description)
{
    // The error number, two spaces, then the description: error 5 with "x" gives "5  x".
    return QString::number(number) + QStringLiteral("  ") + description;
}

} // namespace

frmknowDot::frmknowDot(QWidget* parent)
    : FormDialog(parent), frmknowDotControls(this),
      mHandlers(QStringLiteral("frmknowDot"), [this](const ComError& error) {
          MsgBox(errorText(error.number(), error.description()), MsgBoxButtons::OkOnly, windowTitle(),
                 MsgBoxIcon::Critical);
      })
{
    setObjectName(QStringLiteral("frmknowDot"));
    setWindowTitle(QStringLiteral("知识点"));
    setWindowIcon(QIcon(frmknowDotPictures::windowIcon()));
    // A fixed single border without minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    connectControls();
}

frmknowDot::~frmknowDot() = default;

void frmknowDot::connectControls()
{
    // Each of the two tabs reports its own index; the click runs under the handler's name so that
    // a failure is named when it is shown and logged.
    for (int i = 0; i < 2; ++i)
        connect(Piclst[i], &PictureBox::Click, this,
                [this, i] { mHandlers.run("Piclst_Click", [&] { Piclst_Click(i); }); });
    connect(cmdExit, &PictureBox::Click, this, [this] { mHandlers.run("cmdExit_Click", [&] { cmdExit_Click(); }); });
    // The captions raise no click of their own here; eventFilter turns their mouse releases into
    // Label2_Click and Label3_Click.
    Label2->installEventFilter(this);
    Label3->installEventFilter(this);
}

void frmknowDot::Form_Load()
{
    // The model exists only from Form_Load on, and every click handler reads it, so Form_Load must
    // run before the window takes clicks.
    mModel = std::make_unique<KnowDotModel>(Picname);
    picKnowDot->raise();
    picKnowDot->setBorderStyle(0);
    mModel->load();
    fillGrid();
    showView();
}

void frmknowDot::fillGrid()
{
    const QList<KnowCountRow>& rows = mModel->rows();
    MSFlexGrid1->setCols(KnowDotColumns::Count);
    // Grid row 0 holds the column titles and the practices start at row 1: three rows of counts
    // make a grid of four rows.
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    for (const KnowDotColumns::Column& column : KnowDotColumns::all())
        MSFlexGrid1->setColWidth(column.id, column.widthTwips);
    for (int i = 0; i < rows.size(); ++i) {
        // Only the data rows get the layout's height; the title row keeps the grid's own.
        MSFlexGrid1->setRowHeight(i + 1, Layout::rowHeight);
        for (int col = 0; col < KnowDotColumns::Count; ++col)
            MSFlexGrid1->setTextMatrix(i + 1, col, KnowDotColumns::text(rows.at(i), col));
    }
}

void frmknowDot::showView()
{
    // The table view shows the grid and Label4 above the picture; any other view hides them and
    // raises the picture.
    const bool table = mModel->currentView() == KnowDotModel::tableView;
    const PicturePtr picture = mModel->picture();
    // A model without a picture clears the picture box instead of keeping the last one.
    picKnowDot->setPicture(picture ? QPixmap::fromImage(picture->image()) : QPixmap());
    MSFlexGrid1->setBorderStyle(0);
    MSFlexGrid1->setVisible(table);
    Label4->setVisible(table);
    if (table)
        MSFlexGrid1->raise();
    else
        picKnowDot->raise();
    for (int i = 0; i < 2; ++i)
        Piclst[i]->setPicture(i == mModel->activeTab() ? frmknowDotPictures::activeTab()
                                                       : frmknowDotPictures::inactiveTab());
    setTextColor(Label2, mModel->captionColor(0));
    setTextColor(Label3, mModel->captionColor(1));
}

void frmknowDot::Piclst_Click(int index)
{
    // clickTab reports whether the click changed anything, and the view is redrawn only then;
    // clickCaption works the same way.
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

bool frmknowDot::eventFilter(QObject* watched, QEvent* event)
{
    // A caption takes its own presses, so the tab under it sees no click of its own.
    if (event->type() == QEvent::MouseButtonPress && (watched == Label2 || watched == Label3))
        return true;
    // Only releases on the two captions are handled here; every other event goes to the base
    // class.
    if (event->type() != QEvent::MouseButtonRelease || (watched != Label2 && watched != Label3))
        return FormDialog::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* caption = static_cast<QLabel*>(watched);
    // A left-button release inside the caption counts as its click; other buttons, and releases
    // outside it, are swallowed without a click.
    if (mouse->button() == Qt::LeftButton && caption->rect().contains(mouse->position().toPoint())) {
        if (caption == Label2)
            mHandlers.run("Label2_Click", [&] { Label2_Click(); });
        else
            mHandlers.run("Label3_Click", [&] { Label3_Click(); });
    }
    return true;
}
