#!/usr/bin/env bash
# Fill a card image from a folder of disc images, tapes and ROMs.
#
#   examples/fill-new-card.sh card.img 512M ~/bbc/discs
#
# Formats the card image if it does not exist yet, then adds the folder with
# ADD FOLDER, every disc compacted and shrunk on the way in (DO SHRINK). ADD
# FOLDER chooses each file's type and lacing by what reads sound (the
# extension breaks ties), names the object after the file, and skips files
# whose objects the card holds already: run it again after new images have
# arrived in the folder and it adds only those. To see the plan first:
#
#   varnok -dcard.img -n -c "DO SHRINK" -c "ADD FOLDER ~/bbc/discs"
#
# Varnok checks every file before it writes anything: a bad file stops the
# run with the card as it was.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 CARD-IMAGE SIZE FOLDER   (SIZE as for varnok-format -s, e.g. 512M)" >&2
  exit 2
fi
card=$1 size=$2 folder=$3

if [ ! -e "$card" ]; then
  varnok-format -d"$card" -s"$size"
fi
varnok -d"$card" --list -c "DO SHRINK" -c "ADD FOLDER $folder"
