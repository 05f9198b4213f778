// ApartmentLock: calls from outside into this library run one at a time. Objects of the
// library share state (the database engine and its connections, global instances, the
// logs), so one lock guards every entry point of the automation boundary: a host may share
// objects across threads and each call runs whole, but for the time a window it shows waits
// for the candidate (see Released). The lock is recursive: an event raised during a call
// runs on the calling thread, and a sink that calls back into the library from there enters
// again. A sink that waits for another thread's call into this library waits for ever; the
// library's events are made to be handled where they are raised.
#pragma once

class ApartmentLock
{
public:
    ApartmentLock();
    ~ApartmentLock();
    ApartmentLock(const ApartmentLock&) = delete;
    ApartmentLock& operator=(const ApartmentLock&) = delete;

    // The end of a call: `hook` runs whenever a thread gives up its last hold (a call returns,
    // a handler ends, a modal window starts waiting), before another thread can enter. The
    // library registers the database layer's end of call here at start-up.
    static void setEndOfCallHook(void (*hook)());

    // Opens the lock while this thread waits for something that is no call (a modal window
    // waiting for the candidate): every hold this thread has is given up for the object's
    // life, so other threads' calls run meanwhile, and taken back to the same depth when
    // it ends. Whatever runs on this thread in between takes the lock for itself.
    class Released
    {
    public:
        Released();
        ~Released();
        Released(const Released&) = delete;
        Released& operator=(const Released&) = delete;

    private:
        int mDepth;
    };
};
