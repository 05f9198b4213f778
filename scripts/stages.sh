# Sourced by the build scripts after common.sh: runs long work as named stages, the full output
# of each going to the log named by $stage_log. On a terminal a stage is one line that updates
# with the build's progress; otherwise (CI, output to a file) it prints plain lines, one per tenth
# done. Ctrl-C ends the running stage's line with "interrupted".

# Builds from any checkout share ccache's entries: paths under the checkout's root are hashed
# relative to it, so another clone in another folder finds the same entries.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

# cmake --build's own setting for the number of jobs, defaulting to every processor.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The CMake option that puts ccache in front of the compiler, when ccache is installed (asked
# after the packages are installed, so a first build on a fresh machine uses it too).
ccache_launcher() {
  if command -v ccache >/dev/null; then
    echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  fi
}

# Reads build output and shows how far the build is: Makefile builds print "[ 42%]", Ninja
# builds "[120/287]". The percentage shown never goes back, though parallel targets may.
show_progress() {
  local title=$1 line done_text percent shown=-1
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
      done_text="$percent%"
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
      done_text="${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} units"
    else
      continue
    fi
    if [ -t 1 ]; then
      ((percent > shown)) || continue
      printf '\r%-48s %s\033[K' "$title..." "$done_text"
    else
      ((percent / 10 > shown / 10)) || continue
      echo "  $done_text"
    fi
    shown=$percent
  done
}

# Ends a stage's line with its result: in place of the progress on a terminal, on a line of its
# own elsewhere.
end_stage() {
  if [ -t 1 ]; then
    printf '\r%-48s\033[K' "$1..."
  else
    printf '  '
  fi
  echo "$2"
}

running_stage=""

say_interrupted() {
  if [ -n "$running_stage" ]; then
    end_stage "$running_stage" interrupted
  else
    echo "$script_name: interrupted"
  fi
}

# stage TITLE COMMAND...: runs COMMAND, its output appended to $stage_log; on failure shows the
# log's last lines and ends the script with status 1.
stage() {
  local title=$1
  shift
  local started=$SECONDS status
  if [ -t 1 ]; then
    printf '%-48s' "$title..."
  else
    echo "$title..."
  fi
  running_stage=$title
  # The scripts run with pipefail: a failure anywhere in the pipe fails the stage, so a log that
  # could not be written is never taken for a finished stage.
  if "$@" 2>&1 | tee -a "$stage_log" | show_progress "$title"; then
    status=0
  else
    status=1
  fi
  running_stage=""
  if [ "$status" -ne 0 ]; then
    end_stage "$title" "failed; the last lines of $stage_log:"
    tail -n 20 "$stage_log"
    exit 1
  fi
  end_stage "$title" "done ($((SECONDS - started)) s)"
}
