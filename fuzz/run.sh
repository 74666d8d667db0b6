#!/usr/bin/env bash
# Fuzzes every parser of outside bytes: builds the libFuzzer targets with Clang (address,
# undefined and float-cast-overflow sanitizers) in build-fuzz/, then runs them all at once for
# SECONDS each (60 unless given), each on a corpus of its own in build-fuzz/corpus/NAME grown
# from its seeds (data/ for the sound files, fuzz/seeds/ for the simulator's inputs). Every
# crash, leak, time-out or memory blow-up found is copied into fuzz/regression/NAME/, which the
# normal test build replays; then the run fails. Prints executions, coverage and corpus size.
#
#   fuzz/run.sh [SECONDS] [NAME...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=${1:-60}
shift || true
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: fuzz/run.sh [SECONDS] [NAME...]" >&2; exit 2; }
"$root/deps/install.sh" run clang
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEN_FUZZ=ON >/dev/null
declare -A seeds
while read -r name paths; do seeds[$name]=$paths; done <"$build/fuzz-seeds.txt"
targets=("$@")
((${#targets[@]} > 0)) || mapfile -t targets < <(cut -d' ' -f1 "$build/fuzz-seeds.txt")
# The page's soundfont maker is Python, with a harness of its own (fuzz/subset-soundfont-fuzz.py).
python_fuzz=$(( $# == 0 ))
for i in "${!targets[@]}"; do
  if [[ ${targets[$i]} == subset_soundfont ]]; then python_fuzz=1; unset 'targets[i]'; fi
done
targets=("${targets[@]}")
if ((${#targets[@]} > 0)); then
  cmake --build "$build" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" \
    --target "${targets[@]/#/fuzz_}"
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER=dummy
logs="$build/logs"
mkdir -p "$logs"
pids=()
for name in "${targets[@]}"; do
  [[ -n ${seeds[$name]:-} ]] || { echo "no fuzz target $name" >&2; exit 2; }
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  # libFuzzer reads its inputs from folders: the seeds join the corpus.
  # shellcheck disable=SC2086  # the seed paths are words
  for seed in ${seeds[$name]}; do
    if [[ -d $seed ]]; then cp -n "$seed"/* "$corpus"/; else cp -n "$seed" "$corpus"/; fi
  done
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -max_len=262144 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" >"$logs/$name.log" 2>&1 &
  pids+=($!)
done
if ((python_fuzz)); then
  python3 "$root/fuzz/subset-soundfont-fuzz.py" run "$seconds" \
    "$root/fuzz/regression/subset_soundfont" >"$logs/subset_soundfont.log" 2>&1 &
  pids+=($!)
fi
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

found=0
printf '%-12s %12s %8s %8s %8s  %s\n' target executions cov ft corpus faults
for name in "${targets[@]}"; do
  log="$logs/$name.log"
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus_files=$(find "$build/corpus/$name" -type f | wc -l)
  faults=()
  for artifact in "$build/artifacts/$name"/*; do
    [[ -f $artifact ]] || continue
    mkdir -p "$root/fuzz/regression/$name"
    cp "$artifact" "$root/fuzz/regression/$name/"
    faults+=("$(basename "$artifact")")
    found=1
  done
  printf '%-12s %12s %8s %8s %8s  %s\n' "$name" "${executions:-?}" "${cov:-?}" "${ft:-?}" \
    "$corpus_files" "${faults[*]:-none}"
done
if ((python_fuzz)); then
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/subset_soundfont.log")
  python_faults=$(grep -c "^FAULT" "$logs/subset_soundfont.log" || true)
  printf '%-12s %12s %8s %8s %8s  %s\n' subset_soundfont "${executions:-?}" - - - "${python_faults} (Python)"
  ((python_faults == 0)) || found=1
fi
echo "logs: $logs"
if ((found)); then
  echo "faults found: copied into fuzz/regression/, which ./test.sh replays" >&2
  exit 1
fi
exit "$status"
