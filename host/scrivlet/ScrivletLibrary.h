// The demo host's side of the stand-in document component: where its library lies in the build
// tree and its registration, so that the practice log's print command finds "Scrivlet.CreatDoc".
#pragma once

#include <QString>

class ScrivletLibrary
{
public:
    // build/lib/scrivlet/libscrivlet.so, found from the host's own folder.
    static QString defaultPath();
    // Registers the library at `path` (the default one when empty); on failure says why in
    // `message`.
    static bool registerServer(QString& message, const QString& path = {});
};
