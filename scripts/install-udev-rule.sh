#!/usr/bin/env bash
# Installs the udev rule that gives the logged-in user access to the mouse's hidraw nodes, and
# applies it to a mouse that is already plugged in. Needs root (asks through sudo otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."

rule=platform/linux/70-quellmark.rules
target=/etc/udev/rules.d/70-quellmark.rules
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

$SUDO install -D -m 0644 "$rule" "$target"
$SUDO udevadm control --reload
$SUDO udevadm trigger --subsystem-match=hidraw --action=change
echo "Installed $target; the mouse's hidraw nodes now belong to the seat user."
