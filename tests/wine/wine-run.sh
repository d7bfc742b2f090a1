#!/usr/bin/env bash
# ctest's cross-compiling emulator: runs a Windows test program under Wine in the test prefix.
source "$(dirname "$0")/prefix.sh"
zb_prefix_ready
exec "$ZB_WINE" "$@"
