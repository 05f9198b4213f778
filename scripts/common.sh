# Sourced first by every script: --help prints the script's head comment, an argument the script
# does not take is refused with its usage line (exit status 2), both before any work is done, and
# Ctrl-C ends the script with one line saying so and exit status 130.

script_name="scripts/${0##*/}"

# The head comment of the running script, from its second line to the first line that is no
# comment.
head_comment() {
  sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"
}

# --help: the head comment, and the script ends.
show_help() {
  head_comment
  exit 0
}

# refuse WHAT: names what is wrong with the arguments, prints the usage line and exits 2.
refuse() {
  {
    echo "$script_name: $1"
    sed -n 's/^# Usage: /usage: /p' "$0"
    echo "$script_name --help says more."
  } >&2
  exit 2
}

# What the script says when Ctrl-C stops it; stages.sh says it on the line of the running stage.
say_interrupted() {
  echo "$script_name: interrupted"
}

# Ctrl-C reaches every process of the terminal's foreground group, this shell and the command it
# waits for alike; the shell runs the trap once that command has ended.
on_interrupt() {
  say_interrupted
  exit 130
}
trap on_interrupt INT

# run_script SCRIPT [ARGUMENT...]: runs another of the scripts, which says itself that it was
# interrupted; this one then ends with the same status and nothing more to say.
run_script() {
  trap 'exit 130' INT
  "$@"
  trap on_interrupt INT
}
