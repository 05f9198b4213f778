// The multi-line text box: a QPlainTextEdit whose text separates lines by CR LF, as the stored
// texts do, so a text read back after an edit keeps its line ends. A locked box is read-only.
// Tab and Shift+Tab move the focus on, as in any text box of a window: the box never types a tab.
#pragma once

#include <QPlainTextEdit>

class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    // Lines joined by CR LF. Setting takes CR LF, a lone CR or a lone LF as a line end.
    QString Text() const;
    void setText(const QString& text);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
};
