#!/usr/bin/env python3
"""Checks an HTML report of SorvaneBatch and the pictures it links, from this machine's side of Wine.

    picture-page-check.py PAGE PICTURES_FOLDER EXPECTED_PREFIX DRAFTS_JSON [PLAN_PAGE PLAN_FOLDER]

DRAFTS_JSON maps each draft's Windows path to its number of background sheets. The page must hold exactly
these drafts, link its pictures folder as EXPECTED_PREFIX, and link one PNG with ink on it for each
background sheet before and one after for each replaced sheet, no other file of the folder. A replaced
sheet's two pictures differ, a sheet left alone has one. With a plan, each replaced sheet's picture after
the run is the picture the plan showed for it. Links by file URL to drive C: find it in DRIVE_C. Ends 0 when all holds, 1 with the faults listed.
"""
import json
import os
import struct
import sys
import urllib.parse
import zlib
from pathlib import Path

faults = []


def check(condition, what):
    if not condition:
        faults.append(what)
    return condition


def page_data(page):
    rows, summary = {}, None
    for line in page.read_text(encoding="utf-8").splitlines():
        if line.startswith("ROWS.push("):
            row = json.loads(line[len("ROWS.push("):-2])
            rows[row["p"]] = row
        elif line.startswith("SUMMARY = "):
            summary = json.loads(line[len("SUMMARY = "):-1])
    return rows, summary


def has_ink(png):
    """Whether an 8-bit RGB or RGBA PNG has a pixel with a channel darker than mid grey. Rows filtered
    "up" (most of a drawing's) are added to the row above all at once, in one integer."""
    at, data, width, height, channels = 8, b"", 0, 0, 0
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError(f"colour type {color}, depth {depth}")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            data += body
    raw, stride = zlib.decompress(data), width * channels
    low, high = int.from_bytes(b"\x7f" * stride, "big"), int.from_bytes(b"\x80" * stride, "big")
    previous = bytes(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        if kind == 2:
            x, p = int.from_bytes(line, "big"), int.from_bytes(previous, "big")
            line = ((((x & low) + (p & low)) ^ ((x ^ p) & high))).to_bytes(stride, "big")
        elif kind != 0:
            line = bytearray(line)
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = previous[i], previous[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            line = bytes(line)
        if min(line[x] for x in range(stride) if x % channels < 3) < 128:
            return True
        previous = line
    return False


def linked_file(page, link):
    """The file a link of the page names: relative to the page, or a file URL on drive C: (DRIVE_C)."""
    drive_c = "file:///C:/"
    if link.startswith(drive_c):
        return (Path(os.environ["DRIVE_C"]) / urllib.parse.unquote(link[len(drive_c):])).resolve()
    return (page.parent / urllib.parse.unquote(link)).resolve()


def pictures_of(page, folder, expected_prefix, drafts):
    """The page's rows and the files its pictures name, each checked to be a PNG with ink on it."""
    rows, summary = page_data(page)
    check(summary is not None, f"{page.name} has no summary")
    if summary is None:
        return rows, set()
    check(summary["pictures"] == expected_prefix,
          f"{page.name} links the pictures as {summary['pictures']!r}, not {expected_prefix!r}")
    check(set(rows) == set(drafts), f"{page.name} names {sorted(rows)}, not {sorted(drafts)}")
    linked = set()
    for path, row in rows.items():
        check(not row["pp"], f"{path}: picture problems {row['pp']}")
        check(len(row["pi"]) == drafts.get(path, -1) == len(row["sh"]),
              f"{path}: {len(row['pi'])} pictures for {drafts.get(path)} background sheets ({len(row['sh'])})")
        for picture in row["pi"]:
            for stage in ("b", "f"):
                if not check(picture[stage] is not None, f"{path}, {picture['n']}: no picture ({stage})"):
                    continue
                name = picture[stage]["name"]
                linked.add(name)
                target = linked_file(page, summary["pictures"] + name)
                check(target.parent == folder.resolve(), f"{path}: {name} is linked outside the folder")
                if not check(target.is_file(), f"{path}: the page links {target}, which is missing"):
                    continue
                png = target.read_bytes()
                if check(png[:8] == b"\x89PNG\r\n\x1a\n" and len(png) > 100, f"{name} is no PNG"):
                    check(has_ink(png), f"{name} shows nothing")
    files = {file.name for file in folder.iterdir()}
    check(linked <= files, f"{page.name} links missing files {sorted(linked - files)}")
    return rows, files - linked


def main():
    page, folder, prefix, drafts_file = sys.argv[1:5]
    page, folder = Path(page), Path(folder)
    drafts = json.loads(Path(drafts_file).read_text(encoding="utf-8"))
    rows, unlinked = pictures_of(page, folder, prefix, drafts)
    plan = {}
    if len(sys.argv) > 6:
        plan_rows, _ = page_data(Path(sys.argv[5]))
        plan = {"rows": plan_rows, "folder": Path(sys.argv[6])}
    else:
        # A plan makes the template's sheets once: the pictures of those that no draft gets stay unlinked.
        unlinked = {name for name in unlinked if not name.startswith("template-")}
    check(not unlinked, f"{folder} holds pictures that {page.name} does not link: {sorted(unlinked)}")
    replaced = kept = 0
    for path, row in rows.items():
        for sheet, picture in zip(row["sh"], row["pi"]):
            if not check(sheet["n"] == picture["n"], f"{path}: picture of {picture['n']} for {sheet['n']}"):
                continue
            if picture["b"] is None or picture["f"] is None:
                continue
            before, after = picture["b"]["name"], picture["f"]["name"]
            what = f"{path}, {sheet['n']} ({sheet['a']})"
            if sheet["a"] == "replaced":
                replaced += 1
                check(before != after and (folder / before).read_bytes() != (folder / after).read_bytes(),
                      f"{what}: the pictures before and after are the same")
                if plan:
                    planned = plan["rows"][path]["pi"][[p["n"] for p in plan["rows"][path]["pi"]].index(sheet["n"])]
                    check((plan["folder"] / planned["f"]["name"]).read_bytes() == (folder / after).read_bytes(),
                          f"{what}: the plan showed {planned['f']['name']}, the run made something else")
            else:
                kept += 1
                check(before == after, f"{what}: two pictures of a sheet left alone")
    check(replaced > 0 and kept > 0, f"{page.name}: {replaced} replaced and {kept} other sheets")
    for fault in faults:
        print("FAULT", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
