#!/usr/bin/env bash
# The Debian package end to end: built with cpack, installed with dpkg -i (apt-get -f install for
# its dependencies), its desktop entry and AppStream description validated, then used by an
# ordinary user made for the test: the installed program under an X server of that user's own
# with the emulated mouse, a change applied and saved into the user's own profile folder with
# nothing written under the install prefix, quellmark-cli from its launcher; finally purged, and
# nothing of it may be left. The machine is put back on every exit, failed or not.
# Usage: package_test.sh <build folder>
set -euo pipefail
build=$1
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installs a package and creates a user: runs as root only"
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli Xvfb xdotool useradd setpriv; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
done
if dpkg-query -W -f='${Status}' quellmark 2>/dev/null | grep -q 'installed'; then
  skip "quellmark is installed on this machine already; the test would replace and purge it"
fi

prefix=/usr
program_dir=$prefix/lib/quellmark
installed_files=("$program_dir" "$program_dir/quellmark-desktop-settings" "$prefix/bin/quellmark" "$prefix/bin/quellmark-cli"
                 "$prefix/share/applications/example.quellmark.Quellmark.desktop"
                 "$prefix/share/metainfo/example.quellmark.Quellmark.metainfo.xml"
                 "$prefix/lib/udev/rules.d/70-quellmark.rules"
                 "$prefix/share/icons/hicolor/48x48/apps/example.quellmark.Quellmark.png")
work=$(mktemp -d /tmp/qm-package-XXXXXX)
chmod 755 "$work"
user=qmpkg$$
user_made=0
installed=0
xvfb_pid=
program_pid=
cleanup() {
  set +e
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  [ "$installed" = 1 ] && dpkg --purge quellmark >/dev/null 2>&1
  [ "$user_made" = 1 ] && userdel --remove "$user" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Becomes a command run as the test user with a fresh environment of its own: call it in a
# subshell, "( as_user ... )", or in the background, where $! is then the command's own process.
as_user() {
  exec setpriv --reuid="$user" --regid="$user" --init-groups \
    env -i PATH=/usr/bin:/bin HOME="$work/home" USER="$user" LOGNAME="$user" \
    XDG_RUNTIME_DIR="$work/run" "$@"
}
# Ends a background process with SIGTERM; its exit status lands in $stopped. One that does not
# end is killed after a while, so that a hang fails the test instead of stalling it.
stop() {
  kill -TERM "$1" 2>/dev/null || true
  (sleep 60; kill -KILL "$1" 2>/dev/null) </dev/null >/dev/null 2>&1 &
  local watchdog=$!
  stopped=0
  wait "$1" || stopped=$?
  kill "$watchdog" 2>/dev/null || true
}

echo "== building the package"
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/quellmark_*.deb)
ls -l "$deb"
dpkg-deb -f "$deb" Package Depends Installed-Size

echo "== installing it"
installed=1
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || true
apt-get -f install -y -q -o DPkg::Lock::Timeout=300 >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "apt-get -f install"; }
dpkg-query -W -f='${Status}\n' quellmark | grep -q 'install ok installed' || { cat "$work/dpkg.log"; fail "not installed"; }
for file in "${installed_files[@]}"; do [ -e "$file" ] || fail "$file is missing"; done
[ "$(readlink -f $prefix/bin/quellmark)" = "$program_dir/Quellmark" ] || fail "the launcher does not lead to the program"
desktop-file-validate "$prefix/share/applications/example.quellmark.Quellmark.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/example.quellmark.Quellmark.metainfo.xml" || fail "AppStream description"
# What the install prefix holds now; after the user's run it must be the same.
(cd "$program_dir" && find . -printf '%p %s %T@\n' | sort) >"$work/prefix-before"

echo "== as an ordinary user"
useradd --home-dir "$work/home" --create-home --shell /bin/sh --user-group "$user"
user_made=1
install -d -m 700 -o "$user" -g "$user" "$work/run" "$work/session"
data="$work/home/.local/share/quellmark"

# An X server of the user's own on a display it picks itself.
as_user Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$work/session/display" \
  </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do [ -s "$work/session/display" ] && break; sleep 0.1; done
display=:$(head -n1 "$work/session/display")
[ "$display" != : ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

as_user DISPLAY="$display" QUELLMARK_EMULATOR="$work/session/mouse-state" QUELLMARK_TRACE=1 \
  $prefix/bin/quellmark </dev/null >"$work/session/program.log" 2>&1 &
program_pid=$!
window=
for _ in $(seq 300); do
  window=$(DISPLAY="$display" xdotool search --onlyvisible --name '^Quellmark$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/session/program.log"; fail "the installed program showed no window"; }
[ -f "$data/config0.bin" ] || fail "the user's profile folder $data was not filled"
cmp -s "$data/config0.bin" "$program_dir/config0.bin" || fail "the profile folder was not filled from the installed defaults"

# The window's own coordinates: open the axis panel, drag the X slider to another value, Apply.
eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$window")"
xdo() { DISPLAY="$display" xdotool "$@"; }
xdo mousemove $((X + 100)) $((Y + 185)) click 1
xdo mousemove $((X + 42)) $((Y + 239)) mousedown 1 mousemove $((X + 120)) $((Y + 239)) \
    mousemove $((X + 183)) $((Y + 239)) mouseup 1
xdo mousemove $((X + 951)) $((Y + 619)) click 1
for _ in $(seq 600); do
  cmp -s "$data/config0.bin" "$program_dir/config0.bin" || break
  sleep 0.1
done
cmp -s "$data/config0.bin" "$program_dir/config0.bin" &&
  { cat "$work/session/program.log"; fail "Apply changed nothing in $data/config0.bin"; }
[ "$(stat -c %U "$data/config0.bin")" = "$user" ] || fail "the profile file does not belong to the user"
echo "Apply saved into $data"
# The desktop settings went through the helper beside the installed program.
grep -q 'cannot be started' "$work/session/program.log" &&
  { cat "$work/session/program.log"; fail "the program did not find quellmark-desktop-settings"; }

stop "$program_pid"
program_pid=
[ "$stopped" -eq 0 ] || { cat "$work/session/program.log"; fail "the program ended with status $stopped"; }
(cd "$program_dir" && find . -printf '%p %s %T@\n' | sort) >"$work/prefix-after"
diff "$work/prefix-before" "$work/prefix-after" || fail "the user's run changed $program_dir"

(as_user $prefix/bin/quellmark-cli --emulator="$work/session/mouse-state" read-config) >"$work/session/cli.out" 2>&1 ||
  { cat "$work/session/cli.out"; fail "quellmark-cli read-config"; }
grep -q '^config=[0-9a-f]\+$' "$work/session/cli.out" || { cat "$work/session/cli.out"; fail "read-config printed no config"; }
echo "quellmark-cli read-config from $prefix/bin works"

echo "== purging it"
dpkg --purge quellmark >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "dpkg --purge"; }
installed=0
for file in "${installed_files[@]}"; do [ ! -e "$file" ] && [ ! -L "$file" ] || fail "$file is left after purge"; done
[ -f "$data/config0.bin" ] || fail "purge removed the user's own profile files"
echo "installed, used by $user, purged: nothing left"
