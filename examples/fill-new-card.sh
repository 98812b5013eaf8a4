#!/usr/bin/env bash
# Fill a card image from a folder of disc images.
#
#   examples/fill-new-card.sh card.img 512M ~/bbc/discs
#
# Formats the card image if it does not exist yet, then writes a script with
# one ADD line for every disc image in the folder that it has not added
# before, and runs it once. The files it added are listed in <card>.fill.done,
# so the script can be run again after new images have arrived in the folder:
# it adds only those.
#
#   *.ssd            single-sided DFS                    ADD DFS DISC N
#   *.dsd            double-sided DFS, tracks interleaved ADD DFS DISC I
#   *.adf *.ads *.adm ADFS, sides one after the other     ADD ADFS DISC N
#   *.adl            ADFS 640K, tracks interleaved        ADD ADFS DISC I
#
# Each disc is named after its file name. An object name is one word of at
# most 48 printable characters, and case does not count, so other characters
# become '_' and a name that is taken already gets "~2", "~3", ... at its end.
#
# The script is kept beside the card as <card>.fill.txt, so that a warning
# about "line 1.7" points at a line you can read. Varnok checks every line
# before it writes anything: a bad file stops the run with the card as it was.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 CARD-IMAGE SIZE FOLDER   (SIZE as for varnok-format -s, e.g. 512M)" >&2
  exit 2
fi
card=$1 size=$2 folder=$3
script=$card.fill.txt
done_list=$card.fill.done

if [ ! -e "$card" ]; then
  varnok-format -d"$card" -s"$size"
fi

# The names on the card already (live entries: flags 00), in lower case.
declare -A taken=()
while IFS= read -r name; do
  taken[${name,,}]=1
done < <(varnok -d"$card" -l | awk '/^[0-9a-f]{2} [0-9a-f]{2} 00 [0-9a-f]{8} \+ / {
  sub(/^[^)]*\) /, ""); print }')

# The files added by earlier runs.
declare -A added_before=()
if [ -f "$done_list" ]; then
  while IFS= read -r file; do added_before[$file]=1; done <"$done_list"
fi

# Sets `name` to a free object name for a file: its name with unusable
# characters replaced, at most 48 characters, made unique with a suffix.
object_name() {
  local base number=1
  base=$(printf '%s' "$1" | tr -c 'A-Za-z0-9_.\n-' '_')
  name=${base:0:48}
  while [ -n "${taken[${name,,}]:-}" ]; do
    number=$((number + 1))
    name=${base:0:$((48 - ${#number} - 1))}~$number
  done
  taken[${name,,}]=1
}

new_files=()
{
  echo "# Written by fill-new-card.sh from $folder"
  echo "# Compact and shrink every disc on the way in: saves card space."
  echo "DO SHRINK"
  shopt -s nullglob nocaseglob
  for f in "$folder"/*.ssd "$folder"/*.dsd "$folder"/*.adf "$folder"/*.ads "$folder"/*.adm \
           "$folder"/*.adl; do
    file=$(basename "$f")
    [ -n "${added_before[$file]:-}" ] && continue
    object_name "$file"
    case ${f,,} in
      *.ssd) echo "ADD DFS DISC N $name $f" ;;
      *.dsd) echo "ADD DFS DISC I $name $f" ;;
      *.adl) echo "ADD ADFS DISC I $name $f" ;;
      *) echo "ADD ADFS DISC N $name $f" ;;
    esac
    new_files+=("$file")
  done
} >"$script"

if [ ${#new_files[@]} -eq 0 ]; then
  echo "Nothing to add: every disc image in $folder was added before."
  exit 0
fi
echo "Adding ${#new_files[@]} disc images (script: $script)"
varnok -d"$card" -l "$script"
printf '%s\n' "${new_files[@]}" >>"$done_list"
