#!/usr/bin/env bash
# Checks that no C++ file includes a folder its layer may not use, by the
# table in scripts/layers.txt. Quoted includes are resolved the way the build
# finds them (the including folder, the repository root, Classes/, tests/);
# an include that names no file of the tree (a system or generated header) is
# not ours to judge. Prints each offending line and fails; changes nothing.
# Usage: scripts/check-layers.sh [--root DIR] [--table FILE] | --self-test
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
table="$here/layers.txt"

list_sources() {  # every tracked (or, outside git, every) C++ file, relative
  if git -C "$1" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git -C "$1" ls-files -- '*.cpp' '*.h' '*.hpp' '*.c' '*.cc'
  else
    (cd "$1" && find . -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \
      -o -name '*.c' -o -name '*.cc' \) | sed 's|^\./||')
  fi
}

check() {  # check ROOT TABLE: prints offences, answers 1 when there is one
  local dir=$1 rules=$2
  local files
  files=$(list_sources "$dir")
  [ -n "$files" ] || { echo "check-layers: no C++ file under $dir" >&2; return 2; }
  (cd "$dir" && printf '%s\n' "$files" | xargs grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null) |
  awk -v rules="$rules" -v filelist=<(printf '%s\n' "$files") '
    function dirname(p,   i) { i = match(p, /\/[^\/]*$/); return i ? substr(p, 1, i - 1) : "." }
    function normal(p,   n, parts, out, i, k) {  # folds "a/./b" and "a/x/../b"
      n = split(p, parts, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && k > 0) { k--; continue }
        out[++k] = parts[i]
      }
      p = ""; for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
      return p
    }
    function ruling(folder) {  # the closest listed folder at or above
      while (!(folder in allowed)) {
        if (folder == "." || index(folder, "/") == 0) return (folder in allowed) ? folder : ""
        folder = dirname(folder)
      }
      return folder
    }
    function under(folder, top) { return folder == top || index(folder, top "/") == 1 }
    function permitted(from, to,   rule, n, list, i) {
      if (under(to, from)) return 1
      rule = ruling(from)
      if (rule == "") return 0
      if (under(to, rule)) return 1
      n = split(allowed[rule], list, " ")
      for (i = 1; i <= n; i++) if (list[i] != "-" && under(to, list[i])) return 1
      return 0
    }
    BEGIN {
      while ((getline line < rules) > 0) {
        sub(/#.*/, "", line)
        n = split(line, w, " ")
        if (n == 0) continue
        list = ""
        for (i = 2; i <= n; i++) list = list " " w[i]
        allowed[w[1]] = list
      }
      while ((getline f < filelist) > 0) known[f] = 1
      bad = 0
    }
    {
      # path:line:text
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineno = rest; sub(/:.*/, "", lineno)
      text = substr(rest, length(lineno) + 2)
      inc = text; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      from = dirname(file)
      target = ""
      n = split(normal(from "/" inc) " " normal(inc) " " normal("Classes/" inc) " " normal("tests/" inc), tries, " ")
      for (i = 1; i <= n; i++) if (tries[i] in known) { target = tries[i]; break }
      if (target == "") next
      to = dirname(target)
      checked++
      if (!permitted(from, to)) {
        printf "%s:%s: %s may not include %s (%s)\n", file, lineno, from, to, inc
        bad = 1
      }
    }
    END {
      if (checked == 0) { print "check-layers: no include resolved" > "/dev/stderr"; exit 2 }
      if (!bad) printf "check-layers: %d includes keep to the table\n", checked
      exit bad
    }
  '
}

self_test() {  # a copy of the tree passes; each planted include fails it
  local tmp status=0
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' RETURN
  (cd "$root" && list_sources . | while read -r f; do
    mkdir -p "$tmp/$(dirname "$f")" && cp "$f" "$tmp/$f"; done)
  if ! check "$tmp" "$table" > "$tmp/.out"; then
    echo "self-test: the unchanged tree fails:" >&2; cat "$tmp/.out" >&2; return 1
  fi
  # upward (engine -> game), upward (simulation -> screens), sideways
  # (one backend -> another), a game file reaching a backend, and a
  # relative path that climbs out of its folder.
  local plants=(
    'engine/Planted.cpp|#include "scenes/Title.h"'
    'Classes/Data/Planted.cpp|#include "scenes/BattleBase.h"'
    'platform/headless/Planted.cpp|#include "platform/sdl/SdlLog.h"'
    'Classes/scenes/Planted.cpp|#include "platform/headless/HeadlessPlatform.h"'
    'Classes/util/Planted.cpp|#include "../../app/GameSession.h"'
  )
  local plant file line
  for plant in "${plants[@]}"; do
    file=${plant%%|*}; line=${plant#*|}
    printf '// planted\n%s\n' "$line" > "$tmp/$file"
    if check "$tmp" "$table" > "$tmp/.out" 2>&1; then
      echo "self-test: $file with $line was not caught" >&2; status=1
    elif ! grep -q "^$file:2:" "$tmp/.out"; then
      echo "self-test: $file with $line failed for another reason:" >&2; cat "$tmp/.out" >&2
      status=1
    fi
    rm -f "$tmp/$file"
  done
  [ $status -eq 0 ] && echo "check-layers self-test: ${#plants[@]} planted includes caught"
  return $status
}

while [ $# -gt 0 ]; do
  case $1 in
    --root) root=$(cd "$2" && pwd); shift 2 ;;
    --table) table=$2; shift 2 ;;
    --self-test) self_test; exit ;;
    *) echo "usage: $0 [--root DIR] [--table FILE] | --self-test" >&2; exit 2 ;;
  esac
done

if ! check "$root" "$table"; then
  echo "check-layers: includes that go up or sideways (see scripts/layers.txt)" >&2
  exit 1
fi
