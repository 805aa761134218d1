#!/usr/bin/env bash
# Fails when an executable imports a DLL that Windows does not bring itself, such as the
# compiler's libstdc++-6.dll or libwinpthread-1.dll.
#   system-dlls-only.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump="$1"
shift
allowed='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|comctl32|imm32|uxtheme|version|api-ms-win-crt-[a-z0-9-]+|ucrtbase)\.dll$'
status=0
for program in "$@"; do
  while read -r dll; do
    if ! [[ "${dll,,}" =~ $allowed ]]; then
      echo "$(basename "$program") needs $dll" >&2
      status=1
    fi
  done < <("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
done
exit "$status"
