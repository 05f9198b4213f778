// The demo host's side of the stand-in document component: where its library lies in the build
// tree, so that the demo can register it and the practice log's print command finds
// "Scrivlet.CreatDoc".
#pragma once

#include <QString>

class ScrivletLibrary
{
public:
    // build/lib/scrivlet/libscrivlet.so, found from the host's own folder.
    static QString defaultPath();
};
