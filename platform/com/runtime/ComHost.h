// Host-side helpers: create a library's object by programmatic id (class registry ->
// library -> class factory -> IDispatch), and the one shared instance per process of a
// global class, for hosts that call its members without creating an object.
#pragma once

#include "platform/com/runtime/Com.h"
#include "platform/com/runtime/ComPtr.h"

#include <QString>

// A new object of the class registered under `progId`. On failure `object` is empty and
// the calling thread's error object says why.
HRESULT CreateObject(const QString& progId, ComPtr<IDispatch>& object);

// The process's shared instance of a global class (one the registry marks Global),
// created on first use and handed out again after. A class that is not global is refused
// with CLASS_E_CLASSNOTAVAILABLE.
HRESULT GetGlobalObject(const QString& progId, ComPtr<IDispatch>& object);

// Lets go of the shared instances (a host calls it before it shuts down; without it they
// are kept to the end of the process).
void ReleaseGlobalObjects();
