#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite:
#   1. the portable core's tests (and fuzz corpus replays) under AddressSanitizer + UBSan,
#   2. the threaded device-session tests under ThreadSanitizer,
#   3. every test of the full build (core, GUI on the offscreen platform, end to end under Xvfb).
# The last lines printed are ctest's summary of the full build.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache hits across clones of the tree: paths are hashed relative to the tree.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build-asan -G Ninja -DQM_CORE_ONLY=ON -DQM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -- -j"$jobs"
(cd build-asan && ctest --output-on-failure -L core -j"$jobs")

cmake -S . -B build-tsan -G Ninja -DQM_CORE_ONLY=ON -DQM_TSAN=ON -DQM_TEST_LABELS=threads -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-tsan -- -j"$jobs"
(cd build-tsan && ctest --output-on-failure -L threads -j"$jobs" --no-tests=ignore)

bash scripts/build.sh
cd build && ctest --output-on-failure -j"$jobs"
