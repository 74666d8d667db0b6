#!/usr/bin/env bash
# Tier: unit
# The real program's command line with no display and no sound device: --help and --version
# answer on stdout with status 0 and open nothing (not a line on stderr), the version is the
# project's, an unknown argument gets the usage on stderr and status 2, an answer that cannot
# be written is a failure, and the manual page lists the options and every exit status and
# keeps its Russian text on PostScript.
set -euo pipefail
: "${ZEN_BIN:?the game}" "${ZEN_SOURCE_DIR:?the repository}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Nothing to open: no display, no sound driver named, no sound files in the folder.
run() {
  local status=0
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER \
    "$ZEN_BIN" "$@" >"$work/out" 2>"$work/err" </dev/null) || status=$?
  echo "$status"
}

version=$(sed -n 's/^project(zennovar VERSION \([0-9.]*\) .*/\1/p' "$ZEN_SOURCE_DIR/CMakeLists.txt")
[[ -n $version ]] || fail "no version in CMakeLists.txt's project()"

for option in --version -V; do
  status=$(run "$option")
  ((status == 0)) || fail "$option: status $status; stderr: $(cat "$work/err")"
  [[ $(cat "$work/out") == "zennovar $version" ]] || fail "$option printed '$(cat "$work/out")'"
  [[ ! -s $work/err ]] || fail "$option wrote on stderr (opened something?): $(cat "$work/err")"
done

for option in --help -h; do
  status=$(run "$option")
  ((status == 0)) || fail "$option: status $status; stderr: $(cat "$work/err")"
  head -n 1 "$work/out" | grep -qx 'usage: zennovar \[--help | --version\]' ||
    fail "$option: no usage line: $(head -n 1 "$work/out")"
  grep -q 'ZENNOVAR_SOUND_DIR' "$work/out" || fail "$option says nothing of ZENNOVAR_SOUND_DIR"
  [[ ! -s $work/err ]] || fail "$option wrote on stderr (opened something?): $(cat "$work/err")"
done
cp "$work/out" "$work/help"

# argument(s) | what the refusal names
refusals=(
  "--fullscreen|--fullscreen"
  "-v|-v"
  "zennovar.dat|zennovar.dat"
  "--help --version|--version"
  "--version 2|2"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r args named <<<"$refusal"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  status=$(run $args)
  ((status == 2)) || fail "'$args': status $status, not 2"
  [[ ! -s $work/out ]] || fail "'$args' wrote on stdout: $(cat "$work/out")"
  grep -qF "unknown argument '$named'" "$work/err" || fail "'$args': $(cat "$work/err")"
  grep -qx 'usage: zennovar \[--help | --version\]' "$work/err" || fail "'$args': no usage"
done

# An answer nobody can read is not a success.
if [[ -w /dev/full ]]; then
  status=0
  (cd "$work" && env -u DISPLAY "$ZEN_BIN" --help >/dev/full 2>"$work/err") || status=$?
  ((status == 1)) || fail "--help into a full device: status $status"
  grep -q 'cannot write' "$work/err" || fail "--help into a full device said: $(cat "$work/err")"
fi

# Without an option and without a display the game refuses to start, with status 1.
status=$(run)
((status == 1)) || fail "no display: status $status"
grep -q 'no display' "$work/err" || fail "no display: $(cat "$work/err")"

# The manual page says what --help says: the same options and every status, the launcher's 2.
man="$ZEN_SOURCE_DIR/packaging/zennovar.6"
for option in -h --help -V --version; do
  grep -q -- "${option//-/\\\\-}" "$man" || fail "the manual page does not list $option"
  grep -q -- "$option" "$work/help" || fail "--help does not list $option"
done
exit_section=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$man")
for status in 0 1 2; do
  grep -qE "^(\.B |\.TP|)$status\b|^$status " <<<"$exit_section" ||
    fail "the manual page's EXIT STATUS does not list $status"
done
# Its Russian texts survive a device without Cyrillic fonts, transliterated, without a warning.
if command -v preconv >/dev/null && command -v groff >/dev/null; then
  preconv "$man" | groff -man -Tps -ww >"$work/man.ps" 2>"$work/groff"
  [[ ! -s $work/groff ]] || fail "groff on PostScript: $(head -n 5 "$work/groff")"
  grep -q 'najden fajl' "$work/man.ps" || fail "the missing file's message is lost on PostScript"
  preconv "$man" | groff -man -Tutf8 -ww 2>"$work/groff" | grep 'Не найден файл' >/dev/null ||
    fail "the missing file's message is not Russian on a terminal: $(head -n 5 "$work/groff")"
else
  fail "no groff (groff-base, see deps/packages-test.txt)"
fi
echo "PASS"
