// The installation root is cut from the picture's path, so the picture and the table always
// come from one installation; the path is matched without regard to case, as file names are.
#include "practice_log/KnowDotModel.h"

#include "platform/ui/SystemColors.h"
#include "records/ClientFolder.h"
#include "records/KnowCountTable.h"

const QString KnowDotModel::pictureView = QStringLiteral("知识点图");
const QString KnowDotModel::tableView = QStringLiteral("知识点表");
const QString KnowDotModel::tableHeading = QStringLiteral("2005 年以来所考知识点统计");

namespace {

constexpr quint32 selectedItemText = SystemColors::systemFlag | 14;
constexpr quint32 buttonText = SystemColors::systemFlag | 18;

} // namespace

void KnowDotModel::load()
{
    mPicture = StdPicture::LoadPicture(mPicname);
    mCurrentView = pictureView;
    mRows = KnowCountTable::read(ClientFolder::databaseForPicture(mPicname));
}

bool KnowDotModel::clickTab(int index)
{
    if (index == 1) {
        if (mCurrentView == tableView)
            return false;
        mPicture.reset();
        mCurrentView = tableView;
        return true;
    }
    if (index != 0 || mCurrentView == pictureView)
        return false;
    mPicture = StdPicture::LoadPicture(mPicname);
    mCurrentView = pictureView;
    return true;
}

quint32 KnowDotModel::captionColor(int index) const
{
    return index == activeTab() ? buttonText : selectedItemText;
}
