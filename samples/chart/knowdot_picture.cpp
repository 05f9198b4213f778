// Draws the sample installation's knowledge-point picture at build time: a labelled bar chart of
// the sample knowcount rows, as large as the window's picture pane, so the picture always shows
// the rows the sample client database holds.
// Usage: knowdot_picture CLIENT_SCHEMA.sql CLIENT_ROWS.sql OUT.png
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <sqlite3.h>

namespace {

// The window's picture pane, 6615 x 3855 twips.
constexpr int paneWidth = 441;
constexpr int paneHeight = 257;

struct KnowledgePoint
{
    QString name;
    int choices = 0;
    int fillIns = 0;
};

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QList<KnowledgePoint> sampleRows(const QString& schema, const QString& rows)
{
    QList<KnowledgePoint> points;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        return points;
    const QByteArray sql = (readText(schema) + QLatin1Char('\n') + readText(rows)).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT 知识点, 单选, 填空 FROM knowcount ORDER BY id", -1, &stmt, nullptr)
               == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            points.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                           sqlite3_column_int(stmt, 1), sqlite3_column_int(stmt, 2)});
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return points;
}

QFont chartFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// One horizontal bar per kind of question for each knowledge point, its count at its end.
QImage chart(const QList<KnowledgePoint>& points)
{
    const QColor choiceColour(0x3F, 0x62, 0xC8);
    const QColor fillInColour(0xE8, 0x8A, 0x2E);
    QImage image(paneWidth, paneHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setFont(chartFont(14, true));
    painter.setPen(QColor(0x1F, 0x3A, 0x7A));
    painter.drawText(QRect(0, 6, paneWidth, 20), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("各知识点考查题数"));

    // The legend, under the title.
    painter.setFont(chartFont(12));
    const QFontMetrics metrics(painter.font());
    int legendX = paneWidth / 2 - 70;
    for (const auto& [colour, text] :
         {std::pair(choiceColour, QStringLiteral("单选")), std::pair(fillInColour, QStringLiteral("填空"))}) {
        painter.fillRect(QRect(legendX, 33, 12, 10), colour);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(legendX + 16, 43), text);
        legendX += 16 + metrics.horizontalAdvance(text) + 30;
    }

    int largest = 1;
    int nameWidth = 0;
    for (const KnowledgePoint& point : points) {
        largest = std::max({largest, point.choices, point.fillIns});
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(point.name));
    }
    const int axisX = 12 + nameWidth + 8;
    const int top = 54;
    const int bottom = paneHeight - 10;
    const int barRoom = paneWidth - axisX - 36;
    const int rowHeight = points.isEmpty() ? 0 : (bottom - top) / int(points.size());
    const int barHeight = std::min(12, (rowHeight - 8) / 2);

    for (int i = 0; i < points.size(); ++i) {
        const KnowledgePoint& point = points[i];
        const int rowTop = top + i * rowHeight;
        const int middle = rowTop + rowHeight / 2;
        painter.setPen(Qt::black);
        painter.drawText(QRect(12, rowTop, nameWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter, point.name);
        const int values[2] = {point.choices, point.fillIns};
        const QColor colours[2] = {choiceColour, fillInColour};
        for (int kind = 0; kind < 2; ++kind) {
            const int barTop = middle - barHeight - 1 + kind * (barHeight + 2);
            const int length = std::max(1, barRoom * values[kind] / largest);
            painter.fillRect(QRect(axisX, barTop, length, barHeight), colours[kind]);
            painter.setPen(QColor(0x40, 0x40, 0x40));
            painter.drawText(QRect(axisX + length + 4, barTop - 2, 30, barHeight + 4), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::number(values[kind]));
        }
    }
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(axisX, top - 2, axisX, bottom);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: knowdot_picture CLIENT_SCHEMA.sql CLIENT_ROWS.sql OUT.png\n";
        return 2;
    }
    const QList<KnowledgePoint> points = sampleRows(args[1], args[2]);
    if (points.isEmpty()) {
        err << "no knowcount rows in " << args[1] << " and " << args[2] << "\n";
        return 1;
    }
    if (!chart(points).save(args[3], "PNG")) {
        err << "cannot write " << args[3] << "\n";
        return 1;
    }
    return 0;
}
