#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: floor_pixels.sh YEARCAL_BENCH FLOOR_WINDOW IMAGE_DIFF
# Grabs both windows after their first paint and requires 0 differing pixels; where they
# differ, floor-pixels.png (in the working directory) shows where in red.
set -eu
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$1" --bench-grab "$dir/yearcal.png"
"$2" --bench-grab "$dir/floor.png"
"$3" "$dir/yearcal.png" "$dir/floor.png" floor-pixels.png
