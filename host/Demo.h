// The demo: builds the sample databases in a folder that stays after it ends, registers the
// library there, and drives its classes by programmatic id the way a host application does,
// printing under a heading per step what the host does, which class it uses and what it gets.
// Each step is one member function listed in steps(); a new step is a new row and function.
#pragma once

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
        const char* what;      // what the host does
        const char* classes;   // the classes it uses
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

    // Loads a question of bank JC01 and prints its type, text and options; null when it
    // cannot be loaded.
    DispatchPtr loadQuestion(const QString& recNo);

    QString mFolder;
    QString mClientPath;
    QString mBankPath;
    QString mLocalPaperMdb;
    QTextStream mOut;
};
