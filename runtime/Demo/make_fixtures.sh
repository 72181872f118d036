#!/usr/bin/env bash
# Makes the fixture GUI of KV_OndrivelDemo: the configuration and the dialog,
# written by KV_MakeFixtures with the framework's XML stream writer into
# runtime/Demo/fixtures, and packed by tools/pack_resources.py into the
# resource archive the board simulator loads into its flash.
# Usage: runtime/Demo/make_fixtures.sh <KV_MakeFixtures> <archive>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
maker=$1
archive=$2
mkdir -p "$here/fixtures"
"$maker" "$here/fixtures"
python3 "$root/tools/pack_resources.py" "$here/fixtures" "$archive"
