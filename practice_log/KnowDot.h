// KnowDot: the host's entry to the knowledge-point statistics. The host names the picture and
// calls ShowForm, which shows the window modally and reports a failure through ErrMsg rather
// than raising it.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>

class KnowDot : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // The picture's full path; the client database is found from it (ClientFolder).
    void setPicname(const QString& value) { mPicname = value; }
    // True once the window was shown and closed; False when it could not be shown, with
    // ErrMsg set to the error's number, two blanks and its description.
    bool ShowForm();
    // The last failure of ShowForm; a later success leaves it as it was.
    QString ErrMsg() const { return mErrMsg; }

private:
    QString mPicname;
    QString mErrMsg;
};
