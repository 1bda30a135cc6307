#!/usr/bin/env bash
# CI checks that keep the layers and the builds users run: the include table
# (scripts/layers.txt, with the check's self-test on planted includes first).
# Called once from scripts/test.sh; runs from any folder.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/check-layers.sh --self-test
scripts/check-layers.sh
