#!/usr/bin/env bash
# The include check must fail on a client file that includes a private server header.
set -u
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/core" "$work/vouchers/list"
printf '#include "server/api/Connection.h"\n' > "$work/core/Fine.cpp"
bash "$root/scripts/check-includes.sh" "$work" || { echo "the check refused a file of the seam"; exit 1; }
printf '#include "server/Session.h"\n' > "$work/vouchers/list/Planted.cpp"
if bash "$root/scripts/check-includes.sh" "$work"; then
    echo "the check passed a private include"
    exit 1
fi
exit 0
