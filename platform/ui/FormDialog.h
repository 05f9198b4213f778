// FormDialog: the base of the library's windows. None of them has a default button or a
// cancel button, so Enter presses only the push button that has the focus and Escape closes
// nothing; the toolkit's dialog would otherwise press its first push button on Enter and close
// on Escape.
#pragma once

#include <QDialog>

class FormDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FormDialog(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
