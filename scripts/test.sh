#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on SQLite and on a throwaway PostgreSQL
# server that this script starts and removes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
eval "$(scripts/pg-test-server.sh start)"
trap 'scripts/pg-test-server.sh stop "$DAFTAR_TEST_PG_DIR"' EXIT
export DAFTAR_TEST_REQUIRE_PG=1 DAFTAR_TEST_REQUIRE_TOOLS=1 QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
