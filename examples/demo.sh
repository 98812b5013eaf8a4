#!/usr/bin/env bash
# The demo behind `make demo`: formats a card image, fills it from sample files
# that the build makes itself, lists it (with the discs' contents), checks it,
# shows a dry run, renames, extracts a disc and backs the card up, then
# restores the backup onto a second card. Everything happens in
# <build>/demo-run, made afresh each time; the card images and the backup
# stay there to look at. <build>/demo is the user's: the demo only puts the
# sample files there (replacing older samples, nothing else), for the
# README's commands to work on.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
examples=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/demo"
"$build/make-samples" "$build/demo"
demo=$build/demo-run
rm -rf "$demo"
mkdir -p "$demo"
cd "$demo"
export PATH="$build:$PATH"

step() {
  printf '\n\n######## %s\n' "$*"
}

step "Making the sample files (discs, a tape, a file, a tool)"
make-samples .
ls -l

step "Formatting a 16M card image"
varnok-format -dcard.img -s16M

step "Adding discs, a tape, a file and a tool; creating a DFS disc and a file room"
cat "$examples/demo-fill.txt"
varnok -dcard.img -l "$examples/demo-fill.txt"

step "Listing the card as a table, with the files inside every disc"
varnok -dcard.img --list --contents

step "Checking the card: every object header, FS ROM and disc"
varnok -dcard.img --check

step "A dry run shows what a script would do, and writes nothing"
varnok -dcard.img -n -c "DO SHRINK" -c "ADD ADFS DISC N WORK2 work.adf"

step "Renaming a disc"
varnok -dcard.img -l -c "RENAME DFS DISC BLANK SCRATCH"

step "Extracting the double-sided disc again, interleaved"
varnok -dcard.img -c "EXTRACT DFS DISC I GAMES2 games2-out.dsd"
cmp games.dsd games2-out.dsd && echo "games2-out.dsd is identical to games.dsd"

step "Backing the card up"
varnok -dcard.img -c "BACKUP backup"
cat backup/script

step "Restoring the backup onto a fresh card"
varnok-format -drestored.img -s16M
(cd backup && varnok -d../restored.img -l script)

printf '\nThe sample files are in %s, for the README'"'"'s commands.\n' "$build/demo"
