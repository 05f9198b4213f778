# Sourced by the scripts that pass ctest options on (test.sh, sanitize.sh), after common.sh.

# The ctest options passed on, those that take a value and those that take none. ctest itself
# ignores an option it does not know, and would run every test instead of the ones meant.
# (A long option also reads as --option=VALUE, and the job count as -jN.)
valued=(-R --tests-regex -E --exclude-regex -L --label-regex -LE --label-exclude -I --tests-information
  -j --parallel --repeat --repeat-until-fail --timeout --stop-time -O --output-log --output-junit)
flags=(-N --show-only -V --verbose -VV --extra-verbose -Q --quiet --output-on-failure --rerun-failed
  --stop-on-failure --schedule-random -U --union --progress --print-labels --no-tests=error --no-tests=ignore)

# Is $1 among the rest of the arguments?
among() {
  local word=$1 item
  shift
  for item; do [ "$item" = "$word" ] && return 0; done
  return 1
}

# check_ctest_options ARGUMENT...: --help prints the head comment and the options passed on;
# anything that is no such option is refused before any work is done.
check_ctest_options() {
  while [ $# -gt 0 ]; do
    case $1 in
      -h | --help)
        head_comment
        echo "The ctest options passed on, with a value: ${valued[*]}"
        echo "and without one: ${flags[*]}"
        exit 0
        ;;
      -j[0-9]*) [[ $1 =~ ^-j[0-9]+$ ]] || refuse "\"$1\" is no ctest option that it passes on" ;;
      --*=*) among "${1%%=*}" "${valued[@]}" "--show-only" || among "$1" "${flags[@]}" ||
        refuse "\"$1\" is no ctest option that it passes on" ;;
      -*)
        if among "$1" "${valued[@]}"; then
          [ $# -ge 2 ] || refuse "\"$1\" needs a value after it"
          shift
        elif ! among "$1" "${flags[@]}"; then
          refuse "\"$1\" is no ctest option that it passes on"
        fi
        ;;
      *) refuse "\"$1\" is no option; $script_name -R '$1' runs the tests whose names match it" ;;
    esac
    shift
  done
}
