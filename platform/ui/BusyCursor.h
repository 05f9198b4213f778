// While a BusyCursor lives, the application shows the busy cursor: a window's long wait (its
// loading, a sort, the first drawing of a chart) shows that it is working. Nested ones show one
// cursor; each puts back what it found.
#pragma once

class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool mShown = false;
};
