// Message boxes: the runtime's button sets and icons mapped onto QMessageBox, and the one
// place where a responder may stand in for the user.
#include "platform/ui/MessageBox.h"

#include "platform/com/ComError.h"
#include "platform/ui/WindowApplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <utility>

namespace {

MsgBoxResponder& responder()
{
    static MsgBoxResponder installed;
    return installed;
}

struct ButtonAnswer
{
    QMessageBox::StandardButton button;
    MsgBoxResult answer;
};

QList<ButtonAnswer> buttonsOf(MsgBoxButtons buttons)
{
    switch (buttons) {
    case MsgBoxButtons::OkCancel:
        return {{QMessageBox::Ok, MsgBoxResult::Ok}, {QMessageBox::Cancel, MsgBoxResult::Cancel}};
    case MsgBoxButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgBoxResult::Abort},
                {QMessageBox::Retry, MsgBoxResult::Retry},
                {QMessageBox::Ignore, MsgBoxResult::Ignore}};
    case MsgBoxButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgBoxResult::Yes},
                {QMessageBox::No, MsgBoxResult::No},
                {QMessageBox::Cancel, MsgBoxResult::Cancel}};
    case MsgBoxButtons::YesNo: return {{QMessageBox::Yes, MsgBoxResult::Yes}, {QMessageBox::No, MsgBoxResult::No}};
    case MsgBoxButtons::RetryCancel:
        return {{QMessageBox::Retry, MsgBoxResult::Retry}, {QMessageBox::Cancel, MsgBoxResult::Cancel}};
    case MsgBoxButtons::OkOnly: break;
    }
    return {{QMessageBox::Ok, MsgBoxResult::Ok}};
}

// A box that offers no way out (Yes and No, Abort, Retry and Ignore) waits for one of its buttons:
// Escape and the window's close button do nothing there. A box with Cancel takes Escape as
// Cancel, and one with OK alone as OK.
class AnsweredBox : public QMessageBox
{
public:
    AnsweredBox(MsgBoxButtons buttons, Icon icon, const QString& title, const QString& text)
        : QMessageBox(icon, title, text, NoButton, QApplication::activeWindow()),
          mEscapable(buttons == MsgBoxButtons::OkOnly || buttons == MsgBoxButtons::OkCancel
                     || buttons == MsgBoxButtons::YesNoCancel || buttons == MsgBoxButtons::RetryCancel)
    {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!mEscapable && event->matches(QKeySequence::Cancel))
            return event->accept();
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (!mEscapable)
            return event->ignore();
        QMessageBox::closeEvent(event);
    }

private:
    const bool mEscapable;
};

QMessageBox::Icon iconOf(MsgBoxIcon icon)
{
    switch (icon) {
    case MsgBoxIcon::Critical: return QMessageBox::Critical;
    case MsgBoxIcon::Question: return QMessageBox::Question;
    case MsgBoxIcon::Exclamation: return QMessageBox::Warning;
    case MsgBoxIcon::Information: return QMessageBox::Information;
    case MsgBoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

MsgBoxResult showBox(const MsgBoxRequest& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw ComError::runtime(5, QStringLiteral("A message box needs a running application"));
    const QList<ButtonAnswer> buttons = buttonsOf(request.buttons);
    AnsweredBox box(request.buttons, iconOf(request.icon),
                    request.title.isEmpty() ? QStringLiteral("Pevrolog") : request.title,
                    QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    for (const ButtonAnswer& b : buttons)
        box.addButton(b.button);
    box.setDefaultButton(buttons.first().button);
    const auto chosen = QMessageBox::StandardButton(execModal(box));
    for (const ButtonAnswer& b : buttons) {
        if (b.button == chosen)
            return b.answer;
    }
    // Closed without a button (only possible where the box has an escape button).
    return buttons.size() > 1 ? buttons.last().answer : buttons.first().answer;
}

} // namespace

MsgBoxResult MsgBox(const QString& text, MsgBoxButtons buttons, const QString& title, MsgBoxIcon icon)
{
    const MsgBoxRequest request{text, buttons, title, icon};
    if (responder())
        return responder()(request);
    return showBox(request);
}

MsgBoxResponder setMsgBoxResponder(MsgBoxResponder installed)
{
    return std::exchange(responder(), std::move(installed));
}

MsgBoxResult defaultAnswer(MsgBoxButtons buttons)
{
    return buttonsOf(buttons).first().answer;
}
