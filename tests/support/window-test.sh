# shellcheck shell=bash
# shellcheck source-path=tests/support  # xvfb.sh and desktop.sh, from the repository's top
# The start that the tests of the game's window on the desktop share: the helpers of xvfb.sh and
# desktop.sh sourced, the tools they use and the test's own required, the game and the source
# tree named, a scratch work directory with the game's sound files in it, and an EXIT trap that
# ends the window manager (if one was started), then the Xvfb, and removes the work directory.
# Source it, then:
#
#   window_test_begin [TOOL...]   all of the above; the work directory is $work

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

work=""

_window_test_end() {
  wm_stop
  xvfb_cleanup
  [[ -n $work ]] && rm -rf "$work"
}

# shellcheck disable=SC2120  # the tools are optional; most tests name none
window_test_begin() {
  local tool
  xvfb_require_tools
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (see deps/packages-test.txt)"; exit 77; }
  done
  : "${ZEN_BIN:?the game}"
  : "${ZEN_SOURCE_DIR:?the source tree, for the sound files}"
  work=$(mktemp -d)
  trap _window_test_end EXIT
  cp "$ZEN_SOURCE_DIR"/data/*.dat "$work"/
}
