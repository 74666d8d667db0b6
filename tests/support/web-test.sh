# shellcheck shell=bash
# The start that the browser tests share: node, npm and Chromium (ZEN_CHROMIUM or on PATH) must be
# there, or the test says which is missing and is skipped (status 77); then the JavaScript parts
# packaging/web pins (puppeteer-core among them) are put in the build's own folder
# (packaging/web/node-modules.sh, once for each lock file) and named in ZEN_WEB_NODE.
# Source it, then run the test's node script.
#
#   web_test_begin     all of the above
#   web_site_begin     then the built site (ZEN_WEB_SITE, else build-web/site in the test build)
#                      and where its screenshots go (ZEN_WEB_SHOTS, else build-web/page-test)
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

web_site_begin() {
  web_test_begin
  export ZEN_WEB_SITE=${ZEN_WEB_SITE:-$ZEN_BUILD_DIR/build-web/site}
  export ZEN_WEB_SHOTS=${ZEN_WEB_SHOTS:-$ZEN_BUILD_DIR/build-web/page-test}
  if [[ ! -f $ZEN_WEB_SITE/index.html ]]; then
    # A tree without the browser build has no site to test; one with it must have made it.
    [[ -f $ZEN_SOURCE_DIR/build-web.sh ]] || { echo "SKIP: this tree has no browser build"; exit 77; }
    echo "FAIL: no site in $ZEN_WEB_SITE (build-web.sh)"
    exit 1
  fi
}
