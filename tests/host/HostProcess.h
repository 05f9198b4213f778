// pevrolog-host run as a process of its own, the way a user starts it on a server: without a
// display and without a Qt platform chosen.
#pragma once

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

// Runs the host the build made, or the copy of it at `program`.
HostRun runHost(const QStringList& arguments, const QString& program = QStringLiteral(PEVROLOG_HOST));
// Runs the host as a user whom file permissions bind: the tests' own user, or the user
// nobody when the tests run as root (whom no permission stops).
HostRun runHostAsUser(const QStringList& arguments);
// Fails the test unless the run finished by itself with `exitCode`.
void expectExit(const HostRun& run, int exitCode);
