// The practice log with many practices, shown through the built library: the score chart shows
// a bar for every practice with its row numbers written whole, and the busy cursor shows while
// the log loads, sorts and first draws its chart, and only then.
#include "tests/server/CandidateActions.h"
#include "tests/server/WindowHost.h"

#include <QAbstractItemModel>
#include <QCursor>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

bool clearlyBlue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 100 && qBlue(pixel) - qRed(pixel) > 100;
}

// The cursor at the moment a widget named `name` is first shown.
class ShowWatch : public QObject
{
public:
    explicit ShowWatch(const QString& name) : mName(name) { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }

    std::optional<std::optional<Qt::CursorShape>> cursorAtShow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == mName && !cursorAtShow)
            cursorAtShow = overrideShape();
        return false;
    }

private:
    QString mName;
};

class PracticeLogAtScale : public WindowHost
{
protected:
    void SetUp() override { load(PEVROLOG92_PATH); }

    // Sample banks and a client database where candidate 1 has `practices` practices in subject 1,
    // each with two of its three answers right.
    SampleData::Paths withPractices(int practices)
    {
        return SampleData::buildLarge(temp.file(QStringLiteral("data%1").arg(practices)), 2 * practices, 3, 0);
    }
};

TEST_F(PracticeLogAtScale, TheChartShowsABarForEveryPracticeAndWholeRowNumbers)
{
    for (const int practices : {300, 10000}) {
        SCOPED_TRACE(practices);
        showPracticeLog(withPractices(practices), [&](QWidget* window) {
            clickControl(window, "Piclst(1)");
            auto* chart = window->findChild<QGraphicsView*>(QStringLiteral("MSChart"));
            ASSERT_TRUE(chart);
            const QImage image = chart->grab().toImage();
            int bluePixels = 0;
            int blueColumns = 0;
            for (int x = 0; x < image.width(); ++x) {
                int column = 0;
                for (int y = 0; y < image.height(); ++y)
                    column += clearlyBlue(image.pixel(x, y));
                bluePixels += column;
                blueColumns += column > 0;
            }
            // The plot is some 380 pixels wide; every bar stands at two thirds of its height.
            EXPECT_GE(blueColumns, std::min(practices, 300));
            EXPECT_GE(bluePixels, blueColumns * 40);

            QStringList labels;
            for (const QGraphicsItem* item : chart->scene()->items()) {
                if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible())
                    labels << text->toPlainText();
            }
            EXPECT_TRUE(labels.contains(QStringLiteral("1"))) << labels.join(u' ').toStdString();
            for (const QString& label : labels)
                EXPECT_FALSE(label.endsWith(QChar(0x2026))) << label.toStdString();
        });
    }
}

TEST_F(PracticeLogAtScale, TheBusyCursorShowsWhileTheLogLoadsSortsAndFirstDrawsItsChart)
{
    const SampleData::Paths data = withPractices(2000);
    bool busyWhileLoading = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] { busyWhileLoading |= overrideShape() == Qt::WaitCursor; });
    poll.start();
    showPracticeLog(data, [&](QWidget* window) {
        poll.stop();
        EXPECT_TRUE(busyWhileLoading);
        EXPECT_EQ(overrideShape(), std::nullopt) << "the log waits for the candidate with the usual cursor";

        auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LvTrainInfo"));
        ASSERT_TRUE(list);
        std::optional<std::optional<Qt::CursorShape>> whileSorting;
        QObject::connect(list->model(), &QAbstractItemModel::layoutAboutToBeChanged,
                         [&] { whileSorting = overrideShape(); });
        QHeaderView* header = list->header();
        const int total = 3; // "总分"
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(total) + header->sectionSize(total) / 2, header->height() / 2));
        EXPECT_EQ(whileSorting, std::optional(std::optional(Qt::WaitCursor)));
        EXPECT_EQ(overrideShape(), std::nullopt);

        const ShowWatch chart(QStringLiteral("MSChart"));
        clickControl(window, "Piclst(1)");
        EXPECT_EQ(chart.cursorAtShow, std::optional(std::optional(Qt::WaitCursor)));
        EXPECT_EQ(overrideShape(), std::nullopt);
    });
}

} // namespace
