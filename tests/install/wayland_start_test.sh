#!/usr/bin/env bash
# The program under a headless Wayland compositor of its own (weston's headless backend): it
# starts natively on Qt's Wayland plugin with the emulated mouse, reaches its first paint, and
# ends cleanly on SIGTERM with nothing from the program on stderr.
# Usage: wayland_start_test.sh <built program folder>
set -euo pipefail
built=$1
skip() { echo "SKIPPED: $*"; exit 77; }
command -v weston >/dev/null || skip "weston is not installed (scripts/install-deps.sh installs it)"
qt_plugins=$(dirname "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit)")
[ -n "$qt_plugins" ] && [ "$qt_plugins" != . ] || skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"

work=$(mktemp -d /tmp/qm-wayland-XXXXXX)
weston_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill -TERM "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A copy of the program folder: the profile files the program may write stay out of the build.
cp -a "$built" "$work/Quellmark"
mkdir -m 700 "$work/run"
socket=qm-wayland-$$
XDG_RUNTIME_DIR="$work/run" weston --backend=headless-backend.so --socket="$socket" \
  --width=1280 --height=800 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 300); do
  [ -S "$work/run/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log"; echo "weston ended"; exit 1; }
  sleep 0.1
done
[ -S "$work/run/$socket" ] || { cat "$work/weston.log"; echo "weston did not open $socket"; exit 1; }

# A Wayland session: no X display. The desktop's pointer settings are written through GSettings'
# keyfile backend into the test's folder (there is no session bus for dconf here).
env -u DISPLAY -u SESSION_MANAGER \
  XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" GSETTINGS_BACKEND=keyfile \
  QUELLMARK_EMULATOR="$work/mouse-state" QUELLMARK_STARTUP_PROBE=1 \
  "$work/Quellmark/Quellmark" >"$work/out.log" 2>"$work/err.log" &
program_pid=$!
for _ in $(seq 600); do
  grep -q '^first-paint ' "$work/err.log" && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^first-paint ' "$work/err.log"; then
  cat "$work/err.log"
  echo "no first paint under Wayland"
  exit 1
fi

kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=
echo "exit status after SIGTERM: $status"
others=$(grep -v '^first-paint ' "$work/err.log" || true)
[ -z "$others" ] || { echo "stderr:"; echo "$others"; }
[ "$status" -eq 0 ] || { echo "the program did not end cleanly"; exit 1; }
[ -z "$others" ] || { echo "the program wrote to stderr under Wayland"; exit 1; }
echo "started, painted and ended cleanly under Wayland"
