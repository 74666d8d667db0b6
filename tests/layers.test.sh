#!/usr/bin/env bash
# The layers as the includes draw them: each folder of src/ includes only its own headers and
# those of the layers below it, so that no backend reaches into the game or into the other
# backend, the framework knows nothing of the game, and nothing under the backends and the tools
# includes SDL, its libraries or FluidSynth.
set -euo pipefail
src="${ZEN_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}/src"

# folder: the folders whose headers it may include, besides its own.
declare -A allowed=(
  [io]=""
  [ui]=""
  [shell]="ui stars play sound"
  [stars]="ui shell"
  [play]="ui shell sound"
  [sound]="ui"
  [backends/headless]="ui"
  [backends/sdl]="ui io"
  [tools]="ui backends/sdl"
)
# Folders whose code may include the platform's C libraries.
sdl_allowed="backends/sdl tools sim"

folder_of() {  # the layer folder of a path under src/, or "" for the programs
  case "$1" in
    backends/*/*) echo "${1%/*}" ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

failures=0
checked=0
while IFS= read -r -d '' file; do
  relative="${file#"$src"/}"
  folder="$(folder_of "$relative")"
  case "$folder" in ''|sim) continue ;; esac
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "FAIL: $relative: folder $folder has no place among the layers"
    failures=$((failures + 1))
    continue
  fi
  checked=$((checked + 1))
  while IFS= read -r include; do
    target="$(folder_of "$include")"
    ok=0
    for permitted in "$folder" ${allowed[$folder]}; do
      [ "$target" = "$permitted" ] && ok=1
    done
    if [ "$ok" -eq 0 ]; then
      echo "FAIL: $relative includes \"$include\": $folder may not see $target"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  if ! [[ " $sdl_allowed " == *" $folder "* ]] &&
     grep -qE '^#include <(SDL|fluidsynth|fontconfig)' "$file"; then
    echo "FAIL: $relative includes a platform library, which only the SDL backend may"
    failures=$((failures + 1))
  fi
done < <(find "$src" -name '*.h' -print0 -o -name '*.cpp' -print0)

[ "$checked" -gt 50 ] || { echo "FAIL: only $checked files found under $src"; exit 1; }
echo "$checked files checked, $failures arrows against the layers"
[ "$failures" -eq 0 ]
