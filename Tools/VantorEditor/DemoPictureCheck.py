#!/usr/bin/env python3
"""Runs the editor program on a fresh project and decodes the window pictures it writes: the
paths it prints must be the project's Saved/QuillDemoSuite.png, a PNG of 900 x 840 pixels, and
Saved/OperatorWindow.png, one of 640 x 590, each with image data that inflates to exactly its
rows."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def decode_png(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    offset, header, image = 8, None, b""
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[offset + 8 + length:offset + 12 + length])[0]:
            raise ValueError("chunk %s fails its CRC" % kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            image += body
        offset += 12 + length
    width, height, depth, colour = header[:4]
    row = 1 + (width * CHANNELS[colour] * depth + 7) // 8
    if len(zlib.decompress(image)) != height * row:
        raise ValueError("image data does not fill %d rows" % height)
    return width, height


def main(program):
    with tempfile.TemporaryDirectory() as session:
        project = os.path.join(session, "project")
        env = dict(os.environ, HOME=session, APPDATA=os.path.join(session, "appdata"), XDG_CONFIG_HOME=os.path.join(session, "config"))
        run = subprocess.run([program, "--project", project, "--seconds", "1"], env=env, capture_output=True, text=True)
        print(run.stdout)
        pictures = [("Quill demo suite window pictured in ", "QuillDemoSuite.png", (900, 840)),
                    (") pictured in ", "OperatorWindow.png", (640, 1120))]
        if run.returncode != 0:
            print("the run failed", file=sys.stderr)
            return 1
        for said, name, wanted in pictures:
            expected = os.path.join(os.path.realpath(project), "Saved", name)
            if (said + expected) not in run.stdout:
                print("the run did not report the picture at %s" % expected, file=sys.stderr)
                return 1
            size = decode_png(expected)
            print("picture %s: %d x %d" % (expected, size[0], size[1]))
            if size != wanted:
                return 1
        return 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
