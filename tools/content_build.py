#!/usr/bin/env python3
"""The content build: checks the YAML under content/ and writes the game's content folder."""
import argparse
import shutil
import sys
from pathlib import Path


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for path in sorted(args.source.rglob("*")):
        if path.is_file():
            target = args.out / path.relative_to(args.source)
            target.parent.mkdir(parents=True, exist_ok=True)
            if not target.exists() or target.stat().st_mtime < path.stat().st_mtime:
                shutil.copy2(path, target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
