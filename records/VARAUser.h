// VARAUser: one user of the client database (Tbl_SetUser), read by Init. A read-only view
// with no error handler of its own: every failure of Init reaches its caller.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>

class VARAUser : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // The folder of "Client.mdb"; setting it checks that the file is there (error 0x80040001).
    QString ClientPath() const { return mClientPath; }
    void setClientPath(const QString& value);
    QString UserExameID() const { return mUserExameID; }
    void setUserExameID(const QString& value) { mUserExameID = value; }
    QString UserName() const { return mUserName; }
    void setUserName(const QString& value) { mUserName = value; }
    int UserId() const { return mUserId; }
    void setUserId(int value) { mUserId = value; }
    // Loads user `nUserId`; when there is no such row the fields keep their values.
    void Init(int nUserId);

private:
    void LoadUserFromID(int nUserId);

    QString mClientPath;
    QString mUserExameID;
    QString mUserName;
    int mUserId = 0;
};
