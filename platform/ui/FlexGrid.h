// The grid control: rows and columns of text with the members the windows use. Row and column
// numbers count the fixed rows and columns from 0; lengths are twips. The last fixed row that is
// not zero high is the grid's header and stays in place while the other rows scroll.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QTableWidget;
class QTableWidgetItem;

class FlexGrid : public QWidget
{
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Rows and Cols include the fixed ones; FixedRows and FixedCols stay within them. A value
    // out of range is error 30009 (rows) or 30010 (columns).
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return mFixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const { return mFixedCols; }
    void setFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // A column or row set to 0 is hidden.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // "|"-separated column templates, each with an optional alignment ("<" left, "^" centre,
    // ">" right): sets the number of columns, each column's alignment and a width that fits its
    // template in the grid's font at the design face's fixed pitch (half an em for a half-width
    // character, an em for any other; cells and header are drawn at that pitch too), and writes
    // the templates into row 0 when it is fixed.
    QString FormatString() const { return mFormatString; }
    void setFormatString(const QString& format);

    // The current cell (Row, Col) and the far corner of the selection (RowSel, ColSel). Setting
    // Row or Col collapses the selection onto the new current cell. Row and RowSel never name a
    // fixed row.
    int Row() const { return mRow; }
    void setRow(int row);
    int Col() const { return mCol; }
    void setCol(int col);
    int RowSel() const { return mRowSel; }
    void setRowSel(int row);
    int ColSel() const { return mColSel; }
    void setColSel(int col);

    // Text colour of one cell outside the fixed rows, 0xBBGGRR.
    qint32 CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, qint32 color);

    // 0 none, 1 single line.
    int BorderStyle() const { return mBorderStyle; }
    void setBorderStyle(int style);

    QTableWidget* view() const { return mTable; }

signals:
    // The current cell or the selection changed, by the user or by the program; sent once per change.
    void SelChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void checkRow(int row) const;
    void checkCol(int col) const;
    QTableWidgetItem* bodyItem(int row, int col) const;
    void fillItems();
    void styleItem(QTableWidgetItem* item, int col) const;
    void showHeader();
    void applyRowHeights();
    // `bodyRow` counts the rows below the fixed ones.
    void applyRowHeight(int bodyRow);
    void showSelection();
    int shownColumn(int col) const;
    void takeSelection();
    void clampSelection();
    void noteSelection();
    int defaultRowHeight() const;

    QTableWidget* mTable;
    int mFixedRows = 1;
    int mFixedCols = 1;
    // Texts and heights (twips, -1 for the default) of the fixed rows, which the header shows.
    QList<QStringList> mFixedTexts;
    QList<int> mFixedHeights;
    // Heights of the other rows, twips, -1 for the default.
    QList<int> mRowHeights;
    QList<int> mColWidths;
    QList<Qt::Alignment> mAlignments;
    QString mFormatString;
    int mRow = 1;
    int mCol = 1;
    int mRowSel = 1;
    int mColSel = 1;
    int mBorderStyle = 1;
    // The selection last reported through SelChange.
    std::array<int, 4> mNoted = {1, 1, 1, 1};
    bool mApplying = false;
};
