#!/usr/bin/env bash
# Tier: window
# The real program under an address space limited to 1 GB and to 300 MB (ulimit -v): it must
# show the intro, say in one line that the limit makes it draw with the software renderer, start
# no more threads than its sound needs, and end at Esc with status 0: not die of SIGSEGV inside
# the GL driver, whose reservations are sized by the machine, not by the limit. The cases are
# those of process-resources.test.sh.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/process-cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/process-cases.sh"

# A build with AddressSanitizer reserves terabytes for its shadow and cannot start under any
# such limit: the Debian package's build, without sanitizers, runs these cases.
if ! (ulimit -v 1048576 && exec "$ZEN_BIN" --version) >/dev/null 2>"$work/limited"; then
  echo "SKIP: under an address-space limit this build of the game does not start" \
    "($(head -n 1 "$work/limited"))"
  exit 77
fi
run_case limited-1g 1048576 '' '' \
  "^zennovar: the address space is limited to 1024 MB: $software"
run_case limited-300m 307200 '' '' \
  "^zennovar: the address space is limited to 300 MB: $software"
echo "2 passed, 0 failed"
