// TextBox: the typing limit is a validator that refuses any edit making the text longer than
// the limit, and allows every edit that keeps or shortens a text already above it.
#include "platform/ui/TextBox.h"

#include <QValidator>

class TypingLimit : public QValidator
{
public:
    explicit TypingLimit(TextBox* box) : QValidator(box), mBox(box) {}

    State validate(QString& input, int&) const override
    {
        const int limit = mBox->MaxLength();
        if (limit <= 0 || input.size() <= limit || input.size() <= mBox->mAcceptedLength)
            return Acceptable;
        return Invalid;
    }

private:
    TextBox* mBox;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new TypingLimit(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { mAcceptedLength = int(text.size()); });
}
