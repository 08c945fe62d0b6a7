#!/usr/bin/env bash
# Builds the optimised benchmarks with a trained profile: a training build of the lab plays a whole
# computer-against-computer match, its counts are merged into build/bench-train/orvo.profdata, and the
# benchmarks (preset bench) are built again from scratch with them. Extra arguments name the benchmark targets
# to build (all of them by default).
source "$(dirname "$0")/env.sh"
configure_and_build bench-train orvo-lab
rm -rf "$BUILD_DIR/raw"
echo "Training: a whole match of the computer against itself"
ORVO_SOURCE="$ROOT" ORVO_CONTENT="$ROOT/content" ORVO_HOME="$BUILD_DIR/home" SDL_VIDEODRIVER=offscreen \
  SDL_AUDIODRIVER=dummy "$BUILD_DIR/bin/orvo-lab" match --computer both >"$BUILD_DIR/training.log"
llvm-profdata-19 merge -o "$BUILD_DIR/orvo.profdata" "$BUILD_DIR"/raw/*.profraw
# A folder configured before the benchmarks were link-time optimised keeps the old archiver, which cannot read
# the optimiser's objects: such a folder is configured afresh.
if ! grep -qs "^CMAKE_CXX_COMPILER_AR:FILEPATH=/usr/bin/llvm-ar-19" "$ROOT/build/bench/CMakeCache.txt"; then
  rm -rf "$ROOT/build/bench/CMakeCache.txt" "$ROOT/build/bench/CMakeFiles"
fi
cmake --preset bench -S "$ROOT" >/dev/null
cmake --build "$ROOT/build/bench" --target clean
configure_and_build bench "$@"
