#!/bin/sh
# The image import beside chafa, the converter people use for text art from
# images: quality on the test images (image_quality --chafa), and a
# 4,000 x 3,000 JPEG imported at 80 cells as whole processes, CPU time (user
# + system) and peak memory (/usr/bin/time), median of RUNS runs each.
#
# Usage: bench/editor/import_beside_chafa.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR: a Release build with Tesselvo, image_quality and make_photo_jpeg
#   (default build-rel). chafa comes from Debian's packages; it is installed
#   here when missing, for this benchmark only.
set -eu
build=${1:-build-rel}
runs=${2:-5}

if ! command -v chafa >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y chafa || { $sudo apt-get update && $sudo apt-get install -y chafa; }
fi
chafa --version | head -1

"$build/bench/model/image_quality" --chafa 80 800 600

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/editor/make_photo_jpeg" "$work/photo.jpg"

# Runs a command RUNS times; prints the median CPU seconds and peak kB.
measure() {
    : >"$work/cpu"
    : >"$work/mem"
    for i in $(seq "$runs"); do
        /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >/dev/null 2>&1
        awk '{ printf "%.3f\n", $1 + $2 }' "$work/time" >>"$work/cpu"
        awk '{ print $3 }' "$work/time" >>"$work/mem"
    done
    middle=$(( (runs + 1) / 2 ))
    echo "$(sort -n "$work/cpu" | sed -n "${middle}p") $(sort -n "$work/mem" | sed -n "${middle}p")"
}

ours=$(measure "$build/editor/Tesselvo" --import-image "$work/photo.jpg" --width 80 "$work/out.txt")
theirs=$(measure chafa -f symbols --symbols vhalf -c 16 -s 80 --animate off "$work/photo.jpg")
echo
echo "4,000 x 3,000 JPEG at 80 cells, whole process, median of $runs (load: $(cut -d' ' -f1-3 /proc/loadavg)):"
echo "$ours $theirs" | awk '{
    printf "| | CPU time | peak memory |\n|---|---|---|\n"
    printf "| Tesselvo --import-image | %.0f ms | %.1f MB |\n", $1 * 1000, $2 / 1024
    printf "| chafa --symbols vhalf -c 16 -s 80 | %.0f ms | %.1f MB |\n", $3 * 1000, $4 / 1024
    printf "| ratio | %.2fx (target at most 0.7x) | %.2fx (target at most 1x) |\n", $1 / $3, $2 / $4 }'
