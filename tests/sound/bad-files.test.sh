#!/usr/bin/env bash
# Tier: window
# The real program, built with the sanitizers, against sound files that are not what they should
# be and machines that lack a piece: each of the three sound files in turn replaced by random
# bytes, an empty file, the first 60 % of itself, a file of the other kind, 100 MB, a directory,
# an unreadable file, a link to nowhere, a named pipe, a 25-byte wave whose one chunk of odd size
# ends the file without its pad byte, waves of a 1 Hz rate, of 9 channels and of a block size that
# disagrees with their format, crafted MIDI files with absurd tempo and length values, and MIDI
# files of the shapes FluidSynth refuses to read; then no audio device, no soundfont and no font.
# In every case the game must start, show an "Error" box exactly when a file is not an ordinary
# file (the music's at start-up, an effect's once play brings its first hit or catch), reach play,
# play on for a few seconds with the ship parked where the first barrel and the first comet meet
# it, and end at Esc with status 0, saying on stderr why a file it found was refused (once, not at
# every audio block), without a sanitizer report and without hanging. Each case runs on its own
# Xvfb display, several at once. What the game showed and when is read from its own report on
# stderr (ZEN_REPORT_MESSAGES=1: the window loaded, each box shown and dismissed), never from
# the pixels of a screenshot.
#
# Prints one line per case: its name, what the game said on stderr, its exit status and time.
# ZEN_BAD_FILES_JOBS: how many cases at once (8). ZEN_BAD_FILES_ONLY: an extended regular
# expression; only the cases whose names match run.
set -uo pipefail

for tool in Xvfb xdotool awk mkfifo truncate; do
  command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (see deps/packages-test.txt)"; exit 77; }
done
: "${ZEN_BIN:?the game}"
: "${ZEN_SOURCE_DIR:?the repository}"
data=$ZEN_SOURCE_DIR/data
for file in zennovar.dat zennova1.dat zennova2.dat; do
  [[ -f $data/$file ]] || { echo "missing $data/$file"; exit 1; }
done
jobs_at_once=${ZEN_BAD_FILES_JOBS:-8}
only=${ZEN_BAD_FILES_ONLY:-.}

# shellcheck source-path=SCRIPTDIR source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

work=$(mktemp -d)
# The unreadable cases run as an unprivileged user, who must reach the cases' directories.
chmod 755 "$work"
# Each case runs as a job of this shell and starts its Xvfb and its game as children of its own.
# Cleaning up, every process ends only its own live children, which it has not waited for yet,
# so their ids cannot have passed to another process: this shell asks its running cases to end,
# and each case then ends its game and its Xvfb.
cleanup() {
  local case_pid
  for case_pid in $(jobs -rp); do kill -TERM "$case_pid" 2>/dev/null || true; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# ---------------------------------------------------------------------------------------------
# Fixtures, made afresh from the real files at every run.

fixtures=$work/fixtures
mkdir -p "$fixtures"

hex() { local byte; for byte in "$@"; do printf '%b' "\\x$byte"; done; }
# shellcheck disable=SC2046  # the hex pairs are split into words on purpose
be32() { hex $(printf '%02x ' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255))); }

# midi OUT DIVISION "EVENTS" [CLAIMED]: a one-track MIDI file of those events (hex pairs), its
# track length field the true one unless CLAIMED is given.
midi() {
  local out=$1 division=$2 events=$3 claimed=${4:-}
  # shellcheck disable=SC2086  # the hex pairs are split into words on purpose
  hex $events >"$out.track"
  local bytes
  bytes=$(stat -c %s "$out.track")
  {
    printf 'MThd'; be32 6
    hex 00 00 00 01 "$(printf '%02x' $((division >> 8)))" "$(printf '%02x' $((division & 255)))"
    printf 'MTrk'; be32 "${claimed:-$bytes}"
    cat "$out.track"
  } >"$out"
  rm -f "$out.track"
}

# Tempo 1 us a quarter, a note held for 0x0FFFFFFF ticks, then tempo 0xFFFFFF and a last note:
# at 32767 ticks a quarter it is over in about 73 ms, so the music ends and starts again on end.
midi "$fixtures/midi-fast" 32767 \
  "00 ff 51 03 00 00 01  00 90 3c 64  ff ff ff 7f 80 3c 40  00 ff 51 03 ff ff ff
   00 90 40 64  7f 80 40 40  00 ff 2f 00"
# Tempo 0xFFFFFF at one tick a quarter with a delta of 0x0FFFFFFF: some hundred thousand years.
midi "$fixtures/midi-slow" 1 \
  "00 ff 51 03 ff ff ff  00 90 3c 64  ff ff ff 7f 80 3c 40  00 ff 2f 00"
# A track whose length field claims nearly 4 GB.
midi "$fixtures/midi-lies" 96 \
  "00 ff 51 03 00 00 01  00 90 3c 64  60 80 3c 40  00 ff 2f 00" $((0xfffffff0))

# What FluidSynth refuses to read, though a MIDI file: a time code division (25 frames of 40
# ticks), a tempo of four bytes, an escaped event, and a header of seven bytes.
midi "$fixtures/midi-time-code" $((0xe728)) "00 90 3c 64  60 80 3c 40  00 ff 2f 00"
midi "$fixtures/midi-tempo-4" 96 "00 ff 51 04 07 a1 20 00  00 90 3c 64  60 80 3c 40  00 ff 2f 00"
midi "$fixtures/midi-escape" 96 "00 f7 01 90  00 90 3c 64  60 80 3c 40  00 ff 2f 00"
midi "$fixtures/midi-note" 96 "00 90 3c 64  60 80 3c 40  00 ff 2f 00"
{ head -c 7 "$fixtures/midi-note"; hex 07; tail -c +9 "$fixtures/midi-note" | head -c 6; hex 00
  tail -c +15 "$fixtures/midi-note"; } >"$fixtures/midi-header-7"

# wave OUT FORMAT CHANNELS RATE BYTE_RATE BLOCK_ALIGN BITS DATA_BYTES: a wave of that format
# chunk, its samples silence.
le() { local value=$1 bytes=$2 i; for ((i = 0; i < bytes; i++)); do hex "$(printf '%02x' $((value >> (8 * i) & 255)))"; done; }
wave() {
  local out=$1 data_bytes=$8
  {
    printf 'RIFF'; le $((36 + data_bytes)) 4; printf 'WAVEfmt '; le 16 4
    le "$2" 2; le "$3" 2; le "$4" 4; le "$5" 4; le "$6" 2; le "$7" 2
    printf 'data'; le "$data_bytes" 4
    head -c "$data_bytes" /dev/zero
  } >"$out"
}
# 100,000 bytes of 8-bit mono at 1 Hz: SDL_mixer would make over 17 GB of them at 44.1 kHz.
wave "$fixtures/wave-1hz" 1 1 1 1 1 8 100000
wave "$fixtures/wave-9-channels" 1 9 44100 793800 18 16 18000
# 16-bit stereo whose blocks are said to be 2 bytes.
wave "$fixtures/wave-bad-block" 1 2 44100 176400 2 16 20000

# spoil KIND ROLE DEST: DEST (the sound file of ROLE: music, hit or pickup) spoilt as KIND.
spoil() {
  local kind=$1 role=$2 dest=$3 real other
  case $role in
    music) real=$data/zennovar.dat other=$data/zennova1.dat ;;
    hit) real=$data/zennova1.dat other=$data/zennovar.dat ;;
    pickup) real=$data/zennova2.dat other=$data/zennovar.dat ;;
  esac
  rm -f "$dest"
  case $kind in
    random) head -c 40000 /dev/urandom >"$dest" ;;
    empty) : >"$dest" ;;
    truncated) head -c $(($(stat -c %s "$real") * 60 / 100)) "$real" >"$dest" ;;
    other-kind) cp "$other" "$dest" ;;
    huge) cp "$real" "$dest" && truncate -s 100M "$dest" ;;  # its real head, then a hole
    directory) mkdir "$dest" ;;
    unreadable) cp "$real" "$dest" && chmod 000 "$dest" ;;
    dangling-link) ln -s "$work/nowhere/$(basename "$dest")" "$dest" ;;
    fifo) mkfifo "$dest" ;;
    midi-* | wave-*) cp "$fixtures/$kind" "$dest" ;;
    # 25 bytes: RIFF, WAVE, then one LIST chunk of odd size 5 that ends exactly at the end of
    # the file, without the pad byte that would follow it.
    odd-list) hex 52 49 46 46 11 00 00 00 57 41 56 45 4c 49 53 54 05 00 00 00 49 4e 46 4f 78 >"$dest" ;;
  esac
}

# A fontconfig configuration without a single font directory.
mkdir -p "$fixtures/fc-cache"
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
  "$fixtures/fc-cache" >"$fixtures/no-fonts.conf"
# An ALSA configuration that defines no device, and a runtime directory with no sound server.
: >"$fixtures/no-alsa.conf"
mkdir -p "$fixtures/empty-runtime"

# As root, a file without read permission is still read: those cases run as nobody. Nobody
# may not reach the game where it was built (a checkout under a private folder, as mktemp -d
# makes them): then a copy in the work folder runs, and where nobody cannot reach even that,
# the cases are skipped with the reason.
unprivileged=()
unprivileged_bin=$ZEN_BIN
unprivileged_skip=""
if ((EUID == 0)); then
  if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
    unprivileged=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
    if ! "${unprivileged[@]}" test -x "$unprivileged_bin"; then
      mkdir -p "$work/bin"
      chmod 755 "$work/bin"
      unprivileged_bin=$work/bin/$(basename "$ZEN_BIN")
      cp "$ZEN_BIN" "$unprivileged_bin"
      chmod 755 "$unprivileged_bin"
      "${unprivileged[@]}" test -x "$unprivileged_bin" ||
        unprivileged_skip="nobody can reach neither $ZEN_BIN nor its copy in $work"
    fi
  else
    unprivileged_skip="running as root and no way to drop privileges: an unreadable file cannot be made"
  fi
fi

# ---------------------------------------------------------------------------------------------
# The cases: name|role|kind|environment|what stderr must say (fixed strings, ";" between them).

declare -A music_refused=(
  [random]="not a Standard MIDI File" [empty]="empty file" [truncated]="a truncated track"
  [other-kind]="not a Standard MIDI File" [huge]="too large" [unreadable]="Permission denied"
  [midi-lies]="a truncated track" [midi-slow]="longer than six hours"
  [odd-list]="not a Standard MIDI File" [wave-1hz]="not a Standard MIDI File"
  [midi-time-code]="a time code division, which the synthesizer does not play"
  [midi-tempo-4]="a meta event of the wrong length for its kind"
  [midi-escape]="an escaped event, which the synthesizer does not play"
  [midi-header-7]="a MIDI header of a strange length")
declare -A wave_refused=(
  [random]="not a RIFF WAVE file" [empty]="empty file" [truncated]="a truncated wave"
  [other-kind]="not a RIFF WAVE file" [huge]="too large" [unreadable]="Permission denied"
  [midi-lies]="not a RIFF WAVE file" [odd-list]="a wave without its format or samples"
  [wave-1hz]="a sample rate outside 8000 to 192000 Hz"
  [wave-9-channels]="a channel count outside 1 to 8"
  [wave-bad-block]="a block size that disagrees with the format")
music_gone="the music did not start; playing on without it"

cases=("baseline|-|-||")
for kind in random empty truncated other-kind huge directory unreadable dangling-link fifo \
  midi-lies midi-slow midi-fast midi-time-code midi-tempo-4 midi-escape midi-header-7 odd-list \
  wave-1hz; do
  says=""
  [[ -n ${music_refused[$kind]:-} ]] &&
    says="cannot play zennovar.dat as music: ${music_refused[$kind]};$music_gone"
  cases+=("music-$kind|music|$kind||$says")
done
for role in hit pickup; do
  [[ $role == hit ]] && file=zennova1.dat || file=zennova2.dat
  for kind in random empty truncated other-kind huge directory unreadable dangling-link fifo \
    midi-lies odd-list wave-1hz wave-9-channels wave-bad-block; do
    says=""
    [[ -n ${wave_refused[$kind]:-} ]] && says="cannot play $file as a wave: ${wave_refused[$kind]}"
    cases+=("$role-$kind|$role|$kind||$says")
  done
done
cases+=(
  "audio-alsa-no-device|-|-|SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=$fixtures/no-alsa.conf|no sound device (ALSA"
  "audio-no-driver-named|-|-|ALSA_CONFIG_PATH=$fixtures/no-alsa.conf PULSE_SERVER=unix:$work/nowhere XDG_RUNTIME_DIR=$fixtures/empty-runtime|no sound device"
  "audio-unknown-driver|-|-|SDL_AUDIODRIVER=nosuchdriver|no sound device"
  "no-soundfont|-|-|SDL_SOUNDFONTS=$work/nowhere/none.sf2 SDL_FORCE_SOUNDFONTS=1|no soundfont found;$music_gone"
  "no-font|-|-|FONTCONFIG_FILE=$fixtures/no-fonts.conf|no font with Cyrillic"
)

# ---------------------------------------------------------------------------------------------
# One case.

# What the game did, from its own report on stderr (ZEN_REPORT_MESSAGES=1): the lines that say a
# box was shown or dismissed, or that the window was loaded, numbered from the start.
#   reported DIR                the report so far, "N: line" each
#   reported_after DIR N ERE    the number of the first report line after line N that matches
#                               ERE, or nothing
reported() {
  grep -nE '^zennovar: (message [0-9]+ (shown|dismissed)|window loaded)' "$1/stderr" 2>/dev/null |
    sed 's/^\([0-9]*\):zennovar: /\1: /'
}
reported_after() {
  reported "$1" | awk -F': ' -v after="$2" -v pattern="$3" \
    '$1 > after { line = substr($0, index($0, ": ") + 2); if (line ~ pattern) { print $1; exit } }'
}

run_case() {
  local name=$1 role=$2 kind=$3 case_env=$4 says=$5
  local game=""
  # Asked to end: the game (if it still runs unwaited) and the Xvfb go with the case.
  trap '[[ -n $game ]] && kill -9 "$game" 2>/dev/null; xvfb_cleanup; exit 143' TERM
  local dir=$work/cases/$name
  mkdir -p "$dir/cwd"
  chmod 755 "$dir" "$dir/cwd"
  cp "$data"/zennovar.dat "$data"/zennova1.dat "$data"/zennova2.dat "$dir/cwd/"
  local file=""
  case $role in
    music) file=zennovar.dat ;;
    hit) file=zennova1.dat ;;
    pickup) file=zennova2.dat ;;
  esac
  [[ -n $file ]] && spoil "$kind" "$role" "$dir/cwd/$file"
  local missing=0
  [[ $kind == directory || $kind == dangling-link || $kind == fifo ]] && missing=1

  local result=$dir/result started status=none problems=()
  started=$(now_ms)
  note() { problems+=("$*"); }
  finish() {
    local said seconds
    said=$(grep -E '^zennovar:|AddressSanitizer|LeakSanitizer|runtime error:' "$dir/stderr" 2>/dev/null |
      grep -vE '^zennovar: (message [0-9]+ (shown: |dismissed$)|window loaded$)' |
      sed 's/^zennovar: //' | awk '!seen[$0]++' | paste -sd '|' - | sed 's/|/ | /g')
    seconds=$(awk -v ms=$(($(now_ms) - started)) 'BEGIN { printf "%.1f", ms / 1000 }')
    local verdict=PASS
    ((${#problems[@]} == 0)) || verdict=FAIL
    [[ $status == skipped ]] && verdict=SKIP
    printf '%s %-26s exit %-4s %5ss  said: %s\n' "$verdict" "$name" "$status" "$seconds" \
      "${said:-nothing}" >"$result"
    local problem
    for problem in "${problems[@]}"; do printf '     - %s\n' "$problem" >>"$result"; done
    xvfb_cleanup
  }

  local -a as_user=()
  local bin=$ZEN_BIN
  if [[ $kind == unreadable ]] && ((EUID == 0)); then
    if [[ -n $unprivileged_skip ]]; then
      status=skipped
      note "$unprivileged_skip"
      finish
      return
    fi
    as_user=("${unprivileged[@]}")
    bin=$unprivileged_bin
    # Its home and working directory are its own; the spoilt file stays root's.
    chown nobody "$dir" "$dir/cwd"
  fi

  # A display of its own, numbered by Xvfb itself so that parallel cases never collide.
  xvfb_start "$dir"
  local -a game_env=(DISPLAY="$display" HOME="$dir" SDL_RENDER_DRIVER=software
    SDL_FRAMEBUFFER_ACCELERATION=0 ZEN_REPORT_MESSAGES=1)
  [[ $case_env == *SDL_AUDIODRIVER=* || $name == audio-no-driver-named ]] ||
    game_env+=(SDL_AUDIODRIVER=dummy)
  # shellcheck disable=SC2206
  game_env+=($case_env)
  (cd "$dir/cwd" && exec "${as_user[@]}" env -u SDL_AUDIODRIVER -u SDL_SOUNDFONTS \
    -u FONTCONFIG_FILE -u SDL_VIDEODRIVER "${game_env[@]}" "$bin") \
    >"$dir/stdout" 2>"$dir/stderr" &
  game=$!
  alive() { kill -0 "$game" 2>/dev/null; }
  # Sends KEY to the game until the report shows a line after line N that matches ERE, or SECONDS
  # have passed; the key is sent again and again because the first may come before the window
  # takes input. Gives the matching line's number in $seen.
  press_until() {
    local key=$1 after=$2 pattern=$3 seconds=$4
    local until_ms=$(($(now_ms) + seconds * 1000))
    seen=""
    while alive && (($(now_ms) < until_ms)); do
      seen=$(reported_after "$dir" "$after" "$pattern")
      [[ -n $seen ]] && return 0
      xdotool key "$key" 2>/dev/null
      sleep 0.3
    done
    seen=$(reported_after "$dir" "$after" "$pattern")
    [[ -n $seen ]]
  }
  # Waits up to SECONDS for a report line after line N that matches ERE; its number in $seen.
  wait_report() {
    local after=$1 pattern=$2 seconds=$3
    local until_ms=$(($(now_ms) + seconds * 1000))
    seen=""
    while :; do
      seen=$(reported_after "$dir" "$after" "$pattern")
      [[ -n $seen ]] && return 0
      alive && (($(now_ms) < until_ms)) || return 1
      sleep 0.1
    done
  }
  local seen="" error_in="^message [0-9]+ shown: Error: Не найден файл ${file//./\\.},"
  local question='^message [0-9]+ shown: Zennovar: Нажмите ОК как будете готовы\.$'

  local window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name "Zennovar" 2>/dev/null | head -n 1)
    [[ -n $window ]] && break
    alive || break
    sleep 0.1
  done
  # Park the ship under the first fall of the fuel barrel and of the comet (the pointer's x
  # 777 px puts the ship's left at 10507.5 twips): a catch about 0.45 s into play, a hit about
  # 1.05 s in, whatever the random generator does. At once: the question, which a starved game
  # may open before the later checks are done, holds the pointer.
  [[ -n $window ]] && xdotool mousemove 777 700
  if [[ -z $window ]]; then
    note "no visible window within 60 s"
  else
    # Before the window is loaded only a missing music file puts a box up, while Load starts
    # the music; Enter dismisses it and Load goes on.
    local loaded_at=""
    if ((missing)) && [[ $role == music ]]; then
      if ! wait_report 0 "^message 1 shown: Error: Не найден файл zennovar\\.dat" 60; then
        note "no \"Error\" box at start-up for a music file that is not there"
      elif ! press_until Return "$seen" '^message 1 dismissed$' 30; then
        note "the music's \"Error\" box stays after Enter"
      fi
    fi
    if wait_report 0 '^window loaded$' 60; then
      loaded_at=$seen
      local first_box
      first_box=$(reported_after "$dir" 0 '^message [0-9]+ shown')
      if [[ -n $first_box ]] && ((first_box < loaded_at)) && { ((!missing)) || [[ $role != music ]]; }; then
        note "a box at start-up although the music file is there: $(reported "$dir" | head -n 1)"
      fi
    else
      note "the window was not loaded within 60 s"
    fi
    # Again after a box at start-up, which held the pointer: a move to where it already is
    # would be no move at all.
    xdotool mousemove 776 700 mousemove 777 700
    if [[ -z $loaded_at ]]; then
      :
    elif ! wait_report "$loaded_at" "$question" 60; then
      note "the intro did not ask to press OK within 60 s"
    elif ! press_until Return "$seen" '^message 1 dismissed$' 30; then
      note "the question stays after Enter"
    else
      local play_from=$seen play_started
      play_started=$(now_ms)
      # Play for 3.5 s at least; where an effect file is missing, until its box has come (the
      # first hit or catch, about a second in on an idle machine) or 30 s have passed.
      local expect_box=0 error_box=""
      ((missing)) && [[ $role == hit || $role == pickup ]] && expect_box=1
      while alive; do
        error_box=$(reported_after "$dir" "$play_from" "$error_in")
        local played_ms=$(($(now_ms) - play_started))
        if ((played_ms >= 3500)); then
          if ((!expect_box || played_ms >= 30000)) || [[ -n $error_box ]]; then break; fi
        fi
        sleep 0.1
      done
      error_box=$(reported_after "$dir" "$play_from" "$error_in")
      alive || note "the game ended by itself in play"
      local any_error
      any_error=$(reported_after "$dir" "$play_from" '^message [0-9]+ shown: Error:')
      if ((expect_box)); then
        [[ -n $error_box ]] || note "no \"Error\" box in play although $file is not there"
      elif [[ -n $any_error ]]; then
        note "an \"Error\" box in play although no effect file is missing: $(reported "$dir" | grep "^$any_error: ")"
      fi
    fi
  fi

  # Esc until the program ends: the first ones dismiss whatever boxes are open.
  for _ in $(seq 1 80); do
    alive || break
    xdotool key Escape 2>/dev/null
    sleep 0.15
  done
  for _ in $(seq 1 300); do
    alive || break
    sleep 0.1
  done
  if alive; then
    note "still running 40 s after the first Esc: killed"
    kill -9 "$game" 2>/dev/null
  fi
  status=0
  wait "$game" 2>/dev/null || status=$?
  game=""
  ((status == 0)) || note "exit status $status"

  grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/stderr" &&
    note "sanitizer report: $(grep -m 1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/stderr")"
  local expected
  IFS=';' read -ra expected <<<"$says"
  for say in "${expected[@]}"; do
    grep -qF -- "$say" "$dir/stderr" || note "stderr lacks \"$say\""
  done
  # A file that is there and good, and a missing one, are never called unplayable.
  local heard
  heard=$(grep -E 'cannot play' "$dir/stderr" | grep -vF -- "${expected[0]:-none}" | head -n 1)
  [[ -z $heard ]] || note "unexpected: $heard"
  if [[ $says != *"$music_gone"* ]] && grep -qF "$music_gone" "$dir/stderr"; then
    note "the music did not start although it should"
  fi
  grep -q 'not even the silent audio driver' "$dir/stderr" && note "no fallback to the dummy driver"
  # A file the synthesizer refuses is tried once per start of the music, not at every block.
  local complaints
  complaints=$(grep -c '^fluidsynth: error' "$dir/stderr")
  ((complaints <= 1)) || note "FluidSynth complained $complaints times"
  finish
}

# ---------------------------------------------------------------------------------------------

ran=()
for spec in "${cases[@]}"; do
  IFS='|' read -r name role kind case_env says <<<"$spec"
  [[ $name =~ $only ]] || continue
  ran+=("$name")
  while (($(jobs -rp | wc -l) >= jobs_at_once)); do wait -n; done
  run_case "$name" "$role" "$kind" "$case_env" "$says" &
done
wait

failed=0
for name in "${ran[@]}"; do
  result=$work/cases/$name/result
  if [[ -f $result ]]; then
    cat "$result"
    grep -q '^FAIL' "$result" && failed=$((failed + 1))
  else
    echo "FAIL $name: the case left no result"
    failed=$((failed + 1))
  fi
done
echo "${#ran[@]} cases, $failed failed"
if ((failed > 0)); then
  # What the failed cases left (stderr, the Xvfb log) is kept for a look.
  keep=${ZEN_BUILD_DIR:-/tmp}/bad-files-failures
  rm -rf "$keep" && mkdir -p "$keep"
  for name in "${ran[@]}"; do
    grep -q '^FAIL' "$work/cases/$name/result" 2>/dev/null || continue
    mkdir -p "$keep/$name" && cp "$work/cases/$name"/{stderr,xvfb.log} "$keep/$name/" 2>/dev/null
  done
  echo "stderr of the failed cases: $keep"
  exit 1
fi
