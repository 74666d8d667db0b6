#!/usr/bin/env bash
# Tier: package
# Builds the Debian package from its source package, unpacked in the build tree (dpkg-buildpackage
# writes into the tree and beside it, so never into the repository), and checks it as a packager
# would: the tests the build runs on what it packages all pass, lintian at its strictest says
# nothing, the desktop entry and the AppStream metainfo validate, the program is hardened and
# stripped with its symbols in the dbgsym package, the package holds exactly the files of a
# game's layout and names what the game needs at run time. Then the package is unpacked into a
# scratch root, and its launcher, started from an unrelated folder in a real window under Xvfb,
# plays the music: real samples come out of SDL's disk audio driver.
#
# Exits 77 (skipped) when the packaging tools are not installed (deps/packages-test.txt).
set -euo pipefail
: "${ZEN_SOURCE_DIR:?the repository}" "${ZEN_BUILD_DIR:?the build}"
for tool in dpkg-buildpackage dpkg-source dh lintian hardening-check appstreamcli desktop-file-validate \
            fakeroot readelf python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (see deps/packages-test.txt)"; exit 77; }
done

# shellcheck source-path=SCRIPTDIR source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
xvfb_require_tools

# The work folder stays in the build tree after a failure, for a look at what was built.
work=$ZEN_BUILD_DIR/debian-package
rm -rf "$work"
mkdir -p "$work/export/zennovar" "$work/src"
trap 'xvfb_cleanup' EXIT

# The source package as a release would have it, from the files git knows of (tracked or new,
# not ignored); the package is built from that source package unpacked, so nothing the build
# writes can reach the checkout, and nothing else at work in the checkout meanwhile matters.
source_dir=$ZEN_SOURCE_DIR
export_dir=$work/export/zennovar
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      [[ -e $source_dir/$file || -L $source_dir/$file ]] && printf '%s\0' "$file"
    done | (cd "$source_dir" && xargs -0 cp -P --parents -t "$export_dir")
else
  tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$export_dir" -xf -
fi
version=$(dpkg-parsechangelog -l "$export_dir/debian/changelog" -S Version)
(cd "$work/export" && dpkg-source -b zennovar >"$work/source.log" 2>&1) ||
  { cat "$work/source.log"; fail "dpkg-source could not make the source package"; }
copy=$work/src/zennovar
dpkg-source -x "$work/export/zennovar_$version.dsc" "$copy" >>"$work/source.log" 2>&1 ||
  { cat "$work/source.log"; fail "dpkg-source could not unpack the source package"; }
rm -rf "$work/export"

# The version is one fact in three places.
grep -q "project(zennovar VERSION $version " "$copy/CMakeLists.txt" ||
  fail "debian/changelog says $version, CMakeLists.txt's project() another version"
grep -q "<release version=\"$version\"" "$copy/packaging/org.zennovar.Zennovar.metainfo.xml" ||
  fail "the metainfo has no release $version"

# A plain Release build, without Debian's flags, is hardened by the CMake files alone: its
# compile and link commands as configured.
release=$work/release
env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS \
  cmake -S "$copy" -B "$release" -DCMAKE_BUILD_TYPE=Release -DZEN_TESTS=OFF >/dev/null
compile=$(python3 - "$release/compile_commands.json" <<'PY'
import json, sys
print(next(c["command"] for c in json.load(open(sys.argv[1])) if c["file"].endswith("/src/main.cpp")))
PY
)
# The linker's options as GCC (-Wl,-z,relro) or Clang (-Xlinker -z -Xlinker relro) are given them.
link=$(sed 's/-Xlinker //g; s/-Wl,//g; s/,/ /g' "$release/CMakeFiles/zennovar.dir/link.txt")
for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=2 -fPIE; do
  grep -qF -- " $flag " <<<"$compile " || fail "a Release build compiles without $flag: $compile"
done
for flag in '-z relro' '-z now' -pie; do
  grep -qF -- " $flag " <<<"$link " || fail "a Release build links without $flag: $link"
done
rm -rf "$release"

# As many jobs as ctest keeps cores for this test.
jobs=$(nproc)
(( jobs > 4 )) && jobs=4
echo "building the package ($jobs jobs)"
# With Debian's own compiler and flags, whichever compiler the suite was built with.
(cd "$copy" && env -u CC -u CXX -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS -u MAKEFLAGS \
  dpkg-buildpackage -us -uc -j"$jobs" >"$work/build.log" 2>&1) ||
  { tail -n 40 "$work/build.log"; fail "dpkg-buildpackage failed (log: $work/build.log)"; }
arch=$(dpkg --print-architecture)
deb=$work/src/zennovar_${version}_$arch.deb
dbgsym=$work/src/zennovar-dbgsym_${version}_$arch.deb
changes=$work/src/zennovar_${version}_$arch.changes
for file in "$deb" "$dbgsym" "$changes" "$work/src/zennovar_$version.dsc"; do
  [[ -f $file ]] || fail "dpkg-buildpackage made no $(basename "$file")"
done
# The package build ran the tests on what it packaged, and every one of them passed.
grep -qE '^100% tests passed, 0 tests failed out of [0-9]+' "$work/build.log" ||
  fail "the package build's log shows no passing run of the tests (log: $work/build.log)"
grep -m1 -E '^100% tests passed' "$work/build.log"

# Lintian on the source and both binary packages: not a word, warnings, information, pedantic
# and experimental tags included. Its note that it runs as root is about the caller.
lintian_out=$(lintian -EvIL +pedantic "$changes" 2>&1 | grep -vx 'running with root privileges is not recommended!' || true)
[[ -z $lintian_out ]] || fail "lintian says:"$'\n'"$lintian_out"

root=$work/root
mkdir -p "$root"
dpkg-deb -x "$deb" "$root"

# Exactly the files of a game's layout (directories aside).
expected="./usr/games/zennovar
./usr/libexec/zennovar/zennovar
./usr/share/applications/org.zennovar.Zennovar.desktop
./usr/share/doc/zennovar/README.md
./usr/share/doc/zennovar/changelog.gz
./usr/share/doc/zennovar/copyright
./usr/share/games/zennovar/zennova1.dat
./usr/share/games/zennovar/zennova2.dat
./usr/share/games/zennovar/zennovar.dat
./usr/share/icons/hicolor/128x128/apps/zennovar.png
./usr/share/icons/hicolor/256x256/apps/zennovar.png
./usr/share/icons/hicolor/48x48/apps/zennovar.png
./usr/share/icons/hicolor/scalable/apps/zennovar.svg
./usr/share/man/man6/zennovar.6.gz
./usr/share/metainfo/org.zennovar.Zennovar.metainfo.xml"
contents=$(dpkg-deb -c "$deb")
listed=$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sort)
[[ $listed == "$expected" ]] ||
  fail "the package's files are not the expected layout:"$'\n'"$(diff <(echo "$expected") <(echo "$listed") || true)"
grep -q '^-rwxr-xr-x root/root .* \./usr/games/zennovar$' <<<"$contents" ||
  fail "the launcher is not an executable owned by root"
for f in zennovar.dat zennova1.dat zennova2.dat; do
  cmp -s "$root/usr/share/games/zennovar/$f" "$copy/data/$f" || fail "the packaged $f is not data/$f"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the section is not games"

# The documentation is the player's README (packaging/debian/README.player.md), which names
# nothing that is not shipped: no picture, no build or test step of the developers.
cmp -s "$root/usr/share/doc/zennovar/README.md" "$copy/packaging/debian/README.player.md" ||
  fail "the shipped README.md is not packaging/debian/README.player.md"
readme=$(cat "$root/usr/share/doc/zennovar/README.md")
grep -q '^## How to play' <<<"$readme" || fail "the shipped README does not say how to play"
! grep -qE '!\[|\./test\.sh|\./play\.sh|cmake ' <<<"$readme" ||
  fail "the shipped README is the developers' one: $(grep -E '!\[|\./test\.sh|\./play\.sh|cmake ' <<<"$readme")"

# The desktop entry starts the launcher and sets no working directory; both files validate,
# the metainfo with the desktop entry and the icon it names in the installed tree.
desktop=$root/usr/share/applications/org.zennovar.Zennovar.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=zennovar' "$desktop" || fail "the desktop entry does not start the launcher"
! grep -q '^Path=' "$desktop" || fail "the desktop entry sets Path="
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/org.zennovar.Zennovar.metainfo.xml" ||
  fail "appstreamcli validate"
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"
# A software centre shows the one language the game has as complete.
grep -q '<lang percentage="100">ru</lang>' "$root/usr/share/metainfo/org.zennovar.Zennovar.metainfo.xml" ||
  fail "the metainfo does not say the game is entirely Russian"

# Hardened, stripped, and its symbols in the dbgsym package under its build id. Control-flow
# protection is not asked for: Debian 12's C start-up files carry no CET notes, so no program
# linked there gets them (starfighter's neither), though the game's own code is built for it.
program=$root/usr/libexec/zennovar/zennovar
hardening-check --nocfprotection "$program" || fail "hardening-check"
! readelf -S "$program" | grep -E '\.symtab|\.debug_info' >/dev/null || fail "the program is not stripped"
build_id=$(readelf -n "$program" | awk '/Build ID:/ { print $3 }')
[[ -n $build_id ]] || fail "the program has no build id"
grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug$" <<<"$(dpkg-deb -c "$dbgsym")" ||
  fail "the dbgsym package has no symbols for build id $build_id"

# What the game needs at run time: the libraries it links, the soundfont and the fonts, each
# with the alternatives Debian has; and everything deps/ lists to build or play is in the
# package's build or run-time dependencies (build-essential goes without saying).
depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3 \
            libfontconfig1 'timgm6mb-soundfont | sf3-soundfont-gm | sf2-soundfont-gm' \
            'fonts-liberation2 | fonts-liberation'; do
  grep -qF "$need" <<<"$depends" || fail "the package does not depend on $need: $depends"
done
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$copy/debian/control")
while read -r name _; do
  case $name in '' | '#'* | build-essential) continue ;; esac
  grep -qw -- "$name" <<<"$build_depends"$'\n'"$depends" ||
    fail "deps/packages-run.txt lists $name, which debian/control neither builds with nor depends on"
done <"$copy/deps/packages-run.txt"

# The installed launcher, started from a folder of its own, in a real window: the music plays.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
xvfb_start "$work" 1024x768x24
audio=$work/audio.raw
(cd "$elsewhere" && exec env -u ZENNOVAR_SOUND_DIR SDL_RENDER_DRIVER=software \
  SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" \
  ZEN_REPORT_MESSAGES=1 "$root/usr/games/zennovar" >"$work/stdout" 2>"$work/stderr") &
game_pid=$!
game_report=$work/stderr
game_started_us=${EPOCHREALTIME//[!0-9]/}
game_wait_window
# Nothing falls before the intro's question is answered, and it is not: no effect plays, so any
# sound is the music. Without its file the game would show "Не найден файл zennovar.dat" and
# the disk driver would write silence.
loudest=0
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the intro"
  loudest=$(python3 - "$audio" <<'PY'
import array, sys
samples = array.array("h")
try:
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 2 * 2])
except FileNotFoundError:
    pass
print(max((abs(s) for s in samples), default=0))
PY
  )
  ((loudest > 1000)) && break
  sleep 0.2
done
((loudest > 1000)) || fail "no music came out of the started game (loudest sample $loudest)"
# The game's own lines only: SDL's name the disk driver's file, whose path may hold any word.
if grep -E '^zennovar: .*(music|soundfont|zennovar\.dat)' "$work/stderr"; then
  fail "the game had trouble with its music"
fi

game_escape || fail "the game did not end at Esc"
((game_status == 0)) || fail "the game ended with status $game_status"
xvfb_cleanup
rm -rf "$work"
echo "1 passed, 0 failed"
