#!/usr/bin/env bash
# Sets up, builds, and renders the demo MIDI file through the bridge hosting the test instrument.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
mkdir -p build/demo
./build/aaxhost render build/bundle/Quorvel.aaxplugin --midi examples/demo.mid --out build/demo/demo.wav
