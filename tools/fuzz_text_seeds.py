#!/usr/bin/env python3
"""Writes the texts the game shows (every cell of content/texts/*.csv and every `text:` of a content file) as
seeds of the text layout fuzz target: fuzz/engine_text_layout/seeds/content-<n>.txt. Run it again when the texts
change; the seeds are committed."""
import csv
import pathlib
import sys

import yaml

root = pathlib.Path(__file__).resolve().parent.parent
out = root / "fuzz/engine_text_layout/seeds"


def texts_of(node):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "text" and isinstance(value, str):
                yield value
            else:
                yield from texts_of(value)
    elif isinstance(node, list):
        for value in node:
            yield from texts_of(value)


texts = []
for table in sorted((root / "content/texts").glob("*.csv")):
    with table.open(encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    for row in rows[1:]:
        texts.extend(cell for cell in row[1:] if cell)
for file in sorted((root / "content").rglob("*.yaml")):
    texts.extend(texts_of(yaml.safe_load(file.read_text(encoding="utf-8"))))

for old in out.glob("content-*.txt"):
    old.unlink()
unique = list(dict.fromkeys(texts))
for n, text in enumerate(unique):
    (out / f"content-{n:03}.txt").write_text(text, encoding="utf-8")
print(f"{len(unique)} texts written to {out.relative_to(root)}", file=sys.stderr)
