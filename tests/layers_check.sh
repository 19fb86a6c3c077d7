#!/usr/bin/env bash
# Layers point downward: platform, model, engine and framework include nothing from ui/ or app/,
# and ui/ nothing from app/.
# usage: layers_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
found=$(grep -rnE '#include +"[./]*(app|ui)/' platform model engine framework || true
        grep -rnE '#include +"[./]*app/' ui || true)
[ -z "$found" ] || { printf 'FAIL: includes that point upward:\n%s\n' "$found"; exit 1; }
echo "layers: no include points upward"
