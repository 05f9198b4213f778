// Qt keeps a program's runtime files in XDG_RUNTIME_DIR, which a login session sets. Without one
// (root in a container, a service, su) Qt falls back to a folder of its own and warns that the
// variable is not set, in every program that starts it; a program calls provide() first instead.
#pragma once

class RuntimeFolder
{
public:
    // Where XDG_RUNTIME_DIR is unset or empty: points the variable at a folder of this process's
    // own in the temporary folder, made on the first call with mode 0700 as Qt asks and removed
    // when the process exits. Where it is set, nothing changes.
    static void provide();
};
