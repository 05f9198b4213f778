// VARAUser: the user record.
#include "records/VARAUser.h"

#include "records/ClientFolder.h"
#include "records/DataAccess.h"

DispatchTable& VARAUser::table()
{
    static DispatchTable table(u"Pevrolog.VARAUser",
                               {
                                   disp::property("ClientPath", &VARAUser::ClientPath, &VARAUser::setClientPath),
                                   disp::property("UserExameID", &VARAUser::UserExameID, &VARAUser::setUserExameID),
                                   disp::property("UserName", &VARAUser::UserName, &VARAUser::setUserName),
                                   disp::property("UserId", &VARAUser::UserId, &VARAUser::setUserId),
                                   disp::method("Init", &VARAUser::Init),
                               });
    return table;
}

void VARAUser::setClientPath(const QString& value)
{
    ClientFolder::check(value);
    mClientPath = value;
}

void VARAUser::Init(int nUserId)
{
    LoadUserFromID(nUserId);
}

void VARAUser::LoadUserFromID(int nUserId)
{
    // No existence test here beyond the one made when ClientPath was set.
    auto database = openDatabase(ClientFolder::databasePath(mClientPath));
    auto users = database->OpenRecordset(QStringLiteral("Select * From Tbl_SetUser Where UserID=")
                                         + QString::number(nUserId));
    if (rowFound(*users)) {
        mUserId = nUserId;
        mUserName = readText(*users, u"姓名");
        mUserExameID = readText(*users, u"考号");
    }
    users->Close();
    database->Close();
}
