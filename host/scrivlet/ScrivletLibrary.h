// The demo host's side of the stand-in document component: where its library lies in the build
// tree and its registration, so that the practice log's print command finds "Scrivlet.CreatDoc".
#pragma once

#include "host/ComponentLibrary.h"

#include <QString>

class ScrivletLibrary
{
public:
    // build/lib/scrivlet/libscrivlet.so, found from the host's own folder.
    static QString defaultPath();
    // Registers the library at `path` (the default one when empty) and says what happened.
    static ComponentLibrary::Outcome registerServer(const QString& path = {});
};
