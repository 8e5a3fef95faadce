#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quellmark from its program folder.
# With no real mouse (USB 04D9:A116) attached, the program talks to the emulated mouse,
# whose memory is kept in build/emulator-state.bin between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

real_mouse=0
for uevent in /sys/class/hidraw/*/device/uevent; do
  [ -r "$uevent" ] || continue
  if grep -qi '^HID_ID=.*:000004D9:0000A116' "$uevent"; then real_mouse=1; fi
done
if [ "$real_mouse" = 0 ]; then
  export QUELLMARK_EMULATOR="$PWD/build/emulator-state.bin"
  echo "No mouse attached: using the emulated mouse ($QUELLMARK_EMULATOR)."
fi

if [ -x build/Quellmark/Quellmark ]; then
  exec build/Quellmark/Quellmark "$@"
elif [ -x build/Quellmark/quellmark-cli ]; then
  exec build/Quellmark/quellmark-cli list ${QUELLMARK_EMULATOR:+--emulator="$QUELLMARK_EMULATOR"}
else
  echo "Built into build/Quellmark/ (no executable yet)."
fi
