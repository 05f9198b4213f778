// The host's command line: one subcommand and its arguments. Anything else is refused, so
// a mistyped command never does something other than what was asked.
#pragma once

#include <QString>
#include <QStringList>

class CommandLine
{
public:
    enum class Command { Help, Register, Unregister, Classes, Demo };

    // Reads the arguments that follow the program's name; false when they make no command,
    // with error() naming the argument that is wrong or missing.
    bool parse(const QStringList& arguments);
    QString error() const { return mError; }

    Command command() const { return mCommand; }
    // The library named after register or unregister; `libraryGiven` is false when none was.
    QString library() const { return mLibrary; }
    bool libraryGiven() const { return mLibraryGiven; }
    // The folder named by demo --out (empty when none was).
    QString outFolder() const { return mOutFolder; }

    // Each subcommand with one line of explanation.
    static QString helpText();
    static QString usageText();

private:
    Command mCommand = Command::Help;
    QString mLibrary;
    bool mLibraryGiven = false;
    QString mOutFolder;
    QString mError;
};
