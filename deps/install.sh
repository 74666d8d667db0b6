#!/usr/bin/env bash
# Installs the Debian packages listed in the named lists (run, test, assets...) that are not
# installed yet. Quick when everything is there: it only asks dpkg.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wanted=()
for list in "$@"; do
  file="$here/packages-$list.txt"
  # A list that is not there is a mistake in the caller, not something to skip quietly.
  if [ ! -f "$file" ]; then
    echo "deps/install.sh: no package list '$list' ($file)" >&2
    exit 2
  fi
  while read -r name _; do
    case "$name" in ''|'#'*) continue ;; esac
    wanted+=("$name")
  done < "$file"
done
missing=()
for name in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$name")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
