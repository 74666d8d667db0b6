#!/usr/bin/env bash
# Tier: unit
# The layers as the includes draw them, top to bottom: the programs (src/main.cpp, src/sim); the
# tools; the game, whose window (shell) stands above its parts (play above sound, stars), and
# they above the rules they share (common); the two backends, the headless one and the SDL one;
# the framework (ui); the byte reader (io). The SDL backend shows its parts, top to bottom: each
# platform's own folder (x11, windows, web, with an audio/ of its own), which sees the shared
# parts but no other platform's, and which no shared part sees (they declare what it defines:
# window/Desktop.h and the platform's functions); the window and its frame (window); the
# compositor and drawing (draw) and the input (input: events, keys, gamepads) beside each other;
# the sound device (audio), on the input's events; and what they all share (base: handles,
# errors, colours, reading files). Each folder includes only its own headers and those of the folders listed
# for it here, so nothing reaches back up, no backend sees the game or the other backend, and
# the framework knows nothing of the game. Only the SDL backend and the tools include the
# platform's C libraries, and of those the sound ones only the sound device; a platform's own
# libraries (X11, fontconfig, FluidSynth, Windows', Emscripten's) only that platform's folder.
# Only the platform folders test which platform it is (_WIN32, __EMSCRIPTEN__), besides the one
# header that names the C library's capabilities. The game sees the framework's small
# interfaces, never the backend's.
#
# The real tree must pass; then each rule is broken once in a copy of it, which must fail.
set -euo pipefail
source_root="${ZEN_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

# folder: the folders whose headers it may include, besides its own. "main.cpp" is the program
# at the top of src/: main.cpp and the files beside it (its command line).
declare -A allowed=(
  [io]=""
  [ui]=""
  [common]="ui"
  [stars]="ui common"
  [sound]="ui common"
  [play]="ui common sound"
  [shell]="ui common stars play sound"
  [backends/headless]="ui"
  [backends/sdl/base]="ui io"
  [backends/sdl/input]="ui backends/sdl/base"
  [backends/sdl/draw]="ui io backends/sdl/base"
  [backends/sdl/window]="ui io backends/sdl/base backends/sdl/input backends/sdl/draw"
  [backends/sdl/audio]="ui io backends/sdl/base backends/sdl/input"
  [tools]="ui backends/sdl/base backends/sdl/draw backends/sdl/window"
  [sim]="ui io common shell backends/headless tools"
  [main.cpp]="ui common shell backends/sdl/window backends/sdl/audio"
)
sdl_parts="backends/sdl/base backends/sdl/input backends/sdl/draw backends/sdl/window backends/sdl/audio"
platforms="x11 windows web"
platform_folders=""
for platform in $platforms; do
  allowed[backends/sdl/$platform]="ui io backends/sdl/base backends/sdl/input backends/sdl/draw backends/sdl/window"
  allowed[backends/sdl/$platform/audio]="ui io backends/sdl/base backends/sdl/input backends/sdl/audio"
  platform_folders+=" backends/sdl/$platform backends/sdl/$platform/audio"
done
# The one header outside the platform folders that may test the platform: it names what the C
# library can do.
capability_header="ui/Capabilities.h"
# Folders whose code may include the platform's C libraries, and those that may include the
# sound libraries among them.
platform_allowed="$sdl_parts tools$platform_folders"
sound_allowed="backends/sdl/audio backends/sdl/x11/audio backends/sdl/windows/audio backends/sdl/web/audio"
# The game's folders, and the framework headers only a backend or a program may include.
game_folders="common stars sound play shell"
backend_only_headers="ui/Backend.h"

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"]'

# Checks the tree under $1 (a src/ folder); prints each arrow against the layers and returns
# their number (0 when none), capped at 255 by the shell.
check_tree() {
  local src="$1" failures=0 checked=0 file relative folder include resolved target ok permitted
  local own
  while IFS= read -r -d '' file; do
    relative="${file#"$src"/}"
    if [[ "$relative" == */* ]]; then folder="${relative%/*}"; else folder="main.cpp"; fi
    if [ -z "${allowed[$folder]+set}" ]; then
      echo "FAIL: $relative: $folder has no place among the layers"
      failures=$((failures + 1))
      continue
    fi
    checked=$((checked + 1))
    if ! [[ " $platform_folders " == *" $folder "* ]] && [ "$relative" != "$capability_header" ] &&
       grep -qE '_WIN32|__EMSCRIPTEN__' "$file"; then
      echo "FAIL: $relative tests the platform (_WIN32, __EMSCRIPTEN__): only the platform folders and $capability_header may"
      failures=$((failures + 1))
    fi
    while IFS= read -r include; do
      # A header of the project, by path from src/ or from the including file's folder.
      resolved=""
      if [[ "$relative" == */* ]] && [ -f "$src/$folder/$include" ]; then
        resolved="$folder/$include"
      elif [ -f "$src/$include" ]; then
        resolved="$include"
      fi
      if [[ "$resolved" == *./* ]]; then
        resolved="$(realpath -m --relative-to="$src" "$src/$resolved")"
      fi
      if [ -z "$resolved" ]; then
        case "$include" in
          X11/*|fontconfig/*|fluidsynth*|sys/eventfd.h|poll.h) own=x11 ;;
          windows.h|shellscalingapi.h) own=windows ;;
          emscripten/*) own=web ;;
          *) own="" ;;
        esac
        if [ -n "$own" ] && [ "$folder" != "backends/sdl/$own" ] &&
           [ "$folder" != "backends/sdl/$own/audio" ]; then
          echo "FAIL: $relative includes <$include>: only backends/sdl/$own may include its platform's own libraries"
          failures=$((failures + 1))
        fi
        case "$include" in
          SDL*|fluidsynth*|fontconfig/*|X11/*|emscripten/*)
            if ! [[ " $platform_allowed " == *" $folder "* ]]; then
              echo "FAIL: $relative includes <$include>: only the SDL backend and the tools may include the platform's C libraries"
              failures=$((failures + 1))
            fi
            case "$include" in
              SDL_mixer*|fluidsynth*)
                if ! [[ " $sound_allowed " == *" $folder "* ]]; then
                  echo "FAIL: $relative includes <$include>: only the SDL sound device may include the sound libraries"
                  failures=$((failures + 1))
                fi
                ;;
            esac
            ;;
        esac
        continue
      fi
      if [[ "$resolved" == */* ]]; then target="${resolved%/*}"; else target="main.cpp"; fi
      ok=0
      for permitted in "$folder" ${allowed[$folder]}; do
        [ "$target" = "$permitted" ] && ok=1
      done
      if [ "$ok" -eq 0 ]; then
        echo "FAIL: $relative includes \"$include\": $folder may not see $target"
        failures=$((failures + 1))
      elif [[ " $game_folders " == *" $folder "* ]] &&
           [[ " $backend_only_headers " == *" $resolved "* ]]; then
        echo "FAIL: $relative includes \"$include\": the game sees the framework's interfaces, never the backend's"
        failures=$((failures + 1))
      fi
    done < <(sed -nE "s/$include_pattern.*/\\1/p" "$file")
  done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
  if [ "$checked" -lt 50 ]; then
    echo "FAIL: only $checked files found under $src"
    failures=$((failures + 1))
  fi
  echo "$checked files checked, $failures arrows against the layers"
  return $((failures > 255 ? 255 : failures))
}

check_tree "$source_root/src"

# Each rule broken once, in a copy: the file, the line added to it, and what the failure says.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$source_root/src" "$scratch/pristine"
planted=(
  'stars/StarField.cpp|#include "shell/Zennovar.h"|stars may not see shell'
  'play/FallingObjects.cpp|#include "shell/Application.h"|play may not see shell'
  'play/Scoring.cpp|#include "stars/StarField.h"|play may not see stars'
  'sound/SoundChannels.cpp|#include "play/Scoring.h"|sound may not see play'
  'common/Rounding.cpp|#include "stars/StarField.h"|common may not see stars'
  'ui/Label.cpp|#include "common/Rounding.h"|ui may not see common'
  'io/ByteReader.cpp|#include "ui/Trace.h"|io may not see ui'
  'backends/headless/HeadlessBackend.cpp|#include "backends/sdl/window/SdlBackend.h"|backends/headless may not see backends/sdl/window'
  'backends/sdl/window/SdlBackend.cpp|#include "shell/Zennovar.h"|backends/sdl/window may not see shell'
  'backends/sdl/window/SdlBackend.cpp|#include "backends/sdl/audio/Sequencer.h"|backends/sdl/window may not see backends/sdl/audio'
  'backends/sdl/audio/Sequencer.cpp|#include "common/Rounding.h"|backends/sdl/audio may not see common'
  'tools/FrameShot.cpp|#include "shell/Application.h"|tools may not see shell'
  'sim/SimMain.cpp|#include "backends/sdl/window/SdlBackend.h"|sim may not see backends/sdl/window'
  'main.cpp|#include "tools/FrameShot.h"|main.cpp may not see tools'
  'GameCommandLine.cpp|#include "tools/FrameShot.h"|main.cpp may not see tools'
  'ui/Label.cpp|#include "GameCommandLine.h"|ui may not see main.cpp'
  'shell/Application.cpp|#include "ui/Backend.h"|never the backend'"'"'s'
  'play/Scoring.cpp|#include <SDL.h>|only the SDL backend and the tools'
  'ui/Label.cpp|#include <fontconfig/fontconfig.h>|only the SDL backend and the tools'
  'backends/sdl/window/SdlBackend.cpp|#include <SDL_mixer.h>|only the SDL sound device'
  'tools/FrameShot.cpp|#include <fluidsynth.h>|only the SDL sound device'
  'stars/StarField.cpp|  #  include "shell/Zennovar.h"|stars may not see shell'
  'stars/StarField.cpp|#include <shell/Zennovar.h>|stars may not see shell'
  'stars/StarField.cpp|#include "../shell/Zennovar.h"|stars may not see shell'
  'extra/Extra.cpp|#include "ui/Trace.h"|extra has no place among the layers'
  'backends/sdl/window/SdlBackend.cpp|#include "backends/sdl/x11/X11Desktop.h"|backends/sdl/window may not see backends/sdl/x11'
  'backends/sdl/audio/SdlMediaDevice.cpp|#include "backends/sdl/windows/audio/NativeMidiSynth.h"|backends/sdl/audio may not see backends/sdl/windows/audio'
  'backends/sdl/x11/X11Desktop.cpp|#include "backends/sdl/windows/WindowsDesktop.h"|backends/sdl/x11 may not see backends/sdl/windows'
  'backends/sdl/web/WebDesktop.cpp|#include "backends/sdl/audio/Sequencer.h"|backends/sdl/web may not see backends/sdl/audio'
  'backends/sdl/x11/audio/X11Music.cpp|#include "backends/sdl/x11/X11Desktop.h"|backends/sdl/x11/audio may not see backends/sdl/x11'
  'backends/sdl/draw/SdlFonts.cpp|#include <fontconfig/fontconfig.h>|only backends/sdl/x11 may include'
  'backends/sdl/windows/WindowsDesktop.cpp|#include <X11/Xlib.h>|only backends/sdl/x11 may include'
  'backends/sdl/window/SdlBackend.cpp|#include <emscripten/emscripten.h>|only backends/sdl/web may include'
  'backends/sdl/window/SdlBackend.cpp|#include <windows.h>|only backends/sdl/windows may include'
  'backends/sdl/x11/X11Desktop.cpp|#include <fluidsynth.h>|only the SDL sound device'
  'backends/sdl/input/SdlEvents.cpp|#ifdef _WIN32|tests the platform'
  'ui/Label.cpp|#if defined(__EMSCRIPTEN__)|tests the platform'
  'sim/SimShot.cpp|#if !defined(_WIN32)|tests the platform'
  'backends/sdl/base/MediaFile.cpp|#include "backends/sdl/input/SdlEvents.h"|backends/sdl/base may not see backends/sdl/input'
  'backends/sdl/input/SdlGamepads.cpp|#include "backends/sdl/draw/SdlCompositor.h"|backends/sdl/input may not see backends/sdl/draw'
  'backends/sdl/draw/SdlCompositor.cpp|#include "backends/sdl/window/SdlBackend.h"|backends/sdl/draw may not see backends/sdl/window'
  'backends/sdl/audio/Sequencer.cpp|#include "backends/sdl/draw/SdlFonts.h"|backends/sdl/audio may not see backends/sdl/draw'
  'backends/sdl/Extra.cpp|#include "ui/Trace.h"|backends/sdl has no place among the layers'
)
missed=0
for case in "${planted[@]}"; do
  IFS='|' read -r file line expected <<<"$case"
  rm -rf "$scratch/src"
  cp -r "$scratch/pristine" "$scratch/src"
  mkdir -p "$(dirname "$scratch/src/$file")"
  printf '%s\n' "$line" >>"$scratch/src/$file"
  if output="$(check_tree "$scratch/src")"; then
    echo "FAIL: $file with '$line' passed the check"
    missed=$((missed + 1))
  elif ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAIL: $file with '$line' failed without saying '$expected':"
    echo "$output"
    missed=$((missed + 1))
  fi
done
echo "${#planted[@]} planted arrows, $missed of them not caught"
[ "$missed" -eq 0 ]
