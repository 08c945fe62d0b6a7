#!/usr/bin/env python3
"""Draws the user interface's art from the theme: the 9-slice frames, the icons and the pitches' pictures,
packed into atlases.

Reads ui/theme/Theme.yaml from the built content folder and writes, beside it, ui/atlases/<Atlas>.png with
ui/atlases/<Atlas>.yaml, the index the game's sprite source reads (each sprite's rectangle in pixels from
the picture's lower left, and the border a sliced image keeps). Each atlas is drawn as one SVG by
rsvg-convert (Debian's librsvg2-bin); icons are glyphs of the Material Design icon font
(fonts-material-design-icons-iconfont), found by name in the font package's list of code points, and the
pad's buttons lettered discs.
A missing tool, font, glyph or palette name fails the build naming what is missing.
"""
import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

import yaml

CODEPOINTS = Path("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss")
ICON_FONT_FAMILY = "Material Icons"
ICON_SIZE = 128  # pixels of one icon cell
ATLAS_WIDTH = 1024
GAP = 2  # pixels between packed sprites, so that filtering never bleeds a neighbour in
TIER_COUNT = 6


class ArtError(Exception):
    pass


def load_codepoints(path: Path) -> dict:
    if not path.exists():
        raise ArtError(f"{path} is missing: install fonts-material-design-icons-iconfont")
    points = {}
    for match in re.finditer(r'"([a-z0-9_]+)":\s*([0-9a-f]{4,5})', path.read_text(encoding="utf-8")):
        points.setdefault(match.group(1), int(match.group(2), 16))
    return points


def colour(value, palette: dict, where: str) -> str:
    text = str(value)
    if text in palette:
        text = str(palette[text])
    if not re.fullmatch(r"#[0-9A-Fa-f]{6}", text):
        raise ArtError(f"{where}: \"{value}\" is neither \"#RRGGBB\" nor a palette name")
    return text


def frame_border(spec: dict) -> tuple:
    """Pixels each side keeps: the corner, the rim and the shadow's spread."""
    radius = float(spec.get("radius", 0))
    shadow = float(spec.get("shadow", 0))
    outline = float(spec.get("outlineWidth", 0))
    side = int(radius + shadow + outline / 2 + 2)
    return side, int(side + shadow * 0.6), side, side  # left, bottom, right, top


def frame_svg(name: str, spec: dict, palette: dict, x: int, y: int, defs: list) -> str:
    width, height = (int(v) for v in spec["size"])
    radius = float(spec.get("radius", 0))
    shadow = float(spec.get("shadow", 0))
    margin = shadow + float(spec.get("outlineWidth", 0)) / 2 + 1
    body_h = height - margin * 2 - shadow * 0.6
    parts = []
    bx, by, bw = x + margin, y + margin, width - margin * 2
    if shadow > 0:
        defs.append(f'<filter id="blur_{name}" x="-30%" y="-30%" width="160%" height="160%">'
                    f'<feGaussianBlur stdDeviation="{shadow / 2.2:.2f}"/></filter>')
        parts.append(f'<rect x="{bx}" y="{by + shadow * 0.6}" width="{bw}" height="{body_h}" rx="{radius}" '
                     f'fill="#000000" fill-opacity="0.45" filter="url(#blur_{name})"/>')
    if "fill" in spec:
        top = colour(spec["fill"], palette, f"{name} fill")
        bottom = colour(spec.get("fillBottom", spec["fill"]), palette, f"{name} fillBottom")
        defs.append(f'<linearGradient id="fill_{name}" x1="0" y1="0" x2="0" y2="1">'
                    f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
        parts.append(f'<rect x="{bx}" y="{by}" width="{bw}" height="{body_h}" rx="{radius}" fill="url(#fill_{name})"/>')
    highlight = float(spec.get("highlight", 0))
    if highlight > 0:
        # A glossy band along the top edge: the toy-like bevel of buttons.
        inset = max(radius * 0.35, 3)
        parts.append(f'<rect x="{bx + inset}" y="{by + 3}" width="{bw - inset * 2}" height="{max(body_h * 0.22, 4):.1f}" '
                     f'rx="{max(radius - inset, 2):.1f}" fill="#FFFFFF" fill-opacity="{highlight}"/>')
    if "outline" in spec:
        stroke = colour(spec["outline"], palette, f"{name} outline")
        w = float(spec.get("outlineWidth", 2))
        parts.append(f'<rect x="{bx}" y="{by}" width="{bw}" height="{body_h}" rx="{radius}" fill="none" '
                     f'stroke="{stroke}" stroke-width="{w}"/>')
    return "\n".join(parts)


def icon_svg(name: str, codepoint: int, fill: str, x: int, y: int, pile: int, drop_shadow: bool, defs: list) -> str:
    size = ICON_SIZE
    parts = []
    glyph = f"&#x{codepoint:x};"
    # A pile: copies of the glyph, smaller, stacked from the back; one glyph fills the cell.
    count = max(1, pile)
    scale = 1.0 if count == 1 else 0.62
    font = size * 0.86 * scale
    spots = [(0.5, 0.5)] if count == 1 else [
        (0.5, 0.62), (0.32, 0.66), (0.68, 0.66), (0.5, 0.40), (0.30, 0.40), (0.70, 0.40)][:count]
    if drop_shadow:
        defs.append(f'<filter id="shadow_{name}" x="-20%" y="-20%" width="140%" height="140%">'
                    f'<feGaussianBlur stdDeviation="3"/></filter>')
    for sx, sy in reversed(spots):
        cx, cy = x + size * sx, y + size * sy + font * 0.5
        if drop_shadow:
            parts.append(f'<text x="{cx:.1f}" y="{cy + 5:.1f}" font-family="{ICON_FONT_FAMILY}" font-size="{font:.1f}" '
                         f'text-anchor="middle" fill="#000000" fill-opacity="0.5" filter="url(#shadow_{name})">{glyph}</text>')
        # A dark rim keeps a bright glyph readable on a bright card.
        parts.append(f'<text x="{cx:.1f}" y="{cy:.1f}" font-family="{ICON_FONT_FAMILY}" font-size="{font:.1f}" '
                     f'text-anchor="middle" fill="{fill}" stroke="#0B1430" stroke-width="{3 if count > 1 else 0}" '
                     f'paint-order="stroke">{glyph}</text>')
    return "\n".join(parts)


def key_svg(text: str, fill: str, x: int, y: int) -> str:
    """A pad button: a disc (a capsule for two letters) in the button's colour with its letter in navy."""
    size = ICON_SIZE
    width = size * (0.92 if len(text) == 1 else 1.0)
    height = size * (0.92 if len(text) == 1 else 0.66)
    left, top = x + (size - width) / 2, y + (size - height) / 2
    font = height * (0.78 if len(text) == 1 else 0.74)
    return (f'<rect x="{left:.1f}" y="{top:.1f}" width="{width:.1f}" height="{height:.1f}" rx="{height / 2:.1f}" '
            f'fill="{fill}" stroke="#0B1430" stroke-width="3"/>'
            f'<text x="{x + size / 2:.1f}" y="{top + height / 2 + font * 0.36:.1f}" font-family="Bebas Neue" '
            f'font-size="{font:.1f}" text-anchor="middle" fill="#101B3A">{text}</text>')


PITCH_SIZE = (384, 192)  # pixels of a pitch picture


def pitch_svg(spec: dict, palette: dict, name: str, x: int, y: int) -> str:
    """A pitch seen from above: its surround, mown stripes in two tones and the white lines."""
    w, h = PITCH_SIZE
    grass = colour(spec["grass"], palette, f"pitch {name} grass")
    stripe = colour(spec.get("stripe", spec["grass"]), palette, f"pitch {name} stripe")
    surround = colour(spec.get("surround", spec["grass"]), palette, f"pitch {name} surround")
    lines = colour(spec.get("lines", "#FFFFFF"), palette, f"pitch {name} lines")
    m = 16  # the surround round the field
    fx, fy, fw, fh = x + m, y + m, w - 2 * m, h - 2 * m
    parts = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{surround}"/>',
             f'<rect x="{fx}" y="{fy}" width="{fw}" height="{fh}" fill="{grass}"/>']
    bands = 10
    for i in range(1, bands, 2):
        parts.append(f'<rect x="{fx + fw * i / bands:.1f}" y="{fy}" width="{fw / bands:.1f}" height="{fh}" fill="{stripe}"/>')
    stroke = f'fill="none" stroke="{lines}" stroke-width="3" stroke-opacity="0.9"'
    cx, cy = fx + fw / 2, fy + fh / 2
    box_w, box_h = fw * 0.13, fh * 0.5
    parts += [f'<rect x="{fx + 2}" y="{fy + 2}" width="{fw - 4}" height="{fh - 4}" {stroke}/>',
              f'<line x1="{cx}" y1="{fy + 2}" x2="{cx}" y2="{fy + fh - 2}" {stroke}/>',
              f'<circle cx="{cx}" cy="{cy}" r="{fh * 0.2:.1f}" {stroke}/>',
              f'<circle cx="{cx}" cy="{cy}" r="4" fill="{lines}"/>',
              f'<rect x="{fx + 2}" y="{cy - box_h / 2:.1f}" width="{box_w:.1f}" height="{box_h:.1f}" {stroke}/>',
              f'<rect x="{fx + fw - 2 - box_w:.1f}" y="{cy - box_h / 2:.1f}" width="{box_w:.1f}" height="{box_h:.1f}" {stroke}/>']
    return "\n".join(parts)


def pack(sizes: list) -> tuple:
    """Shelf packing, in order: each sprite's top-left corner, and the atlas height."""
    x = y = shelf = 0
    spots = []
    for width, height in sizes:
        if x + width > ATLAS_WIDTH:
            x, y, shelf = 0, y + shelf + GAP, 0
        spots.append((x, y))
        x += width + GAP
        shelf = max(shelf, height)
    return spots, y + shelf


def render_atlas(out: Path, atlas: str, sprites: list, defs: list, bodies: list) -> None:
    spots, height = pack([(w, h) for _, w, h, _ in sprites])
    height = max(height, 1)
    drawn = "\n".join(body(x, y) for body, (x, y) in zip(bodies, spots))  # bodies add their filters to defs
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{ATLAS_WIDTH}" height="{height}">'
           f'<defs>{"".join(dict.fromkeys(defs))}</defs>\n{drawn}</svg>')
    out.mkdir(parents=True, exist_ok=True)
    svg_path = out / f"{atlas}.svg"
    svg_path.write_text(svg, encoding="utf-8")
    result = subprocess.run(["rsvg-convert", str(svg_path), "-o", str(out / f"{atlas}.png")],
                            capture_output=True, text=True)
    svg_path.unlink()
    if result.returncode != 0:
        raise ArtError(f"rsvg-convert could not draw the {atlas} atlas: {result.stderr.strip()}")
    index = {"texture": f"{atlas}.png", "sprites": {}}
    for (name, w, h, border), (x, y) in zip(sprites, spots):
        entry = {"rect": [x, height - y - h, w, h]}
        if border:
            entry["border"] = list(border)
        index["sprites"][name] = entry
    (out / f"{atlas}.yaml").write_text(
        "# Drawn by tools/ui_art_build.py from ui/theme/Theme.yaml; rectangles from the lower left.\n" +
        yaml.safe_dump(index, sort_keys=False, default_flow_style=None), encoding="utf-8")


def build(content: Path) -> None:
    theme_path = content / "ui" / "theme" / "Theme.yaml"
    if not theme_path.exists():
        return
    out = content / "ui" / "atlases"
    made = [out / f"{atlas}.{kind}" for atlas in ("Frames", "Icons", "Pitches") for kind in ("png", "yaml")]
    newest_input = max(theme_path.stat().st_mtime, Path(__file__).stat().st_mtime)
    if all(path.exists() and path.stat().st_mtime >= newest_input for path in made):
        return  # drawn already from this theme
    if shutil.which("rsvg-convert") is None:
        raise ArtError("rsvg-convert is missing: install librsvg2-bin")
    theme = yaml.safe_load(theme_path.read_text(encoding="utf-8")) or {}
    palette = theme.get("palette", {})
    for key, value in palette.items():
        colour(value, {}, f"palette {key}")

    defs, bodies, sprites = [], [], []
    for name, spec in (theme.get("frames") or {}).items():
        width, height = (int(v) for v in spec["size"])
        sprites.append((name, width, height, frame_border(spec)))
        bodies.append(lambda x, y, n=name, s=spec: frame_svg(n, s, palette, x, y, defs))
    render_atlas(out, "Frames", sprites, defs, bodies)

    points = load_codepoints(CODEPOINTS)
    defs, bodies, sprites = [], [], []
    for name, spec in (theme.get("icons") or {}).items():
        if "key" in spec:  # a pad button drawn as a lettered disc
            fill = colour(spec.get("color", "#FFFFFF"), palette, f"icon {name}")
            sprites.append((name, ICON_SIZE, ICON_SIZE, None))
            bodies.append(lambda x, y, t=str(spec["key"]), f=fill: key_svg(t, f, x, y))
            continue
        glyph = spec.get("glyph")
        if glyph not in points:
            raise ArtError(f"icon {name}: the icon font has no glyph \"{glyph}\"")
        fill = colour(spec.get("color", "#FFFFFF"), palette, f"icon {name}")
        variants = [(name, 1, False)]
        if spec.get("tiers"):
            variants += [(f"{name}_{tier}", tier, False) for tier in range(1, TIER_COUNT + 1)]
        if spec.get("dropShadow"):
            variants.append((f"{name}_DropShadow", 1, True))
        for variant, pile, shadow in variants:
            sprites.append((variant, ICON_SIZE, ICON_SIZE, None))
            bodies.append(lambda x, y, n=variant, c=points[glyph], f=fill, p=pile, s=shadow:
                          icon_svg(n, c, f, x, y, p, s, defs))
    render_atlas(out, "Icons", sprites, defs, bodies)

    # Each pitch's picture, under the carousel's name and the shop's icon name.
    defs, bodies, sprites = [], [], []
    for pitch, spec in (theme.get("pitches") or {}).items():
        for name in (f"Carousel_{pitch}", f"Icon_{pitch}"):
            sprites.append((name, PITCH_SIZE[0], PITCH_SIZE[1], None))
            bodies.append(lambda x, y, n=name, s=spec: pitch_svg(s, palette, n, x, y))
    render_atlas(out, "Pitches", sprites, defs, bodies)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--content", required=True, type=Path, help="the built content folder")
    args = parser.parse_args()
    try:
        build(args.content)
    except (ArtError, KeyError, ValueError, TypeError) as error:
        print(f"ui art: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
