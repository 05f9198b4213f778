// pevrolog-host run as a process of its own, the way a user starts it on a server: without a
// display, without a Qt platform chosen and without a login session's runtime folder.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct HostRun
{
    bool finished = false;
    bool crashed = true;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the host the build made, or the copy of it at `program`, with the variables of `added`.
HostRun runHost(const QStringList& arguments, const QString& program = QStringLiteral(PEVROLOG_HOST),
                const QProcessEnvironment& added = {});
// Copies `file` to `path`, making its folder and keeping its permissions.
void copyFile(const QString& file, const QString& path);
// Copies the host, the libraries it loads and the libraries its demo registers into `tree`, laid
// out as the build lays them out; gives the copy of the host.
QString copyHost(const QString& tree);
// The user whom file permissions bind that runHostAsUser runs the host as: the tests' own user,
// or the user nobody when the tests run as root (whom no permission stops).
bool runsAsAnotherUser();
// The first folder on the way to `path` that this user may not enter; empty when there is none.
QString folderClosedToUser(const QString& path);
// Runs `program`, a copy of the host in a folder this user may enter, as this user.
HostRun runHostAsUser(const QStringList& arguments, const QString& program);
// Fails the test unless the run finished by itself with `exitCode`.
void expectExit(const HostRun& run, int exitCode);
