// The single-line text box: a QLineEdit whose MaxLength limits what the user types, never the
// text the program sets, so a longer stored text shows whole and can only be shortened.
#pragma once

#include <QLineEdit>

class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    // 0: no limit.
    int MaxLength() const { return mMaxLength; }
    void setMaxLength(int length) { mMaxLength = length; }
    QString Text() const { return text(); }
    void setText(const QString& text)
    {
        mAcceptedLength = int(text.size());
        QLineEdit::setText(text);
    }

private:
    friend class TypingLimit;
    int mMaxLength = 0;
    // The length of the text before the edit being checked (the control changes its text first).
    int mAcceptedLength = 0;
};
