// The demo: builds the sample databases in a fresh folder, registers the library, and
// drives its classes by programmatic id the way a host application does, printing what it
// gets back. Windows it shows are saved as PNG files when there is no display.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

class Demo
{
public:
    explicit Demo(const QStringList& args);
    int run();

private:
    bool prepare();
    void showUsers();
    void showSubjects();
    void showAnswerTexts();
    void showBanks();
    void recordPractice();
    void showPractices();
    void showQuestion(const QString& bank, const QString& recNo);

    QString mFolder;
    QString mClientPath;
    QString mBankPath;
    QString mLocalPaperMdb;
    QTemporaryDir mTemporary;
    QTextStream mOut;
};
