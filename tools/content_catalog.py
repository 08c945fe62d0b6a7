#!/usr/bin/env python3
"""Writes the catalog of a built content folder: what can be loaded by key, of which type, under which labels,
and which files (bundles) each item needs.

Run after the content build (and after the generators that write into the content folder):
    content_catalog.py --content build/content [--id orvo]

Addressable items, each keyed by its file name without extension:
    templates/**/*.yaml   type SceneObject        scenes/*.yaml   type Scene
    ui/**/*.yaml          type SceneObject (the panel templates, keyed by screen name)
    **/*.png              type Texture2D          **/*.wav        type AudioSound
    settings/**/*.yaml    the type named by its `type:` (keyed by its path below settings/, "Singleton/X")
Labels come from `addresses.yaml` in the content folder: `labels: {Icons: ["sprites/icons/*"]}`, patterns
matched against paths relative to the content folder. Two items of one type and key refuse the build, naming
both files.

Writes catalog.json and catalog.hash (the SHA-256 of the catalog's entries, which changes whenever any
bundle or entry does). Internal ids are relative to the catalog's own folder: a client that reads the catalog
over HTTP resolves them against the catalog's address, so they become remote.
"""
import argparse
import fnmatch
import hashlib
import json
import re
import sys
from pathlib import Path

try:
    import yaml
except ImportError:
    yaml = None

CATALOG = "catalog.json"
HASH = "catalog.hash"
ADDRESSES = "addresses.yaml"
REFERENCE = re.compile(r"\b(template|settings):\s*([A-Za-z0-9_./-]+)")


def sha256(path: Path) -> str:
    return hashlib.sha256(path.read_bytes()).hexdigest()


def top_level_type(path: Path):
    for line in path.read_text(encoding="utf-8").splitlines():
        match = re.match(r"^type:\s*([A-Za-z_][A-Za-z0-9_]*)\s*$", line)
        if match:
            return match.group(1)
    return None


def yaml_file_of(reference_kind: str, target: str) -> str:
    if reference_kind == "template":
        return f"{target}.yaml"
    return f"settings/{target}.yaml"


def references_in(path: Path) -> list:
    """The (kind, target) of every `template:` and `settings:` reference in a YAML file: a key of a node
    (`template: templates/Post`) or of a field's value (`{settings: Singleton/NetTuning}`). Targets are taken
    as YAML reads them, so a quoted name with spaces or "#" is whole."""
    text = path.read_text(encoding="utf-8")
    if yaml is None:
        return REFERENCE.findall(text)
    found = []

    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key in ("template", "settings") and isinstance(value, str):
                    found.append((key, value))
                else:
                    walk(value)
        elif isinstance(node, list):
            for item in node:
                walk(item)

    try:
        for document in yaml.safe_load_all(text):
            walk(document)
    except yaml.YAMLError as error:
        raise ValueError(f"{path.name}: not valid YAML: {error}") from error
    return found


def check_name(relative: str) -> None:
    """Refuses a file name that remote delivery could not carry; every other name is percent-encoded."""
    bad = [c for c in relative if c in "\\:" or ord(c) < 0x20 or ord(c) == 0x7F]
    if bad:
        raise ValueError(f"{relative}: the name holds {bad[0]!r}, which remote content cannot carry")
    if any(segment in ("", ".", "..") for segment in relative.split("/")):
        raise ValueError(f"{relative}: a name has no empty, \".\" or \"..\" segment")


def dependencies_of(root: Path, relative: str) -> list:
    """The file itself and, for YAML, every template and settings file it refers to, transitively."""
    found, pending = [], [relative]
    while pending:
        current = pending.pop(0)
        if current in found:
            continue
        path = root / current
        if not path.is_file():
            raise ValueError(f"{relative}: refers to {current}, which is not in the content")
        check_name(current)
        found.append(current)
        if current.endswith(".yaml"):
            for kind, target in references_in(path):
                pending.append(yaml_file_of(kind, target))
    return found


def addressable_items(root: Path) -> list:
    items = []
    for path in sorted(p for p in root.rglob("*") if p.is_file()):
        relative = path.relative_to(root).as_posix()
        top = relative.split("/", 1)[0]
        if relative.startswith("."):
            continue
        if top in ("templates", "ui") and path.suffix == ".yaml":
            items.append((path.stem, "SceneObject", relative))
        elif top == "scenes" and path.suffix == ".yaml":
            items.append((path.stem, "Scene", relative))
        elif top == "settings" and path.suffix == ".yaml":
            type_name = top_level_type(path)
            if type_name is not None:
                items.append((Path(relative).relative_to("settings").with_suffix("").as_posix(), type_name, relative))
        elif path.suffix == ".png":
            items.append((path.stem, "Texture2D", relative))
        elif path.suffix == ".wav":
            items.append((path.stem, "AudioSound", relative))
    return items


def read_labels(root: Path) -> dict:
    path = root / ADDRESSES
    if not path.is_file():
        return {}
    if yaml is None:
        raise ValueError(f"{ADDRESSES}: python3-yaml is needed to read it")
    document = yaml.safe_load(path.read_text(encoding="utf-8")) or {}
    labels = document.get("labels", {}) or {}
    if not isinstance(labels, dict) or not all(isinstance(v, list) for v in labels.values()):
        raise ValueError(f"{ADDRESSES}: labels must map each label to a list of path patterns")
    return labels


def build_catalog(root: Path, catalog_id: str) -> dict:
    labels = read_labels(root)
    seen = {}
    problems = []
    locations, bundle_paths = [], []
    for key, type_name, relative in addressable_items(root):
        if (key, type_name) in seen:
            problems.append(f"{relative}: the key \"{key}\" of type {type_name} is also {seen[(key, type_name)]}")
            continue
        seen[(key, type_name)] = relative
        try:
            dependencies = dependencies_of(root, relative)
        except ValueError as error:
            problems.append(str(error))
            continue
        bundle_paths.extend(d for d in dependencies if d not in bundle_paths)
        locations.append({
            "key": key,
            "internalId": relative,
            "type": type_name,
            "labels": sorted(label for label, patterns in labels.items()
                             if any(fnmatch.fnmatchcase(relative, pattern) for pattern in patterns)),
            "dependencies": dependencies,
        })
    if problems:
        raise ValueError("\n".join(problems))
    bundles = [{"key": p, "internalId": p, "size": (root / p).stat().st_size, "hash": sha256(root / p)}
               for p in sorted(bundle_paths)]
    body = {"catalogId": catalog_id, "locations": locations, "bundles": bundles}
    digest = hashlib.sha256(json.dumps(body, sort_keys=True).encode("utf-8")).hexdigest()
    return {"catalogId": catalog_id, "hash": digest, "locations": locations, "bundles": bundles}


def write_if_changed(path: Path, text: str) -> None:
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", required=True, type=Path)
    parser.add_argument("--id", default="orvo", help="the catalog id")
    args = parser.parse_args()
    try:
        catalog = build_catalog(args.content, args.id)
    except ValueError as error:
        print(f"content catalog: {error}", file=sys.stderr)
        return 1
    write_if_changed(args.content / CATALOG, json.dumps(catalog, indent=1) + "\n")
    write_if_changed(args.content / HASH, catalog["hash"] + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
