#!/usr/bin/env bash
# Every speed and memory measurement, in one command: a release build in build-bench/, then
# Google Benchmark (the star tick, frames at three screen sizes under an Xvfb of 3840x2160, the
# real loop's timers and the sound under an Xvfb of 1024x768), then the whole-process figures
# (bench/startup-and-memory.sh), then a summary against the goals. Reports; never fails on a
# missed goal. Raw results stay in build-bench/results/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/deps/install.sh" run test assets
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEN_BENCH=ON -DZEN_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target zennovar_bench zennovar
results="$build/results"
mkdir -p "$results"

# shellcheck source-path=SCRIPTDIR source=../tests/support/xvfb.sh
source "$root/tests/support/xvfb.sh"
xvfb_require_tools
work=$(mktemp -d)
trap 'xvfb_cleanup; rm -rf "$work"' EXIT
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

bench() {
  local name=$1
  shift
  "$build/bench/zennovar_bench" --benchmark_out="$results/$name.json" \
    --benchmark_out_format=json "$@"
}

echo "== stars and frames (Xvfb 3840x2160x24, software renderer)"
xvfb_start "$work" 3840x2160x24
bench frames --benchmark_filter='StarTick|Frame' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true
xvfb_cleanup

echo "== the real loop and the sound (Xvfb 1024x768x24)"
xvfb_start "$work" 1024x768x24
bench loop --benchmark_filter='RealLoop|Soundfont|Music|Hit'
xvfb_cleanup

echo "== the whole program (Xvfb 1024x768x24)"
ZEN_BIN="$build/zennovar" "$root/bench/startup-and-memory.sh" | tee "$results/process.txt"

echo "== summary"
python3 - "$results" <<'PY'
import json, sys
results = sys.argv[1]

def load(name):
    with open(f"{results}/{name}.json") as f:
        return json.load(f)["benchmarks"]

def pick(rows, prefix, aggregate="median"):
    for row in rows:
        if row["name"].startswith(prefix) and row.get("aggregate_name", aggregate) == aggregate:
            return row
    return None

frames = load("frames")
def us(row):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[row["time_unit"]]
    return row["real_time"] * scale

for name, what in (("BM_StarTick", "the tick on a recording display"),
                   ("BM_StarTickOnSdlSurface", "the tick, its points submitted to the renderer"),
                   ("BM_StarTickRasterised", "the same, and rasterised by the software renderer")):
    row = pick(frames, name + "_")
    print(f"{name} ({what}): {us(row):.1f} us (goal < 50 us)")
base = None
for w, h in ((1024, 768), (1920, 1080), (3840, 2160)):
    game = us(pick(frames, f"BM_GameFrame/w:{w}/h:{h}/"))
    bare = us(pick(frames, f"BM_BareFrame/w:{w}/h:{h}/"))
    per_mpx = game / (w * h / 1e6)
    base = base or per_mpx
    print(f"frame {w}x{h}: game {game / 1000:.2f} ms, bare {bare / 1000:.2f} ms, "
          f"ratio {game / bare:.2f} (goal <= 1.2), game per megapixel {per_mpx / 1000:.2f} ms "
          f"({per_mpx / base:.2f} x the 1024x768 one)")

loop = load("loop")
row = pick(loop, "BM_RealLoopTimers")
if row is not None and "Timer1_per_s" in row:
    print(f"real loop over 10 s: {row['frames_per_s']:.1f} frames/s")
    for timer, period in (("Timer1", 10), ("Timer2", 10), ("Timer3", 10), ("Timer4", 30),
                          ("Timer5", 40)):
        print(f"  {timer} ({period} ms): {row[timer + '_per_s']:.1f} ticks/s, lateness p50 "
              f"{row[timer + '_late_p50_ms']:.2f} ms, p99 {row[timer + '_late_p99_ms']:.2f} ms, "
              f"max {row[timer + '_late_max_ms']:.2f} ms")
with open(f"{results}/process.txt") as f:
    for line in f:
        print(line.rstrip())
PY
