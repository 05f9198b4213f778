// The controls of the analysis window, each named as the window's design names it: the
// light-blue ground and the rich-text box on it. The layout places both.
#pragma once

class QDialog;
class QWidget;
class RichTextBox;

struct frmpingControls
{
    // Builds both controls inside `window` and sizes the window as designed.
    explicit frmpingControls(QDialog* window);

    QWidget* PicOut;
    RichTextBox* RtfAnalysis;
};
