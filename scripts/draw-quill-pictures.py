#!/usr/bin/env python3
"""Draws the widget kit's pictures: simple white shapes on a transparent ground, each at the
largest size the style catalogue uses it at, written as PNG (or SVG for the axis locks) below
Source/Vantor/Quill/Resources. Run it again after changing a shape; the output is committed."""

import os
import struct
import sys
import zlib

SAMPLES = 4  # per axis, for smooth edges
WHITE = (255, 255, 255)


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def ring(cx, cy, outer, inner=0.0):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def frame(x0, y0, x1, y1, width):
    outer, inner = rect(x0, y0, x1, y1), rect(x0 + width, y0 + width, x1 - width, y1 - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


def grid(cells, width):
    # Shapes are drawn on a unit square; lines at each cell edge.
    lines = [rect(i / cells - width / 2, 0, i / cells + width / 2, 1) for i in range(1, cells)]
    lines += [rect(0, i / cells - width / 2, 1, i / cells + width / 2) for i in range(1, cells)]
    return [frame(0, 0, 1, 1, width)] + lines


def arrow(direction):
    shapes = {
        "left": [(0.65, 0.25), (0.35, 0.5), (0.65, 0.75)],
        "right": [(0.35, 0.25), (0.65, 0.5), (0.35, 0.75)],
        "down": [(0.25, 0.4), (0.75, 0.4), (0.5, 0.65)],
    }
    return [polygon(shapes[direction])]


def plus(width=0.14):
    return [rect(0.5 - width / 2, 0.2, 0.5 + width / 2, 0.8), rect(0.2, 0.5 - width / 2, 0.8, 0.5 + width / 2)]


def cross(width=0.1):
    d = width
    return [polygon([(0.2, 0.2 + d), (0.2 + d, 0.2), (0.8, 0.8 - d), (0.8 - d, 0.8)]),
            polygon([(0.8 - d, 0.2), (0.8, 0.2 + d), (0.2 + d, 0.8), (0.2, 0.8 - d)])]


def warning():
    outer = polygon([(0.5, 0.05), (0.97, 0.95), (0.03, 0.95)])
    mark = [rect(0.46, 0.35, 0.54, 0.7), rect(0.46, 0.76, 0.54, 0.85)]
    return [lambda x, y: outer(x, y) and not any(m(x, y) for m in mark)]


def circle_mark(mark):
    disc = ring(0.5, 0.5, 0.45)
    return [lambda x, y: disc(x, y) and not any(m(x, y) for m in mark)]


def layers():
    return [polygon([(0.5, 0.15), (0.9, 0.35), (0.5, 0.55), (0.1, 0.35)]),
            polygon([(0.1, 0.5), (0.5, 0.7), (0.9, 0.5), (0.9, 0.58), (0.5, 0.78), (0.1, 0.58)])]


def camera():
    return [rect(0.1, 0.3, 0.7, 0.75), polygon([(0.7, 0.45), (0.92, 0.32), (0.92, 0.73), (0.7, 0.6)])]


def pencil():
    return [polygon([(0.2, 0.8), (0.25, 0.62), (0.65, 0.22), (0.78, 0.35), (0.38, 0.75)])]


def sync(closed):
    shapes = [ring(0.5, 0.5, 0.38, 0.28)]
    shapes.append(polygon([(0.62, 0.02), (0.86, 0.2), (0.6, 0.3)]))
    if closed:
        shapes.append(ring(0.5, 0.5, 0.1))
    return shapes


def globe():
    return [ring(0.5, 0.5, 0.42, 0.34), rect(0.1, 0.47, 0.9, 0.53), rect(0.47, 0.1, 0.53, 0.9)]


def up_arrow_bar():
    return [polygon([(0.5, 0.1), (0.78, 0.45), (0.22, 0.45)]), rect(0.44, 0.45, 0.56, 0.8), rect(0.15, 0.82, 0.85, 0.9)]


def selection():
    return [frame(0.12, 0.12, 0.88, 0.88, 0.08), rect(0.35, 0.35, 0.65, 0.65)]


def invert():
    return [polygon([(0.15, 0.35), (0.35, 0.15), (0.35, 0.3), (0.85, 0.3), (0.85, 0.4), (0.35, 0.4), (0.35, 0.55)]),
            polygon([(0.85, 0.65), (0.65, 0.45), (0.65, 0.6), (0.15, 0.6), (0.15, 0.7), (0.65, 0.7), (0.65, 0.85)])]


def plane():
    # The focal plane seen at a slant: an outline with a focus point at its middle, not a filled patch.
    outer = polygon([(0.3, 0.08), (0.92, 0.25), (0.7, 0.92), (0.08, 0.75)])
    inner = polygon([(0.35, 0.2), (0.8, 0.32), (0.65, 0.8), (0.2, 0.68)])
    return [lambda x, y: outer(x, y) and not inner(x, y), ring(0.5, 0.5, 0.1)]


def rotation():
    return [ring(0.5, 0.55, 0.35, 0.26), polygon([(0.5, 0.05), (0.72, 0.2), (0.5, 0.33)])]


def open_in_new():
    return [frame(0.15, 0.2, 0.8, 0.85, 0.08), polygon([(0.55, 0.1), (0.9, 0.1), (0.9, 0.45)]),
            polygon([(0.45, 0.5), (0.75, 0.2), (0.8, 0.25), (0.5, 0.55)])]


def lens():
    return [ring(0.5, 0.5, 0.44, 0.3), ring(0.5, 0.5, 0.16)]


def focus_ring():
    return [ring(0.5, 0.5, 0.46, 0.38), rect(0.47, 0.02, 0.53, 0.2), rect(0.47, 0.8, 0.53, 0.98)]


def mark_v():
    return [polygon([(0.18, 0.22), (0.32, 0.22), (0.5, 0.68), (0.68, 0.22), (0.82, 0.22), (0.56, 0.82), (0.44, 0.82)])]


def two_levels():
    # Two offset frames: another level.
    return [frame(0.05, 0.1, 0.6, 0.75, 0.03), frame(0.4, 0.25, 0.95, 0.9, 0.03)]


# Relative path, width, height, shapes.
PICTURES = [
    ("Shared/Icons/alert", 24, 21, circle_mark(cross(0.08))),
    ("Shared/Icons/attention", 24, 22, warning()),
    ("Shared/Icons/bubble_icon", 24, 21, circle_mark([rect(0.46, 0.42, 0.54, 0.75), rect(0.46, 0.25, 0.54, 0.34)])),
    ("Shared/Icons/editmode", 24, 24, pencil()),
    ("Shared/Icons/arrow_left_24dp", 24, 24, arrow("left")),
    ("Shared/Icons/arrow_right_24dp", 24, 24, arrow("right")),
    ("Shared/Icons/arrow_drop_down_24dp", 24, 24, arrow("down")),
    ("Halvard/Icons/Icon128", 40, 40, mark_v()),
    ("Halvard/Icons/Icon16", 16, 16, mark_v()),
    ("Halvard/Icons/connected", 40, 40, [ring(0.35, 0.5, 0.22, 0.14), ring(0.65, 0.5, 0.22, 0.14)]),
    ("Halvard/Icons/close", 20, 20, cross()),
    ("Halvard/Icons/synced_24dp", 24, 24, sync(True)),
    ("Halvard/Icons/sync_24dp", 24, 24, sync(False)),
    ("Halvard/Icons/undo_24dp", 24, 24, [ring(0.55, 0.55, 0.32, 0.22), polygon([(0.1, 0.45), (0.35, 0.25), (0.35, 0.6)])]),
    ("Halvard/Icons/add_24dp", 24, 24, plus()),
    ("Halvard/Icons/build_24dp", 24, 24, [rect(0.44, 0.35, 0.56, 0.9), ring(0.5, 0.28, 0.2, 0.1)]),
    ("Halvard/Icons/delete_24dp", 24, 24, [rect(0.25, 0.3, 0.75, 0.88), rect(0.18, 0.18, 0.82, 0.25)]),
    ("Halvard/Icons/layers_24dp", 24, 24, layers()),
    ("Vantor/Icons/iconVntr_UE4", 40, 40, mark_v() + [frame(0.02, 0.02, 0.98, 0.98, 0.05)]),
    ("Vantor/Icons/2-global-scaling", 18, 18, globe()),
    ("Vantor/Icons/2-up-aligned-scaling", 18, 18, up_arrow_bar()),
    ("Vantor/Icons/highlight-focus-plane", 18, 18, plane()),
    ("Vantor/Icons/2-sel-scaling-space", 18, 18, selection()),
    ("Vantor/Icons/invert-axis", 18, 18, invert()),
    ("Vantor/Icons/sceneview", 18, 18, camera()),
    ("Vantor/Icons/platforming-rotation", 18, 18, rotation()),
    ("Vantor/Icons/open_in_new", 24, 24, open_in_new()),
    ("Vantor/Icons/LensProfileAssetIcon_64x", 64, 64, lens()),
    ("Vantor/Icons/LensProfileAssetIcon_20x", 20, 20, lens()),
    ("Vantor/Icons/CameraProfileAssetIcon_64x", 64, 64, camera()),
    ("Vantor/Icons/CameraProfileAssetIcon_20x", 20, 20, camera()),
    ("Vantor/Icons/FilmOverlay.3x3Grid", 20, 20, grid(3, 0.06)),
    ("Vantor/Icons/FilmOverlay.2x2Grid", 20, 20, grid(2, 0.06)),
    ("Vantor/Icons/FocusRing", 40, 40, focus_ring()),
    ("Vantor/DifferentLevel", 375, 204, two_levels()),
]

LOCK_AXES = ["Pan", "Tilt", "Roll", "Boom", "Dolly", "Truck"]


def draw(width, height, shapes):
    rows = []
    for py in range(height):
        row = bytearray([0])  # no filter
        for px in range(width):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / width
                    y = (py + (sy + 0.5) / SAMPLES) / height
                    if any(shape(x, y) for shape in shapes):
                        hits += 1
            row += bytes(WHITE) + bytes([round(255 * hits / (SAMPLES * SAMPLES))])
        rows.append(bytes(row))
    return b"".join(rows)


def png(width, height, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def lock_svg(axis):
    # A padlock with the axis letter on its body, 18 x 18.
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">\n'
        '  <path d="M5 8 V5.5 a4 4 0 0 1 8 0 V8" fill="none" stroke="#ffffff" stroke-width="1.6"/>\n'
        '  <rect x="3" y="8" width="12" height="9" rx="1.5" fill="#ffffff"/>\n'
        f'  <text x="9" y="15.5" font-family="Open Sans" font-weight="bold" font-size="7" text-anchor="middle" fill="#000000">{axis[0]}</text>\n'
        "</svg>\n"
    )


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Source", "Vantor", "Quill", "Resources")
    for relative, width, height, shapes in PICTURES:
        path = os.path.join(root, relative + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png(width, height, draw(width, height, shapes)))
    for axis in LOCK_AXES:
        with open(os.path.join(root, "Vantor", "Icons", f"Lock_{axis}.svg"), "w") as out:
            out.write(lock_svg(axis))


if __name__ == "__main__":
    main()
