#!/usr/bin/env bash
# Tier: unit
# Every shell script git tracks, by its name (*.sh) or its first line (a sh, bash or dash
# shebang), passes ShellCheck with nothing to say: each finding is printed with its file and
# line, and any fails the test. The files a script sources are followed (the source lines name
# them from the repository's top, where the check runs, or by a "shellcheck source=" line) and
# their findings reported in each script that sources them too; a library made only to be
# sourced names its shell in a "# shellcheck shell=bash" line. A choice ShellCheck would
# question is kept with a "# shellcheck disable=SCxxxx" on its line saying why.
#
# The real tree must pass; then faults are planted in a copy of its scripts, which must fail
# with each of them named.
set -euo pipefail
source_root="${ZEN_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

command -v shellcheck >/dev/null || { echo "SKIP: missing shellcheck (see deps/packages-test.txt)"; exit 77; }
command -v git >/dev/null || { echo "SKIP: missing git, which lists the scripts"; exit 77; }
# An unpacked source package (the Debian package's build) has no git; its scripts are the
# repository's, checked there.
top="$(git -C "$source_root" rev-parse --show-toplevel 2>/dev/null || true)"
if [ "$top" != "$(cd "$source_root" && pwd -P)" ]; then
  echo "SKIP: $source_root is not the top of a git checkout; the scripts checked are those git tracks"
  exit 77
fi

# Prints, NUL-separated, the shell scripts git tracks in the repository $1 (paths from its top).
list_scripts() {
  local file first
  while IFS= read -r -d '' file; do
    [ -f "$1/$file" ] || continue  # deleted, not yet committed
    if [[ "$file" == *.sh ]]; then
      printf '%s\0' "$file"
    elif IFS= read -r first <"$1/$file" 2>/dev/null &&
         [[ "$first" =~ ^'#!'.*[/[:space:]](ba|da)?sh([[:space:]]|$) ]]; then
      printf '%s\0' "$file"
    fi
  done < <(git -C "$1" ls-files -z)
}

# Checks the scripts of the repository $1; prints each finding as FILE:LINE:COLUMN: LEVEL:
# MESSAGE [SCxxxx] and fails when there is any, or when too few scripts were found to be the
# repository's.
check_scripts() {
  local root="$1" scripts status=0
  mapfile -d '' scripts < <(list_scripts "$root")
  if [ "${#scripts[@]}" -lt 40 ]; then
    echo "FAIL: only ${#scripts[@]} shell scripts found in $root"
    return 1
  fi
  # From the top, where the source lines' paths start; no .shellcheckrc of the machine's.
  (cd "$root" && shellcheck --norc --external-sources --check-sourced --severity=style \
    --format=gcc "${scripts[@]}") || status=$?
  echo "${#scripts[@]} shell scripts checked, shellcheck's status $status"
  return "$status"
}

check_scripts "$source_root"

# Faults planted in a copy of the scripts, all at once, each in a file of its own: the file, the
# line added at its end (the file made of it if new), and the finding that must name that line.
# shellcheck disable=SC2016  # the planted lines are the scripts' text, not expanded here
planted=(
  # A script ctest runs: a variable in printf's format.
  'tests/sound/bad-files.test.sh|printf "\\x$1"|SC2059'
  # A sourced library: read without -r.
  'packaging/cross-build.sh|read -p "again? " answer && echo "$answer"|SC2162'
  # A script that is one only by its first line.
  'tools/planted-step|#!/bin/sh
[ -n $1 ]|SC2070'
  # A new library without its shell directive.
  'tests/support/planted.sh|echo "$1"|SC2148'
  # A sourced file that is not there to be followed.
  'tests/support/window-test.sh|source "$(dirname "${BASH_SOURCE[0]}")/missing.sh"|SC1091'
  # A build script: an argument split into words.
  'build-web.sh|cp $1 "$out/"|SC2086'
)
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/repository"
mkdir "$copy"
mapfile -d '' scripts < <(list_scripts "$source_root")
(cd "$source_root" && cp --parents -- "${scripts[@]}" "$copy/")
for case in "${planted[@]}"; do
  IFS='|' read -r -d '' file line _ <<<"$case" || true
  mkdir -p "$(dirname "$copy/$file")"
  printf '%s\n' "$line" >>"$copy/$file"
done
git -C "$copy" init -q
git -C "$copy" add -A
if output="$(check_scripts "$copy")"; then
  echo "FAIL: the copy with its planted faults passed:"
  echo "$output"
  exit 1
fi
missed=0
for case in "${planted[@]}"; do
  IFS='|' read -r -d '' file _ code <<<"$case" || true
  code="${code%$'\n'}"
  at="$file:$(wc -l <"$copy/$file"):"
  if ! grep -F -- "$at" <<<"$output" | grep -qF -- "[$code]"; then
    echo "FAIL: the fault planted at $at was not reported as $code"
    missed=$((missed + 1))
  fi
done
if [ "$missed" -gt 0 ]; then
  echo "$output"
fi
echo "${#planted[@]} planted faults, $missed of them not caught"
[ "$missed" -eq 0 ]
