#!/bin/sh
# A picture of the clinic whose disk fills up during play: a save is made on a small tmpfs,
# the disk is then filled to within a few kilobytes, and the game is photographed after the
# writes have started failing, with its notice to the player up.
# Arguments: the picture, then the command that runs the game (the save directory and the
# screenshot's flags are added here). Exits 77 (skipped) where no tmpfs may be mounted.
set -eu
shot=$1
shift
rm -f "$shot"
disk=$(mktemp -d "${TMPDIR:-/tmp}/pawclinic-full-disk-shot-XXXXXX")
if ! mount -t tmpfs -o size=1024k tmpfs "$disk" 2>/dev/null; then
    rmdir "$disk"
    echo "cannot mount a small tmpfs (it needs root): skipped"
    exit 77
fi
trap 'umount "$disk"; rmdir "$disk"' EXIT
"$PAWCLINIC" --headless --avatar male --game-seconds 2 --save-dir "$disk/save" >/dev/null
free=$(df -k --output=avail "$disk" | tail -n 1)
dd if=/dev/zero of="$disk/filler" bs=1k count=$((free - 48)) 2>/dev/null
"$@" --save-dir "$disk/save" --screenshot "$shot" --autoplay --avatar male --seed 3 --at 20
