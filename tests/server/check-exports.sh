#!/bin/sh
# Each component library must define exactly the four server exports and nothing else.
expected="DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer"
status=0
for library in "$@"; do
  # Only global symbols count: a library linked against Qt Gui keeps local copies of a few
  # standard-library type names in its dynamic table, bound locally, which no host can reach.
  found=$(nm -D --defined-only --extern-only "$library" | awk '{print $3}' | sort | tr '\n' ' ' | sed 's/ $//')
  if [ "$found" != "$expected" ]; then
    echo "$library exports: $found"
    status=1
  fi
done
exit $status
