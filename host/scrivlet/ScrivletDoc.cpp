// The stand-in document component's request log.
#include "host/scrivlet/ScrivletDoc.h"

#include "platform/com/ComError.h"
#include "platform/com/ComServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DispatchTable& ScrivletDoc::table()
{
    // Built once, on the first call, and shared by every ScrivletDoc. It maps the two properties
    // and the one method to the members that callers reach through dispatch.
    static DispatchTable table(u"Scrivlet.CreatDoc",
                               {
                                   disp::property("yStrPath", &ScrivletDoc::yStrPath, &ScrivletDoc::setYStrPath),
                                   disp::property("ExamName", &ScrivletDoc::ExamName, &ScrivletDoc::setExamName),
                                   disp::method("CreateWordPaper", &ScrivletDoc::CreateWordPaper),
                               });
    return table;
}

QString ScrivletDoc::logPath()
{
    // The path comes from the library's own location, not the working folder, so the log lies
    // beside the library whichever process loads it.
    return QFileInfo(ComServer::libraryPath()).absoluteDir().filePath(QStringLiteral("Scrivlet.log"));
}

void ScrivletDoc::CreateWordPaper(const QString& strFileName)
{
    QFile log(logPath());
    // Opened to append, so each request adds one line and earlier lines stay. A file that cannot
    // be opened is raised as a COM runtime error with code 75 and source Scrivlet.
    if (!log.open(QIODevice::Append | QIODevice::WriteOnly))
        throw ComError::runtime(75, QStringLiteral("cannot write %1").arg(log.fileName()), QStringLiteral("Scrivlet"));
    // Written as UTF-8.
    log.write((mPath + u'\t' + mExamName + u'\t' + strFileName + u'\n').toUtf8());
}
