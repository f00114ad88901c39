#!/usr/bin/env bash
# Builds into build/; the program folder is build/zorada/.
#   scripts/build.sh console   the console only: zorada, zorada-db and the program folder (./run.sh)
#   scripts/build.sh all       everything: also the tests, tools and benchmarks (./test.sh)
# Both share one build folder: "console" builds named targets and leaves the options as they are,
# so switching between ./run.sh and ./test.sh rebuilds nothing that is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-all}

wanted=()
case "$mode" in
  console) ;;
  all) wanted+=(-DZORADA_BUILD_TESTS=ON -DZORADA_BUILD_TOOLS=ON -DZORADA_BUILD_BENCH=ON) ;;
  *) echo "usage: $0 [console|all]" >&2; exit 2 ;;
esac
if command -v ccache >/dev/null; then
  wanted+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Configure when there is no build yet or the cache lacks a wanted value.
configure=0
if [ ! -f build/build.ninja ] || [ ! -f build/CMakeCache.txt ]; then
  configure=1
else
  for setting in "${wanted[@]}"; do
    name=${setting#-D}; name=${name%%=*}; value=${setting#*=}
    grep -qx "$name:[A-Z]*=$value" build/CMakeCache.txt || configure=1
  done
fi
if ((configure)); then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${wanted[@]}"
fi

if [ "$mode" = console ]; then
  cmake --build build -j "$(nproc)" --target zorada zorada-db program_folder
else
  cmake --build build -j "$(nproc)"
fi
