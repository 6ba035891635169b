#!/usr/bin/env bash
# The client reaches the server side only through server/api/: fails, naming each line, when a
# folder of the client or the administrator's tool includes any other header of server/. tests/ may.
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
found=0
for dir in app base core platform tools chart vouchers notes periods inquiry reports reconciliation; do
    [ -d "$dir" ] || continue
    while IFS= read -r line; do
        echo "private server include: $line"
        found=1
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]server/' "$dir" \
                 --include='*.cpp' --include='*.h' | grep -vE '[<"]server/api/')
done
exit $found
