# shellcheck shell=bash
# The start that the browser tests share: node, npm and Chromium (ZEN_CHROMIUM or on PATH) must be
# there, or the test says which is missing and is skipped (status 77); then the JavaScript parts
# packaging/web pins (puppeteer-core among them) are put in the build's own folder
# (packaging/web/node-modules.sh, once for each lock file) and named in ZEN_WEB_NODE.
# Source it, then run the test's node script.
#
#   web_test_begin     all of the above
web_test_begin() {
  : "${ZEN_SOURCE_DIR:?the source tree}" "${ZEN_BUILD_DIR:?the build}"
  local tool
  for tool in node npm; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool (deps/packages-web.txt)"; exit 77; }
  done
  if [[ -z ${ZEN_CHROMIUM:-} ]] && ! command -v chromium >/dev/null; then
    echo "SKIP: no chromium (deps/packages-web.txt)"
    exit 77
  fi
  "$ZEN_SOURCE_DIR/packaging/web/node-modules.sh" "$ZEN_BUILD_DIR/web-node"
  export ZEN_WEB_NODE="$ZEN_BUILD_DIR/web-node"
}
