#!/usr/bin/env bash
# Makes the README's screenshot again: the editor with docs/readme-picture.txt
# opened in it, drawn on the offscreen platform, saved as docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build="${TESSELVO_BUILD_DIR:-build}"
cmake -S . -B "$build"
cmake --build "$build" -j"$(nproc)" --target readme_screenshot
QT_QPA_PLATFORM=offscreen "$build/editor/readme_screenshot" docs/readme-picture.txt docs/screenshot.png
echo "docs/screenshot.png written"
