#!/usr/bin/env bash
# Pictures of the main window with each menu window open on the demo company, taken under a bare
# Xvfb server (no window manager), for a person to look at.
#   scripts/screenshots.sh [FOLDER]   (default: screenshots/ in the working copy)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-screenshots}")
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${DAFTAR_BUILD_TYPE:-Debug}" >/dev/null
ninja -C build test_vouchers
mkdir -p "$folder"
DAFTAR_SCREENSHOTS="$folder" xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/test_vouchers --gtest_also_run_disabled_tests \
  --gtest_filter='*WindowSizesTest.DISABLED_PicturesOfEveryMenuWindow/SQLite'
echo "pictures in $folder"
