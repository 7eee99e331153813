#!/usr/bin/env bash
# Starts the real program on a copy of its folder and checks that it is still
# running at the login dialog a few seconds later: everything the program
# builds before the login (settings, lock, data module, main window with all
# its pages, dialogs) ran without a crash. The test fixtures build these
# objects in their own order, so only the program itself shows this.
set -u
program_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$program_dir"/. "$work"/
rm -f "$work"/*.lock
QT_QPA_PLATFORM=offscreen timeout 8 "$work"/fabricdesk >"$work"/out.txt 2>&1
rc=$?
if [ "$rc" -ne 124 ]; then
  echo "the program ended with status $rc before the login was answered:"
  cat "$work"/out.txt
  exit 1
fi
echo "the program was waiting at the login dialog"
