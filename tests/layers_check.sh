#!/usr/bin/env bash
# Layers point downward: platform, model, engine and framework include nothing from ui/ or app/,
# platform and model nothing from engine/,
# ui/ reaches the rest only through its PageContext: nothing from app/, engine/ or platform/,
# and within ui/ a control (ui/controls/) includes no page (ui/pages/): pages are made of controls.
# usage: layers_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
found=$(grep -rnE '#include +"[./]*(app|ui)/' platform model engine framework || true
        grep -rnE '#include +"[./]*engine/' platform model || true
        grep -rnE '#include +"[./]*(app|engine|platform)/' ui || true
        grep -rnE '#include +"([./]*/)?(ui/)?pages/' ui/controls || true)
[ -z "$found" ] || { printf 'FAIL: includes that point upward:\n%s\n' "$found"; exit 1; }
echo "layers: no include points upward"
