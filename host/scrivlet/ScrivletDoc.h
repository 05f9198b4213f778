// ScrivletDoc: the document component that makes a printable copy of a practice paper, as the
// practice log asks for one. This stand-in makes no document: it records each request (the
// archive folder, the exam title and the archive's file name) as one line of "Scrivlet.log"
// beside its own library, so a person or a test can see what was asked.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>

class ScrivletDoc : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // The folder of the paper archives.
    QString yStrPath() const { return mPath; }
    void setYStrPath(const QString& value) { mPath = value; }
    // The exam title printed on the paper.
    QString ExamName() const { return mExamName; }
    void setExamName(const QString& value) { mExamName = value; }
    // Records the request for the archive `strFileName`: folder, title and name, TAB-separated.
    void CreateWordPaper(const QString& strFileName);

    // The log file: "Scrivlet.log" in the folder of the library this code is part of.
    static QString logPath();

private:
    QString mPath;
    QString mExamName;
};
