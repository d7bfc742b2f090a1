#!/usr/bin/env bash
# Puts the console-tool stand-ins where the program looks for the real tools, in the test prefix:
# system32\powercfg.exe, system32\WindowsPowerShell\v1.0\powershell.exe, system32\dism.exe, and
# gives powercfg a fresh PC's state.
# Usage: install-standins.sh POWERCFG_EXE POWERSHELL_EXE DISM_EXE
set -euo pipefail
source "$(dirname "$0")/prefix.sh"
zb_prefix_ready
sys=$(zb_system32)
install -m 755 "$1" "$sys/powercfg.exe"
mkdir -p "$sys/WindowsPowerShell/v1.0"
install -m 755 "$2" "$sys/WindowsPowerShell/v1.0/powershell.exe"
install -m 755 "$3" "$sys/dism.exe"
# Wine has a dism.exe of its own, which it prefers to the file in system32 unless told otherwise.
zb_wine_setup reg add 'HKCU\Software\Wine\DllOverrides' /v dism.exe /d native /f
# powercfg's first run writes its plans where Windows keeps them in the registry: none are left
# there from an earlier state.
for key in 'HKLM\SYSTEM\CurrentControlSet\Control\Power\User\PowerSchemes' \
  'HKLM\SYSTEM\CurrentControlSet\Control\Power\PowerSettings'; do
  "$ZB_WINE" reg delete "$key" /f </dev/null >/dev/null 2>&1 || true
done
rm -rf "$WINEPREFIX/drive_c/zb-standins"
mkdir -p "$WINEPREFIX/drive_c/zb-standins"
echo "stand-ins installed in $sys"
