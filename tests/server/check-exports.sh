#!/bin/sh
# Each component library must define exactly the four server exports and nothing else.
expected="DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer"
status=0
for library in "$@"; do
  found=$(nm -D --defined-only "$library" | awk '{print $3}' | sort | tr '\n' ' ' | sed 's/ $//')
  if [ "$found" != "$expected" ]; then
    echo "$library exports: $found"
    status=1
  fi
done
exit $status
