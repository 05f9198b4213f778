// Giving memory back to the system. The C library keeps what a program frees for its next
// allocations; after a large list or a window closes, most of that is never asked for again, yet
// it stays counted against the host. The library releases it at those moments.
#pragma once

#include <QtGlobal>

// Returns the free memory of the C library's heaps to the system (the unused top of each heap
// and every whole free page inside one) once the resident set has grown by 8 MB or more since the
// last time it did. Costs a read of the resident set, and when it releases, a walk over the free
// blocks (milliseconds after a list of a million rows): call it when something large may just
// have been freed, never per row or per call. True when memory went back.
bool releaseFreedMemory();

// The bytes of memory the process holds in RAM now (its resident set); 0 when it cannot be read.
qint64 residentBytes();
