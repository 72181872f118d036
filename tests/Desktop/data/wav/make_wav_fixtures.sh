#!/usr/bin/env bash
# Makes the WAV fixtures of the desktop sound tests (committed; run again only
# to change them). Two independent writers make the files, sox and Python's
# wave module, and sox extracts the raw samples the tests expect to be played.
set -euo pipefail
cd "$(dirname "$0")"

# 16-bit stereo sine, 8000 Hz, 10 ms (sox).
sox -n -r 8000 -c 2 -b 16 -e signed-integer sox_s16_stereo.wav synth 0.01 sine 440 sine 660
# 8-bit mono ramp, 11025 Hz, 101 frames: an odd data size, so the data chunk
# is followed by a pad byte and a trailing chunk (Python's wave module).
python3 - <<'PY'
import struct, wave
with wave.open("py_u8_mono.wav", "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(1)
    w.setframerate(11025)
    w.writeframes(bytes((i * 7 + 3) & 0xFF for i in range(101)))
data = open("py_u8_mono.wav", "rb").read()
data += b"\0" if len(data) % 2 else b""
data += b"LIST" + struct.pack("<I", 4) + b"INFO"
data = data[:4] + struct.pack("<I", len(data) - 8) + data[8:]
open("py_u8_mono.wav", "wb").write(data)
PY
# Refused formats: 32-bit float (tag 3) and a 3-channel file, which sox
# writes as WAVE_FORMAT_EXTENSIBLE (tag 0xFFFE).
sox -n -r 8000 -c 1 -b 32 -e floating-point sox_float.wav synth 0.005 sine 440
sox -n -r 8000 -c 3 -b 16 -e signed-integer sox_extensible.wav synth 0.005 sine 440

for f in sox_s16_stereo py_u8_mono; do
  sox "$f.wav" -t raw "$f.raw"
done
