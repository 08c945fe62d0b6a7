# Shared by ./run and ./test: packages, compiler cache settings.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/install-deps.sh"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the checkout are taken relative to it, so worktrees and fresh clones share cached objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
JOBS="${JOBS:-$(nproc)}"

configure_and_build() {  # <preset> [targets...]
  local preset="$1"; shift
  local dir
  dir="$(python3 -c 'import json,sys; p=[c for c in json.load(open(sys.argv[1]))["configurePresets"] if c["name"]==sys.argv[2]][0]; print(p["binaryDir"].replace("${sourceDir}", sys.argv[3]))' "$ROOT/CMakePresets.json" "$preset" "$ROOT")"
  if [ ! -f "$dir/build.ninja" ] || [ "$ROOT/CMakePresets.json" -nt "$dir/CMakeCache.txt" ]; then
    cmake --preset "$preset" -S "$ROOT" >/dev/null
  fi
  cmake --build "$dir" -j "$JOBS" ${1:+--target "$@"}
  BUILD_DIR="$dir"
}
