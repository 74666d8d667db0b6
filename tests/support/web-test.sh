# shellcheck shell=bash
# The start that the browser tests share: node, Chromium (ZEN_CHROMIUM or on PATH) and the
# JavaScript parts packaging/web pins (packaging/web/modules.sh, which ./test.sh runs, installs
# them) must all be there, or the test says which is missing and is skipped (status 77).
# Source it, then run the test's node script.
#
#   web_test_begin     all of the above checked
web_test_begin() {
  : "${ZEN_SOURCE_DIR:?the source tree}"
  command -v node >/dev/null || { echo "SKIP: no node"; exit 77; }
  if [[ -z ${ZEN_CHROMIUM:-} ]] && ! command -v chromium >/dev/null; then
    echo "SKIP: no chromium (deps/packages-web.txt)"
    exit 77
  fi
  [[ -d $ZEN_SOURCE_DIR/packaging/web/node_modules/puppeteer-core ]] ||
    { echo "SKIP: puppeteer-core is not installed (packaging/web/modules.sh)"; exit 77; }
}
