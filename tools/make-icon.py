#!/usr/bin/env python3
"""Draws Sorvane's program icon (a drawing sheet whose frame and title block are being exchanged) and
writes it as a Windows .ico with 32-bit images of 16, 24, 32, 48 and 64 pixels.

    tools/make-icon.py app/win32/Sorvane.ico
"""
import struct
import sys

SIZES = (16, 24, 32, 48, 64)
CLEAR = (0, 0, 0, 0)
PAPER = (255, 255, 255, 255)
EDGE = (96, 96, 96, 255)
FRAME = (0, 0, 255, 255)
BLOCK = (120, 160, 255, 255)
ARROW = (230, 120, 0, 255)


def colour_at(x, y):
    """The colour at a point of the unit square (0,0 top left), for the icon at any size."""
    if 0.12 <= x <= 0.80 and 0.06 <= y <= 0.94:
        if x < 0.16 or x > 0.76 or y < 0.10 or y > 0.90:
            return EDGE
        if 0.22 <= x <= 0.70 and 0.16 <= y <= 0.84:
            frame = x < 0.26 or x > 0.66 or y < 0.20 or y > 0.80
            if frame:
                return FRAME
            if x >= 0.44 and y >= 0.64:
                return BLOCK
        return PAPER
    # The exchange arrow beside the sheet, pointing at it.
    if 0.82 < x <= 0.98 and abs(y - 0.5) <= min(0.22, (x - 0.82) * 1.4):
        return ARROW
    return CLEAR


def image(size):
    """BITMAPINFOHEADER, bottom-up BGRA pixels and the AND mask of one icon image."""
    samples = 4  # per pixel and axis, for smooth edges
    rows = []
    mask_rows = []
    for row in range(size - 1, -1, -1):
        pixels = bytearray()
        mask = bytearray((size + 31) // 32 * 4)
        for column in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    colour = colour_at((column + (sx + 0.5) / samples) / size,
                                       (row + (sy + 0.5) / samples) / size)
                    for channel in range(4):
                        total[channel] += colour[channel] * (colour[3] if channel < 3 else 255)
            alpha = total[3] // (samples * samples * 255)
            if alpha == 0:
                red = green = blue = 0
                mask[column // 8] |= 0x80 >> (column % 8)
            else:
                red, green, blue = (total[channel] // (alpha * samples * samples) for channel in range(3))
            pixels += bytes((min(blue, 255), min(green, 255), min(red, 255), alpha))
        rows.append(bytes(pixels))
        mask_rows.append(bytes(mask))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + b"".join(mask_rows)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = [image(size) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in zip(SIZES, images):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as icon:
        icon.write(directory + entries + b"".join(images))


if __name__ == "__main__":
    main()
