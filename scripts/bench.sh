#!/usr/bin/env bash
# Builds the optimised game with its benchmarks and runs each benchmark once,
# briefly, so every one keeps building and running. For real figures run a
# benchmark by hand on an idle machine, e.g.
#   build/release/bench/bench_stage_bench
#
# Side by side with another commit (every speed claim about a change comes from this):
#   scripts/bench.sh --against COMMIT [--runs N] [--simd LIST] [--only LIST] [--cpus LIST]
#                    [--pair LIST] [--pair2 LIST] [--ticks N] [--title-seconds S] [--title-settle S]
#                    [--build-cpus LIST] [--no-build]
# builds COMMIT's optimised tree beside this one (a git worktree in
# build/against-SHA, built into its own build/release; the tracked files are
# not touched) and measures both trees in turns, each run taking the two in
# alternating order:
#   stage    BM_StageDrawn at 1, 2 and 4 render threads: the mean pass, and the
#            worst pass where the tree's stage benchmark reports it; and
#            BM_TitleDrawn (a title pass) where it has one, with the processor
#            time of all the game's threads a pass (times 62.5: cores at 60 Hz)
#   busy     BM_BusyStageFrame at 1, 2 and 4 threads and the turned-row kernels
#   drawall  the runner with --draw-all over the first TICKS passes of
#            tests/fixtures/runner/whole_game.txt (each tree's own recording, on
#            the save it was recorded on), pinned to the two cores of --pair:
#            wall time and peak resident memory
#   title    the windowed game sitting on its title under Xvfb: the CPU it uses
#            over S seconds once SETTLE seconds have passed since its launch,
#            both on media-free copies of their generated data trees (empty img
#            and bgm, no save). The two trees' games run at the same time, one
#            on the --pair cores and one on the --pair2 cores (swapped every
#            run), so both see the same load. On a shared virtual machine one
#            game alone varied by up to a sixth from run to run, two identical
#            games run together by up to a tenth from each other; take the
#            median of several runs (sharing the memory, each game uses a
#            little more than it would alone)
#   winstage the windowed stage (BM_StageStart, 3000 passes, under Xvfb, on the
#            --pair cores) where the tree has that benchmark: its worst pass, its
#            longest tick and ticks over 17 ms (where the tree reports them) and
#            its resident memory
# The benchmark sources of this tree (bench/render_bench.cpp and
# bench/stage_bench.cpp) are built into the other tree too wherever they compile
# there, so both run the same frames; otherwise that tree's own are run (said so).
# It prints min / median / max of every figure for both trees, the ratio of the
# medians (this tree / COMMIT: below 1 is faster here), and the machine's load
# (1-minute average) when each figure was taken.
#   --runs N          runs of every measure (default 5)
#   --simd LIST       comma list of GORUMTALVI_SIMD values to measure under, "default"
#                     for the processor's best (default: default); e.g. default,avx2
#   --only LIST       comma list of measures (default: stage,busy,drawall,title,winstage)
#   --cpus LIST       cores for the benchmarks (default: the last four)
#   --pair LIST       the two cores of the draw-all and title runs (default: the last two)
#   --pair2 LIST      the two cores of the other title run (default: the two before --pair)
#   --ticks N         passes of the draw-all run (default 6000)
#   --title-seconds S, --title-settle S   (default 30 and 10)
#   --build-cpus LIST cores the builds may use (default: all), built under nice
#   --no-build        use the trees as last built
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

if [ $# -eq 0 ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release
  status=0
  for exe in build/release/bench/bench_*; do
    [ -x "$exe" ] && [ -f "$exe" ] || continue
    echo "== $(basename "$exe")"
    if ! "$exe" --benchmark_min_time=0.01 2>&1 | tail -n +4; then
      echo "bench.sh: $(basename "$exe") failed" >&2
      status=1
    fi
  done
  exit $status
fi

usage() { awk 'NR > 1 && !/^#/ {exit} NR > 1 {sub(/^# ?/, ""); print}' "$0" >&2; exit 2; }

ncpu=$(nproc)
against="" runs=5 simd_list="default" only="stage,busy,drawall,title,winstage"
cpus="$((ncpu > 4 ? ncpu - 4 : 0))-$((ncpu - 1))" pair="$((ncpu > 2 ? ncpu - 2 : 0))-$((ncpu - 1))"
pair2="$((ncpu > 4 ? ncpu - 4 : 0))-$((ncpu > 4 ? ncpu - 3 : ncpu - 1))"
ticks=6000 title_seconds=30 title_settle=10 build_cpus="0-$((ncpu - 1))" build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --against) against=${2:?}; shift 2 ;;
    --runs) runs=${2:?}; shift 2 ;;
    --simd) simd_list=${2:?}; shift 2 ;;
    --only) only=${2:?}; shift 2 ;;
    --cpus) cpus=${2:?}; shift 2 ;;
    --pair) pair=${2:?}; shift 2 ;;
    --pair2) pair2=${2:?}; shift 2 ;;
    --ticks) ticks=${2:?}; shift 2 ;;
    --title-seconds) title_seconds=${2:?}; shift 2 ;;
    --title-settle) title_settle=${2:?}; shift 2 ;;
    --build-cpus) build_cpus=${2:?}; shift 2 ;;
    --no-build) build=0; shift ;;
    -h|--help) usage ;;
    *) echo "bench.sh: unknown argument $1" >&2; usage ;;
  esac
done
[ -n "$against" ] || usage
command -v python3 >/dev/null || { echo "bench.sh: needs python3" >&2; exit 2; }
sha=$(git rev-parse --verify "$against^{commit}") || { echo "bench.sh: no commit $against" >&2; exit 2; }
this="$(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo '+changes')"
short=$(git rev-parse --short "$sha")
A_SRC="$ROOT/build/against-$short"   # the other tree (a worktree)
A="$A_SRC/build/release"
B="$ROOT/build/release"
has() { case ",$only," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }

# ---- Building ----------------------------------------------------------------------
build_tree() {  # source folder
  (cd "$1" && cmake --preset release >/dev/null && nice -n 5 taskset -c "$build_cpus" cmake --build --preset release)
}
overlaid=""
if [ $build = 1 ]; then
  echo "== building this tree ($this)"
  build_tree "$ROOT" >/tmp/bench-build-$$.log 2>&1 || { cat /tmp/bench-build-$$.log >&2; exit 1; }
  if [ ! -e "$A_SRC/.git" ]; then
    git worktree add --detach "$A_SRC" "$sha" >/dev/null
  fi
  git -C "$A_SRC" checkout --quiet --force --detach "$sha"
  echo "== building $short in $A_SRC"
  (cd "$A_SRC" && cmake --preset release >/dev/null) >/tmp/bench-build-$$.log 2>&1 || { cat /tmp/bench-build-$$.log >&2; exit 1; }
  # This tree's benchmark sources, wherever they build there too.
  for f in render_bench stage_bench; do
    [ -f "$A_SRC/bench/$f.cpp" ] || continue
    cp "bench/$f.cpp" "$A_SRC/bench/$f.cpp"
    if nice -n 5 taskset -c "$build_cpus" cmake --build "$A" --target "bench_$f" >/tmp/bench-build-$$.log 2>&1; then
      overlaid="$overlaid $f"
    else
      git -C "$A_SRC" checkout --quiet -- "bench/$f.cpp"
    fi
  done
  build_tree "$A_SRC" >/tmp/bench-build-$$.log 2>&1 || { cat /tmp/bench-build-$$.log >&2; exit 1; }
  rm -f /tmp/bench-build-$$.log
  echo "$overlaid" >"$A/.bench-overlaid"
else
  overlaid=$(cat "$A/.bench-overlaid" 2>/dev/null || true)
fi
for t in "$A" "$B"; do
  [ -x "$t/gorumtalvi-headless" ] || { echo "bench.sh: $t is not built" >&2; exit 1; }
done

# ---- Scratch, display, results -------------------------------------------------------
work=$(mktemp -d /tmp/gorumtalvi-bench.XXXXXX)
results="$work/results.tsv"
: >"$results"
xvfb_pid=""
game_pids=()
cleanup() {
  for p in "${game_pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  # Links first, never what they point at.
  find "$work" -maxdepth 3 -type l -delete 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

load1() { cut -d' ' -f1 /proc/loadavg; }
record() {  # side simd measure value
  printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$(load1)" >>"$results"
}

# A copy of a tree's generated data in links, with empty media and save folders.
scratch_tree() {  # tree dest
  mkdir -p "$2"
  local e
  for e in "$1/gamedata"/*; do
    case "$(basename "$e")" in save|img|bgm|photo) ;; *) ln -s "$e" "$2/$(basename "$e")" ;; esac
  done
  mkdir -p "$2/img" "$2/bgm" "$2/save"
}

# A virtual display of our own: Xvfb picks a free number and writes it once it
# takes clients.
need_display() {
  [ -n "$xvfb_pid" ] && return 0
  command -v Xvfb >/dev/null || { echo "bench.sh: no Xvfb: title and winstage skipped" >&2; return 1; }
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "bench.sh: Xvfb did not start: title and winstage skipped" >&2; return 1; }
  export DISPLAY=":$(head -1 "$work/display")"
}

# Runs a benchmark program into a JSON file; false when it failed.
run_bench() {  # exe json cores args...
  local exe=$1 json=$2 cores=$3
  shift 3
  SDL_AUDIODRIVER=dummy taskset -c "$cores" "$exe" --benchmark_out="$json" --benchmark_out_format=json "$@" \
    >/dev/null 2>"$json.err"
}

# Prints "name<TAB>value" for each benchmark of a JSON file: field may be a
# counter; agg picks an aggregate (median) when the run repeats.
bench_values() {  # json field [agg]
  python3 - "$@" <<'EOF'
import json, sys
path, field = sys.argv[1], sys.argv[2]
agg = sys.argv[3] if len(sys.argv) > 3 else None
try:
    data = json.load(open(path))
except Exception:
    sys.exit(0)
for b in data.get("benchmarks", []):
    if b.get("error_occurred"):
        continue
    if agg is not None and b.get("repetitions", 1) > 1:
        if b.get("run_type") != "aggregate" or b.get("aggregate_name") != agg:
            continue
    if field in b:
        name = b.get("run_name", b["name"]).replace("/iterations:120", "").replace("/manual_time", "").replace("/real_time", "")
        print(f"{name}\t{b[field]}")
EOF
}

measure_stage() {  # side tree simd
  local json="$work/stage.json"
  if run_bench "$2/bench/bench_stage_bench" "$json" "$cpus" --benchmark_filter='BM_TitleDrawn|BM_StageDrawn'; then
    bench_values "$json" real_time | while IFS=$'\t' read -r n v; do record "$1" "$3" "$n mean ms" "$v"; done
    bench_values "$json" worst_ms | while IFS=$'\t' read -r n v; do record "$1" "$3" "$n worst ms" "$v"; done
    bench_values "$json" cpu_ms | while IFS=$'\t' read -r n v; do record "$1" "$3" "$n cpu ms" "$v"; done
  else
    echo "bench.sh: the stage benchmark failed on $1 ($(tail -1 "$json.err"))" >&2
  fi
}

measure_busy() {
  local json="$work/busy.json"
  if run_bench "$2/bench/bench_render_bench" "$json" "$cpus" \
      --benchmark_filter='BM_BusyStageFrame|BM_TurnedRow/n:(24|120)/where:0|BM_TurnedBuildingRow' \
      --benchmark_min_time=0.2; then
    bench_values "$json" real_time median | while IFS=$'\t' read -r n v; do
      case "$n" in BM_Busy*) record "$1" "$3" "$n ms" "$v" ;; *) record "$1" "$3" "$n ns" "$v" ;; esac
    done
  else
    echo "bench.sh: the busy-frame benchmark failed on $1" >&2
  fi
}

measure_drawall() {  # side tree simd
  local src=$4 scr="$work/drawall-$1"
  rm -rf "$scr"
  scratch_tree "$2" "$scr"
  local fixture="$src/tests/fixtures/runner/whole_game.txt"
  local seed held
  seed=$(sed -n 's/.*recorded by gorumtalvi-playbot with --seed \([0-9]*\).*/\1/p' "$fixture" | head -1)
  held=$(sed -n 's/.*(--held-item \([0-9]*\)).*/\1/p' "$fixture" | head -1)
  if grep -q -- '--wear-body-items 1' "$fixture"; then  # the save the recording was played on
    local args=(--dir "$scr" --seed "${seed:-7}" --out "$work/unused-script.txt" --ticks 1 --search 0 --wear-body-items 1)
    [ -n "$held" ] && args+=(--held-item "$held")
    "$2/gorumtalvi-playbot" "${args[@]}" >/dev/null 2>&1 || true
  fi
  if SDL_AUDIODRIVER=dummy /usr/bin/time -f '%e %M' -o "$work/time.txt" taskset -c "$pair" "$2/gorumtalvi-headless" \
      --dir "$scr" --seed "${seed:-7}" --input "$fixture" --ticks "$ticks" --draw-all >/dev/null 2>"$work/drawall.err"; then
    record "$1" "$3" "draw-all $ticks ticks wall s" "$(tail -1 "$work/time.txt" | cut -d' ' -f1)"
    record "$1" "$3" "draw-all peak resident MB" "$(tail -1 "$work/time.txt" | awk '{print $2 / 1024}')"
  else
    echo "bench.sh: the draw-all run failed on $1: $(tail -2 "$work/drawall.err")" >&2
  fi
  find "$scr" -maxdepth 1 -type l -delete
  rm -rf "$scr"
}

cpu_ticks() { awk '{print $14 + $15}' <<<"$(sed 's/^.*) //; s/^/x x /' "/proc/$1/stat")"; }

stop_game() {  # pid
  kill -TERM "$1" 2>/dev/null || true
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Both trees' titles at once: old on --pair and new on --pair2 in odd runs, the
# other way round in even ones.
measure_titles() {  # run simd
  need_display || return 0
  local old_cores=$pair new_cores=$pair2
  if [ $(($1 % 2)) = 0 ]; then old_cores=$pair2 new_cores=$pair; fi
  local side tree cores pids=() sides=() trees=() coreset=() i try
  launch() {  # index
    (cd "$work/title-${sides[$1]}" && SDL_AUDIODRIVER=dummy exec taskset -c "${coreset[$1]}" "${trees[$1]}/gorumtalvi" \
      >/dev/null 2>"$work/title-${sides[$1]}.err") &
    pids[$1]=$!
    game_pids+=($!)
  }
  for side in old new; do
    if [ "$side" = old ]; then tree=$A cores=$old_cores; else tree=$B cores=$new_cores; fi
    rm -rf "$work/title-$side"
    scratch_tree "$tree" "$work/title-$side"
    sides+=("$side") trees+=("$tree") coreset+=("$cores")
  done
  launch 0
  launch 1
  # A game that ended early is started once more (both settle again).
  for try in 1 2; do
    sleep "$title_settle"
    local ended=0
    for i in 0 1; do
      [ -n "${pids[$i]}" ] || continue
      kill -0 "${pids[$i]}" 2>/dev/null && continue
      echo "bench.sh: the windowed game ended early on ${sides[$i]}: $(tail -1 "$work/title-${sides[$i]}.err")" >&2
      wait "${pids[$i]}" 2>/dev/null || true
      pids[$i]=""
      if [ $try = 1 ]; then launch $i; ended=1; fi
    done
    [ $ended = 0 ] && break
  done
  local hz t0=() t1=()
  hz=$(getconf CLK_TCK)
  for i in 0 1; do if [ -n "${pids[$i]}" ]; then t0[$i]=$(cpu_ticks "${pids[$i]}"); fi; done
  sleep "$title_seconds"
  for i in 0 1; do if [ -n "${pids[$i]}" ]; then t1[$i]=$(cpu_ticks "${pids[$i]}"); fi; done
  for i in 0 1; do
    [ -n "${pids[$i]}" ] || continue
    record "${sides[$i]}" "$2" "title ${title_seconds}s CPU s" \
      "$(awk -v a="${t0[$i]}" -v b="${t1[$i]}" -v hz="$hz" 'BEGIN {print (b - a) / hz}')"
    record "${sides[$i]}" "$2" "title resident MB" "$(awk '/VmRSS/ {print $2 / 1024}' "/proc/${pids[$i]}/status")"
  done
  for i in 0 1; do if [ -n "${pids[$i]}" ]; then stop_game "${pids[$i]}"; fi; done
  game_pids=()
  for side in old new; do
    find "$work/title-$side" -maxdepth 1 -type l -delete
    rm -rf "$work/title-$side"
  done
}

measure_winstage() {  # side tree simd
  local exe="$2/bench/bench_startup_bench" json="$work/winstage.json"
  [ -x "$exe" ] || return 0
  need_display || return 0
  "$exe" --benchmark_list_tests 2>/dev/null | grep -q 'BM_StageStart/windowed:1/passes:3000' || return 0
  if run_bench "$exe" "$json" "$pair" --benchmark_filter='BM_StageStart/windowed:1/passes:3000'; then
    bench_values "$json" worst_pass_ms | while IFS=$'\t' read -r n v; do record "$1" "$3" "windowed stage worst pass ms" "$v"; done
    bench_values "$json" worst_tick_ms | while IFS=$'\t' read -r n v; do record "$1" "$3" "windowed stage worst tick ms" "$v"; done
    bench_values "$json" late_ticks | while IFS=$'\t' read -r n v; do record "$1" "$3" "windowed stage ticks over 17 ms" "$v"; done
    bench_values "$json" rss_MiB | while IFS=$'\t' read -r n v; do record "$1" "$3" "windowed stage resident MB" "$v"; done
    bench_values "$json" peak_MiB | while IFS=$'\t' read -r n v; do record "$1" "$3" "windowed stage peak MB" "$v"; done
  fi
}

echo "== measuring: $only; $runs runs; GORUMTALVI_SIMD: $simd_list; benchmarks on cores $cpus, runs on $pair"
echo "== this tree's benchmark sources also built into $short:${overlaid:- none}"
echo "== load at the start: $(cat /proc/loadavg)"
IFS=',' read -r -a simds <<<"$simd_list"
IFS=',' read -r -a measures <<<"$only"
for run in $(seq "$runs"); do
  if [ $((run % 2)) = 1 ]; then order=(old new); else order=(new old); fi
  for simd in "${simds[@]}"; do
    if [ "$simd" = default ]; then unset GORUMTALVI_SIMD; else export GORUMTALVI_SIMD=$simd; fi
    for m in "${measures[@]}"; do
      if [ "$m" = title ]; then  # both at once
        measure_titles "$run" "$simd"
        continue
      fi
      for side in "${order[@]}"; do
        if [ "$side" = old ]; then tree=$A src=$A_SRC; else tree=$B src=$ROOT; fi
        case "$m" in
          stage) measure_stage "$side" "$tree" "$simd" ;;
          busy) measure_busy "$side" "$tree" "$simd" ;;
          drawall) measure_drawall "$side" "$tree" "$simd" "$src" ;;
          winstage) measure_winstage "$side" "$tree" "$simd" ;;
          *) echo "bench.sh: unknown measure $m" >&2; exit 2 ;;
        esac
      done
    done
  done
  echo "   run $run of $runs done (load $(load1))"
done
unset GORUMTALVI_SIMD
echo "== load at the end: $(cat /proc/loadavg)"

python3 - "$results" "$short" "$this" <<'EOF'
import collections, statistics, sys
path, old, new = sys.argv[1], sys.argv[2], sys.argv[3]
vals = collections.defaultdict(list)
loads = []
order = []
for line in open(path):
    side, simd, name, value, load = line.rstrip("\n").split("\t")
    if not value:
        continue
    key = (simd, name)
    if key not in order:
        order.append(key)
    vals[(side,) + key].append(float(value))
    loads.append(float(load))
def cell(v):
    if not v:
        return "-"
    fmt = lambda x: f"{x:.3g}" if abs(x) < 100 else f"{x:.0f}"
    return f"{fmt(min(v))} / {fmt(statistics.median(v))} / {fmt(max(v))}"
print()
print(f"| GORUMTALVI_SIMD | measure | {old} min / median / max | this tree ({new}) min / median / max | ratio |")
print("|---|---|---|---|---|")
for simd, name in order:
    a, b = vals[("old", simd, name)], vals[("new", simd, name)]
    ratio = f"{statistics.median(b) / statistics.median(a):.2f}" if a and b and statistics.median(a) else "-"
    print(f"| {simd} | {name} | {cell(a)} | {cell(b)} | {ratio} |")
if loads:
    print(f"\nload (1-minute average) while measuring: {min(loads):.2f} - {max(loads):.2f}, median {statistics.median(loads):.2f}")
EOF
