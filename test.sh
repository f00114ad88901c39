#!/usr/bin/env bash
# Sets up what is missing, builds everything (also tests, tools and benchmarks), runs every test
# (ctest) and then the format check. Either failing fails this script.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh all

tests=passed
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)") || tests=failed
format=passed
scripts/check_format.sh || format=failed

echo "test.sh: tests $tests, format check $format"
[ "$tests" = passed ] && [ "$format" = passed ]
