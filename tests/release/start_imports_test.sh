#!/usr/bin/env bash
# The DLLs a program imports are loaded before its first line runs. The window must start with
# Windows' own DLLs only, and only those it needs at once: the HTTP, crypto and file-dialog stacks
# are loaded when first used (platform/system_library.h), since under Wine each brings megabytes of
# further DLLs into a window that may never use them.
#   start_imports_test.sh OBJDUMP PROGRAM EXPECTED...
set -euo pipefail
objdump=$1 program=$2
shift 2
expected=$(printf '%s\n' "$@" | tr 'A-Z' 'a-z' | sort)
actual=$("$objdump" -p "$program" | awk '/DLL Name:/ {print tolower($3)}' | sort)
if [ "$actual" != "$expected" ]; then
  echo "$(basename "$program") imports:"
  diff <(echo "$expected") <(echo "$actual") | sed -n 's/^</  missing: /p; s/^>/  not expected: /p'
  exit 1
fi
echo "$(basename "$program") imports only: $(echo $actual)"
