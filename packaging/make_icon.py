#!/usr/bin/env python3
"""Writes packaging/icons/menagerie.svg: the menu's lion on a rounded sky tile.

The lion comes from the pinned Noto set (node_modules, Apache-2.0); run from
the repository root after tools/setup. tools/regen-art runs it."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent
icons = json.loads((root / "node_modules/@iconify-json/noto/icons.json").read_text())
lion = icons["icons"]["lion"]["body"]
size = icons.get("width", 128)

svg = f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#8ED1FC"/>
      <stop offset="1" stop-color="#E3F6FF"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="52" fill="#FF9800"/>
  <rect x="20" y="20" width="216" height="216" rx="42" fill="url(#sky)"/>
  <ellipse cx="128" cy="214" rx="92" ry="18" fill="#7BC96F"/>
  <g transform="translate(40 34) scale({176 / size})">{lion}</g>
</svg>
"""
out = root / "packaging/icons/menagerie.svg"
out.write_text(svg)
print(f"wrote {out.relative_to(root)}")
