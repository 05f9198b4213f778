// Why a file or folder could not be used, in words a user reads inside one sentence
// ("cannot read X: permission denied"), and making folders with that reason at hand.
#pragma once

#include <QString>

// `text` as it reads inside a sentence: a first word capitalised only as a sentence's first
// ("Permission denied", "Cannot write") starts in lower case; names ("DllRegisterServer") stay.
QString withinSentence(const QString& text);
// `clause` as a sentence of its own (an error description): its first letter in upper case.
QString asSentence(const QString& clause);
// The system's text for `error` (an errno value), its first letter in lower case.
QString systemReason(int error);
// The reason an open of `path` failed with `error`: where `path` is a link to a missing file,
// the link's target is named; where a folder of the path is a file, that file; otherwise the
// system's text.
QString openFailureReason(const QString& path, int error);
// Makes `folder` and the folders above it that are missing. False when one cannot be made,
// with `reason` naming it and saying why ("/a/b is a file, not a folder").
bool makeFolders(const QString& folder, QString& reason);
