#!/usr/bin/env bash
# Configures (once) and builds the full program into build/Quellmark/.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache hits across clones of the tree: paths are hashed relative to the tree.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -- -j"$(nproc)"
