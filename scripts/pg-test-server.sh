#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: a fresh cluster in a temporary folder, reachable only
# through a Unix socket in that folder, with trust authentication and fsync off.
#   scripts/pg-test-server.sh start   prints the export lines for the tests (eval them)
#   scripts/pg-test-server.sh restart DIR   drops every connection, as a restart of the server does
#   scripts/pg-test-server.sh stop DIR
set -euo pipefail

pgbin() {
  local d
  d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$d" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }
  echo "$d"
}

as_owner() {
  if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

case "${1:-}" in
start)
  bin=$(pgbin)
  dir=$(mktemp -d /tmp/daftar-pg.XXXXXX)
  port=5432
  if [ "$(id -u)" = 0 ]; then chown postgres:postgres "$dir"; fi
  as_owner "$bin/initdb" -D "$dir/data" -A trust -U postgres --no-sync -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start \
    -o "-k $dir -p $port -c listen_addresses='' -c fsync=off -c full_page_writes=off -c synchronous_commit=off -c max_connections=300" \
    >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  echo "export DAFTAR_TEST_PG='pg:$dir:$port'"
  echo "export DAFTAR_TEST_PG_USER=postgres"
  echo "export DAFTAR_TEST_PG_DIR='$dir'"
  ;;
restart)
  dir=${2:?folder}
  bin=$(pgbin)
  as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 60 restart >/dev/null
  ;;
stop)
  dir=${2:?folder}
  bin=$(pgbin)
  as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start | restart DIR | stop DIR" >&2
  exit 2
  ;;
esac
