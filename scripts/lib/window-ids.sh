# Sourced by the scripts that drive the real program: the ids and the main
# window's title from the header the program is built with, so that a changed
# id or title changes the scripts too.
#   load_window_ids HEADER NAME...
# sets a shell variable of the same name for every "#define NAME number" line
# of HEADER, and MAIN_TITLE from CORVO_MAIN_TITLE; it ends the script with a
# message when the header cannot be read, holds no title, or lacks a NAME.
load_window_ids() {
  local header="$1" line name missing=""
  shift
  if [ ! -r "$header" ]; then
    echo "window-ids: cannot read $header" >&2
    exit 1
  fi
  MAIN_TITLE=""
  while IFS= read -r line || [ -n "$line" ]; do
    line="${line%$'\r'}"
    if [[ "$line" =~ ^#define[[:space:]]+([A-Za-z_][A-Za-z0-9_]*)[[:space:]]+(-?[0-9]+)[[:space:]]*$ ]]; then
      printf -v "${BASH_REMATCH[1]}" '%s' "${BASH_REMATCH[2]}"
    elif [[ "$line" =~ ^#define[[:space:]]+CORVO_MAIN_TITLE[[:space:]]+\"(.*)\"[[:space:]]*$ ]]; then
      MAIN_TITLE="${BASH_REMATCH[1]}"
    fi
  done <"$header"
  [ -n "$MAIN_TITLE" ] || missing="CORVO_MAIN_TITLE"
  for name in "$@"; do [ -n "${!name:-}" ] || missing+="${missing:+ }$name"; done
  if [ -n "$missing" ]; then
    echo "window-ids: $header defines no $missing" >&2
    exit 1
  fi
}
