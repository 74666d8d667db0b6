#!/usr/bin/env bash
# Tier: window
# The real program where the machine gives it less than a desktop does: an X server without
# GLX, a GL driver that cannot be loaded, and, in every case, the threads it starts. Each case
# must show the intro, say on stderr in one line that it draws with the software renderer where
# OpenGL cannot be made (and say nothing else of its own but its reports), start no more threads
# than its sound needs (the sound device's and the soundfont's loading one: no pool of a thread
# per core while the soundfont loads), and end at Esc with status 0, not in an X error. The
# threads are counted as they are made (strace), since the soundfont's load and any pool it
# starts may be over before a look at /proc finds them. The address-space limits are
# address-space-limit.test.sh.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/process-cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/process-cases.sh"

# The software renderer named, as the other window tests have it: no GL driver's threads.
named='SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0'
# The other cases name none: the renderer is the game's choice, as a player gets it.
run_case software-named unlimited '' "$named" ''
run_case no-glx unlimited '-extension GLX' '' \
  "^zennovar: no accelerated renderer \(.+\): $software"
run_case no-gl-driver unlimited '' "LIBGL_DRIVERS_PATH=$work/no-drivers" \
  "^zennovar: no accelerated renderer \(.+\): $software"
echo "3 passed, 0 failed"
