#!/usr/bin/env bash
# Keeps the libraries below the framework: no file under libs/ includes a
# header that lives under framework/ or runtime/. The one exception is the
# array stack's underflow exception, which belongs to the framework's
# exception family.
set -euo pipefail
cd "$(dirname "$0")/.."
allowed="GUIStackUnderflowException.h"
upper=$(find framework runtime -name '*.h' -printf '%f\n' | sort -u)
bad=0
while IFS=: read -r file line include; do
  name=$(sed -E 's/.*#include *"([^"]+)".*/\1/' <<<"$include")
  base=${name##*/}
  [ "$base" = "$allowed" ] && continue
  if grep -qxF "$base" <<<"$upper" && ! find libs sim -name "$base" | grep -q .; then
    echo "check_layers: $file:$line includes $name, a header of the framework or the runtime"
    bad=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s*"' libs)
[ "$bad" = 0 ] && echo "check_layers: the libraries include nothing of the framework or the runtime"
exit "$bad"
