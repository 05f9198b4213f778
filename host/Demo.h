// The demo: builds the sample databases in a folder that stays after it ends, registers copies
// of the libraries there (their logs go beside them), and drives the classes by programmatic id
// the way a host application does, printing under a heading per step what the host does, which
// class it uses and what it gets. Its data, registry, logs and pictures all stay in its folder.
// Each step is one member function listed in steps(); a new step is a new row and function.
// The steps that show a window hand it to the modal driver: a person uses it on a display,
// the host drives it and saves its pictures without one.
#pragma once

#include "host/ModalDriver.h"
#include "platform/com/DispatchPtr.h"

#include <QList>
#include <QString>
#include <QTextStream>

class Demo
{
public:
    // `outFolder` empty: pevrolog-demo under the working folder.
    explicit Demo(const QString& outFolder);
    int run();

private:
    struct Step
    {
        const char* what;    // what the host does
        const char* classes; // the classes it uses
        void (Demo::*run)();
    };
    static const QList<Step>& steps();

    void buildSamples();
    void registerLibrary();
    void showUsers();
    void showSubjects();
    void showBanks();
    void showChoiceQuestion();
    void showFillInQuestion();
    void recordPractice();
    void showPractices();
    void showPracticeLog();
    void printPaper();
    void showNotes();
    void showKnowledgePoints();

    // Clicks the second question of the review window's grid, then the first, printing the
    // question text each shows.
    void reviewQuestions(QWidget& review);
    // Loads a question of bank JC01 and prints its type, text and options; null when it
    // cannot be loaded.
    DispatchPtr loadQuestion(const QString& recNo);
    // A practice log entry for candidate 1's practices of subject 1.
    DispatchPtr practiceLog();
    // Copies the library at `source` into libraryFolder() and registers the copy.
    void registerCopy(const QString& source);
    // <folder>/lib: the libraries the demo registers, and the logs they write beside themselves.
    QString libraryFolder() const;

    QString mFolder;
    QString mClientPath;
    QString mBankPath;
    QString mLocalPaperMdb;
    QString mKnowDotPicture;
    QString mExamFolder; // the candidate's exam folder, given to the windows as KaoShiPath
    bool mDataBuilt = false;
    int mPracticeId = -1; // the practice the demo recorded
    QTextStream mOut;
    ModalDriver mDriver;
};
