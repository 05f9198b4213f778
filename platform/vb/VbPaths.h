// Paths and files as the library sees them: '/' separators, names matched without regard to
// case (the library's file names are not case-sensitive), the library's own folder, and appending lines
// to a text file the way the logs are written.
#pragma once

#include <QString>

// The folder, a '/' unless the folder text already ends with one, and the name. Nothing
// else is normalised: an empty folder gives "/" + name.
QString joinPath(const QString& folder, const QString& name);

// The path as it exists on disk: each component whose exact spelling is missing is replaced
// by the one entry of its folder that matches it without regard to case (the first in name
// order when several do). From the first component that matches nothing, the rest is kept as
// given, so the result names where a new file would go.
QString resolvePath(const QString& path);

// True when the resolved path names an existing regular file, hidden and read-only ones
// included; a folder, a missing file and the empty path are not files. No wildcards.
bool fileExists(const QString& path);

// Appends `text` and a CR LF to the file (created when missing) as UTF-8, opening and closing
// it for this one write. Returns false when the file cannot be opened or written.
bool appendLine(const QString& path, const QString& text);

// The folder that holds the loaded library's own file, without a trailing '/'.
QString libraryFolder();
// Points libraryFolder() elsewhere (tests); an empty folder restores the real one.
void setLibraryFolder(const QString& folder);
