#!/usr/bin/env bash
# Writes the fuzz targets' seed corpus, small files made here from nothing:
# pictures drawn by ImageMagick and Python, a resource archive holding a few
# of them, sounds, and scripts. The corpus is kept in the tree; run this only
# to make it anew. Inputs kept as regressions of faults the fuzzers found
# (named regression-*) are not written here and stay as they are.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p corpus && cd corpus
mkdir -p picture_decoder resource_store sound_file_check script_reader
convert=/usr/bin/convert-im6.q16

$convert -size 8x6 gradient:red-blue -quality 60 -strip picture_decoder/baseline.jpg
$convert -size 9x7 plasma:fractal -seed 7 -interlace JPEG -quality 50 -strip picture_decoder/progressive.jpg
$convert -size 5x3 gradient:gray-white -colorspace Gray -strip picture_decoder/grey.jpg
$convert -size 6x2 gradient:green-yellow -strip BMP3:picture_decoder/answer24.bmp
$convert -size 4x4 gradient:white-black -type Palette -colors 4 -strip BMP3:picture_decoder/palette.bmp
$convert -size 7x5 gradient:orange-purple -alpha set -channel A -evaluate set 50% -strip picture_decoder/alpha.png
$convert -size 3x3 xc:black -type Grayscale -strip picture_decoder/grey.png

python3 - <<'PY'
import io, struct, wave, zipfile

pictures = {name: open("picture_decoder/" + name, "rb").read() for name in ("baseline.jpg", "answer24.bmp")}
# A damaged picture: a JPEG cut off in its middle.
open("picture_decoder/cut.jpg", "wb").write(pictures["baseline.jpg"][: len(pictures["baseline.jpg"]) // 2])

def archive(path, entries):
    with zipfile.ZipFile(path, "w") as z:
        for name, data, method in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data)

archive("resource_store/small.zip", [
    ("CUSTOM/en-US/VASKARSTART1", pictures["baseline.jpg"], zipfile.ZIP_STORED),
    ("CUSTOM/nl-BE/VASKARLINKIMAGE", pictures["baseline.jpg"], zipfile.ZIP_STORED),
    ("CUSTOM/en-US/TALK1FRIEND", pictures["answer24.bmp"], zipfile.ZIP_DEFLATED),
    ("STRING/en-US/2", b"5", zipfile.ZIP_STORED),
    ("STRING/en-US/3", b"2", zipfile.ZIP_STORED),
])
archive("resource_store/odd_names.zip", [
    ("CUSTOM/NOLANGUAGE", b"x", zipfile.ZIP_STORED),
    ("CUSTOM/en-US/A/B", b"y", zipfile.ZIP_STORED),
    ("/en-US/EMPTYTYPE", b"z", zipfile.ZIP_STORED),
    ("TEXT/en-US/STORY", b"Once upon a time " * 20, zipfile.ZIP_DEFLATED),
])

def wav(path, channels, rate, width, frames, before=b""):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(bytes((i * 37) & 0xFF for i in range(frames * channels * width)))
    data = buffer.getvalue()
    if before:  # a chunk of its own before the format
        body = data[12:]
        data = b"RIFF" + struct.pack("<I", 4 + len(before) + len(body)) + b"WAVE" + before + body
    open(path, "wb").write(data)

wav("sound_file_check/mono8k.wav", 1, 8000, 2, 12)
wav("sound_file_check/stereo44k.wav", 2, 44100, 2, 6)
wav("sound_file_check/eight_bit.wav", 1, 22050, 1, 9, before=b"LIST" + struct.pack("<I", 5) + b"INFOx\0")
# The start of an MP3 with its tag, and of an Ogg stream: compressed sounds
# are checked by their size only.
open("sound_file_check/tagged.mp3", "wb").write(b"ID3\x04\x00\x00\x00\x00\x00\x00" + b"\xff\xfb\x90\x64" + bytes(60))
open("sound_file_check/stream.ogg", "wb").write(b"OggS\x00\x02" + bytes(40))

scripts = {
    "play.script": "click launcher 228 172      # play\nwait 5000\nclick game 316 192\nkey game X\ndump\n",
    "keys.script": "down game S\nrepeat game S\nup game S\nkey journal Escape\nkey game 88\nclose game\n",
    "bom.script": "\ufeff# a byte-order mark first\r\nwait 18446744073709551616\r\n\tclick journal -5 7\r\n",
    "bad.script": "click game 1\n",
}
for name, text in scripts.items():
    open("script_reader/" + name, "wb").write(text.encode())
PY
ls -l ./*/
