// Keeps known, harmless messages of Qt's platforms out of a program's output (the host's, a
// benchmark's); every other message goes on to the handler that was installed before.
#pragma once

class PlatformMessageFilter
{
public:
    // Installs the filter for the rest of the process.
    static void install();
};
