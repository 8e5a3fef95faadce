#!/usr/bin/env bash
# The long-running program must not load GIO or GObject: their libraries (and the ones they bring)
# would stay mapped for its whole life. The helper that writes GSettings for it needs GIO, which
# shows that the check reads the libraries at all.
# Usage: needed_libraries_test.sh <Quellmark> <quellmark-desktop-settings>
set -euo pipefail
command -v readelf >/dev/null || { echo "SKIPPED: readelf is missing"; exit 77; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
program=$(needed "$1")
helper=$(needed "$2")
grep -q '^libQt6Core\.so' <<<"$program" || { echo "FAILED: no libraries read from $1"; exit 1; }
grep -q '^libgio-2\.0\.so' <<<"$helper" || { echo "FAILED: the helper $2 does not need GIO"; exit 1; }
if unwanted=$(grep -E '^lib(gio|gobject)-2\.0\.so' <<<"$program"); then
  echo "FAILED: $1 needs $unwanted"
  exit 1
fi
echo "$1 needs: $(tr '\n' ' ' <<<"$program")"
