#!/usr/bin/env bash
# Fill a new card image from a folder of disc images.
#
#   examples/fill-new-card.sh card.img 512M ~/bbc/discs
#
# Formats the card image, then writes a script with one ADD line per *.ssd
# (single-sided DFS), *.dsd (double-sided DFS, interleaved) and *.adf (ADFS)
# file, naming each disc after its file name, and runs it once. Varnok checks every
# line before it writes anything, so a bad file stops the run with the card
# still empty.
set -euo pipefail
card=$1 size=$2 folder=$3

varnok-format -d"$card" -s"$size"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
  echo "# Compact and shrink every disc on the way in: saves card space."
  echo "DO SHRINK"
  for f in "$folder"/*.ssd "$folder"/*.dsd "$folder"/*.adf; do
    [ -e "$f" ] || continue
    # Object names are one word of printable characters, at most 48 long.
    name=$(basename "$f" | tr -c 'A-Za-z0-9_.\n-' '_' | cut -c1-48)
    case $f in
      *.ssd) echo "ADD DFS DISC N $name $f" ;;
      *.dsd) echo "ADD DFS DISC I $name $f" ;;
      *.adf) echo "ADD ADFS DISC N $name $f" ;;
    esac
  done
} >"$script"
varnok -d"$card" -l "$script"
