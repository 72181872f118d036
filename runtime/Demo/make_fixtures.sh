#!/usr/bin/env bash
# Makes the fixture GUI of KV_OndrivelDemo: the configuration, the resource
# lists, the generated images and the dialog, written by KV_MakeFixtures with
# the framework's XML stream writer into a folder, with the font DejaVu Sans
# (package fonts-dejavu-core) copied beside them, and packed by
# tools/pack_resources.py into the resource archive the board simulator loads
# into its flash. The folder defaults to one beside the
# archive, so that a run never rewrites the checked-in runtime/Demo/fixtures
# (pass that folder explicitly to remake them).
# Usage: runtime/Demo/make_fixtures.sh <KV_MakeFixtures> <archive> [<folder>]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
maker=$1
archive=$2
folder=${3:-"$(dirname "$archive")/fixtures"}
mkdir -p "$folder"
"$maker" "$folder"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$folder/DejaVuSans.ttf"
python3 "$root/tools/pack_resources.py" "$folder" "$archive"
