// The controls of the notes window, each named as the window's design names it (also its
// objectName), built in one place. The layout places the panes and what moves with them; the
// few controls it never moves stand at their design places (twips, relative to their parent).
#pragma once

#include <QString>

class MultiLineTextBox;
class QDialog;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class RichTextBox;
class TextBox;
class Toolbar;
class TreeView;

class FrmNotesControls
{
public:
    // Builds every control inside `window` and sizes the window's client area.
    explicit FrmNotesControls(QDialog* window);

    Toolbar* ToolbarNotes;
    QWidget* PicBottom;
    QLabel* ImgBottom[3];
    QWidget* PicContent;
    QLabel* LblModuleTitle;
    QLabel* LblNoteName;
    QWidget* PicLeft;
    TreeView* TvNotes;
    QWidget* PicLeftRight;
    QWidget* PicRight;
    QWidget* PicRight2;
    QListWidget* LvNotes;
    QLabel* LblNoNote;

    // The note pane.
    QWidget* PicNote;
    QLabel* LblNoteCreateDate;
    TextBox* TxtNoteName;
    QLabel* LblViewTimes;
    QFrame* LineNote;
    MultiLineTextBox* TxtNote;
    QWidget* PicTopBottom;

    // The question pane.
    QWidget* PicQuestion;
    QLabel* LblQuestionType;
    QPushButton* BtnViewAnswer;
    QPushButton* cmdping;
    QFrame* LineQuestion;
    RichTextBox* RtfQuestion;
    // The hidden work box of the design; the rich-text helpers render in a scratch document
    // that takes its font.
    RichTextBox* RtfTemp;

    // Labels that take the size of their text, as they do at every change of it.
    static void setCaption(QLabel* label, const QString& text);
};
