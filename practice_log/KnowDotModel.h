// What the knowledge-point window shows, without widgets: the picture named by Picname, the
// table "knowcount" of the client database of the installation the picture lies in, and the
// two views (picture and table) with which tab is active and the colours of the tab captions.
// Loading fails with the error of the step that failed; nothing is caught here.
#pragma once

#include "platform/ui/StdPicture.h"
#include "records/KnowCountRow.h"

#include <QList>
#include <QString>

class KnowDotModel
{
public:
    static const QString pictureView; // "知识点图"
    static const QString tableView;   // "知识点表"

    // The heading over the table view's grid (whose columns are KnowDotColumns).
    static const QString tableHeading;

    explicit KnowDotModel(const QString& picname) : mPicname(picname) {}

    // Loads the picture, starts in the picture view and reads the table.
    void load();

    const QString& Picname() const { return mPicname; }
    // The picture the picture box shows: none in the table view.
    PicturePtr picture() const { return mPicture; }
    // The table's rows; the grid has one row more, its header.
    const QList<KnowCountRow>& rows() const { return mRows; }

    const QString& currentView() const { return mCurrentView; }
    // A click on tab `index` (0 picture, 1 table); returns whether the view changed. The
    // picture is read from its file again on the way back to the picture view; when that
    // fails, the error is raised and the view stays as it was.
    bool clickTab(int index);
    // A click on a tab's caption acts as a click on its tab.
    bool clickCaption(int index) { return clickTab(index); }

    // The tab that shows the active-tab picture: the tab of the current view.
    int activeTab() const { return mCurrentView == pictureView ? 0 : 1; }
    // Caption colour of tab `index` as a system colour reference: button text on the active
    // tab, selected-item text on the other.
    quint32 captionColor(int index) const;

private:
    QString mPicname;
    PicturePtr mPicture;
    QList<KnowCountRow> mRows;
    QString mCurrentView;
};
