// frmknowDot: the knowledge-point window ("知识点"). Two tabs switch between the picture the host
// names and the table of knowledge points; a picture button closes it. The window only shows
// what its data object (KnowDotModel) says; loading fails before the window is shown.
#pragma once

#include "platform/ui/FormDialog.h"
#include "platform/ui/WindowHandlers.h"
#include "practice_log/KnowDotModel.h"
#include "practice_log/frmknowDotControls.h"

#include <QString>
#include <array>
#include <memory>

// The controls are the window's own members, named as its design names them.
class frmknowDot : public FormDialog, public frmknowDotControls
{
    Q_OBJECT

public:
    explicit frmknowDot(QWidget* parent = nullptr);
    ~frmknowDot() override;

    // The picture's full path, set before Form_Load.
    QString Picname;

    // Reads the picture and the table; raises the failing step's error, showing nothing.
    void Form_Load();

    // Handlers, with the names of the parts the user clicks.
    void Piclst_Click(int index);
    void Label2_Click();
    void Label3_Click();
    void cmdExit_Click();

    const KnowDotModel& model() const { return *mModel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    void fillGrid();
    // Shows the model's view: picture or grid, the heading, the tab pictures and caption colours.
    void showView();
    // A handler that fails leaves the window usable: the user is told and the failure logged.
    const WindowHandlers mHandlers;

    std::unique_ptr<KnowDotModel> mModel;
};
