#!/usr/bin/env bash
# Installs what is missing, builds the program and the administrator's tool (not the tests), creates
# the demo company in demo-data/ when there is none, and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${DAFTAR_BUILD_TYPE:-Debug}" >/dev/null
cmake --build build --target daftar daftar-admin
data=$PWD/demo-data
if [ ! -f "$data/config/StartInfo.ini" ]; then
  set -a; . scripts/demo.env; set +a
  rm -rf "$data"
  build/tools/daftar-admin demo --server "$data/server" --config-dir "$data/config"
else
  # A demo written by an older build is brought up to the program's schema.
  build/tools/daftar-admin init --server "$data/server" >/dev/null
fi
# The program reads its configuration beside its executable.
cp "$data/config/StartInfo.ini" build/app/StartInfo.ini
exec build/app/daftar "$@"
