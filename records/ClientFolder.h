// The client folder's layout, known here alone: the client database's file name, where the
// folder lies in an installation, and the installation's folders the library finds from it.
//
//   <root>/sysdata/Client.mdb   the client database; ClientPath is <root>/sysdata
//   <root>/picture/...          the knowledge-point picture; the root is cut from its path
//   <root>/paperbak             the paper archive folder, found from ClientPath
//
// Nothing else of the library lies in or beside the client folder: the logs lie beside the
// library's own file and the settings in the per-user store. The names are inline and need
// nothing of the library, so the sample builder, which lies below it, lays out its installations
// by them; the members that look at the disk or raise the library's errors are out of line.
#pragma once

#include <QString>

class ClientFolder
{
public:
    // The client database's file name.
    static QString databaseName() { return QStringLiteral("Client.mdb"); }
    // The client folder's place under an installation's root.
    static QString underRoot() { return QStringLiteral("sysdata"); }
    // The client database's place under an installation's root.
    static QString databaseUnderRoot() { return underRoot() + u'/' + databaseName(); }
    // The folder under an installation's root whose name a knowledge-point picture's path holds.
    static QString pictureFolderName() { return QStringLiteral("picture"); }
    // The paper archive folder's place under an installation's root.
    static QString archiveUnderRoot() { return QStringLiteral("paperbak"); }

    // The client database in the folder `clientPath`, joined with one '/'.
    static QString databasePath(const QString& clientPath);

    // The check of the ClientPath setters of the data classes, made at every set: raises the path
    // error with source "Pevrolog" when the client database is not in `clientPath`. The value is
    // checked as given: no trimming, no case change, no look at its form.
    static void check(const QString& clientPath);
    // The notes' own check: the source is "Note.ClientPath" and the message names the folder
    // with its '/'.
    static void checkForNote(const QString& clientPath);

    // The client database of the installation that holds the picture `picname`: the part of the
    // path before its last picture folder name (in any case), then the database's place under
    // the root, in small letters. Without that name the root cannot be cut: runtime error 5.
    static QString databaseForPicture(const QString& picname);
    // The paper archive folder: `clientPath` before its last client folder name (in any case),
    // then the archive's place. Error 5 when the path names no client folder.
    static QString archiveFolder(const QString& clientPath);
};
