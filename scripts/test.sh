#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# TESSELVO_BUILD_DIR and extra CMake arguments (e.g. -DTESSELVO_SANITIZE=ON) may be given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build="${TESSELVO_BUILD_DIR:-build}"
cmake -S . -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
