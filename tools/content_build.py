#!/usr/bin/env python3
"""The content build: copies content/ into the build's content folder and has the game's own loader check it.

Every YAML file must parse; then `orvo-lab check-content` builds every template, scene and settings asset
with the registered types and refuses, naming file, line, object path and field, an unknown type or field,
a bad value or a dangling reference. The user interface's frames and icons are drawn from its theme into
ui/atlases (tools/ui_art_build.py). The build tag, the release line and the commit count ("0.9.1234"), is
written to resources/BuildInfo.txt, the built-in text the game shows as its version. Files removed from content/ are removed from the output too; files that
the generators (sounds, fonts) write into the output are kept.
"""
import argparse
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import config_references  # noqa: E402
import ui_art_build  # noqa: E402

try:
    import yaml  # python3-yaml; without it the checker below still refuses bad YAML
except ImportError:
    yaml = None


MANIFEST = ".copied"
BUILD_INFO = Path("resources") / "BuildInfo.txt"


def build_tag(version: str, source: Path) -> str:
    """The release line and the number of commits of the source's repository (0 outside one)."""
    try:
        result = subprocess.run(["git", "-C", str(source), "rev-list", "--count", "HEAD"], capture_output=True,
                                text=True, timeout=30)
        commits = result.stdout.strip() if result.returncode == 0 and result.stdout.strip().isdigit() else "0"
    except (OSError, subprocess.SubprocessError):
        commits = "0"
    return f"{version}.{commits}"


def write_build_info(out: Path, tag: str) -> None:
    """Writes the tag only when it changed, so that an unchanged build touches nothing."""
    target = out / BUILD_INFO
    text = tag + "\n"
    if target.exists() and target.read_text(encoding="utf-8") == text:
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(text, encoding="utf-8")


def copy_tree(source: Path, out: Path) -> None:
    """Copies source into out. Only files an earlier copy wrote are pruned: generators write beside them."""
    out.mkdir(parents=True, exist_ok=True)
    manifest = out / MANIFEST
    copied_before = set(manifest.read_text(encoding="utf-8").splitlines()) if manifest.exists() else set()
    wanted = set()
    for path in sorted(source.rglob("*")):
        if path.is_file():
            relative = path.relative_to(source)
            wanted.add(relative.as_posix())
            target = out / relative
            target.parent.mkdir(parents=True, exist_ok=True)
            if not target.exists() or target.stat().st_mtime < path.stat().st_mtime:
                shutil.copy2(path, target)
    for relative in sorted(copied_before - wanted, reverse=True):
        target = out / relative
        if target.is_file():
            target.unlink()
        parent = target.parent
        while parent != out and parent.is_dir() and not any(parent.iterdir()):
            parent.rmdir()
            parent = parent.parent
    manifest.write_text("".join(f"{name}\n" for name in sorted(wanted)), encoding="utf-8")


def check_yaml(source: Path) -> list:
    problems = []
    if yaml is None:
        return problems
    for path in sorted(source.rglob("*.yaml")):
        try:
            with open(path, encoding="utf-8") as stream:
                yaml.safe_load(stream)
        except yaml.YAMLError as error:
            mark = getattr(error, "problem_mark", None)
            line = f":{mark.line + 1}" if mark is not None else ""
            problems.append(f"{path.relative_to(source)}{line}: not valid YAML: {getattr(error, 'problem', error)}")
        except UnicodeDecodeError:
            problems.append(f"{path.relative_to(source)}: not UTF-8 text")
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--checker", type=Path, help="orvo-lab, run as `check-content --content OUT`")
    parser.add_argument("--version", help="the release line of the build tag (\"0.9\"); none writes no tag")
    parser.add_argument("--leave-out", action="append", default=[],
                        help="a folder below the source that this build does not ship (the debug templates of a "
                        "release build)")
    args = parser.parse_args()
    problems = check_yaml(args.source)
    if not problems:
        problems = config_references.check(args.source)  # the ids the meta-game records name
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    copy_tree(args.source, args.out)
    for folder in args.leave_out:
        shutil.rmtree(args.out / folder, ignore_errors=True)
    if args.version:
        write_build_info(args.out, build_tag(args.version, args.source))
    try:
        ui_art_build.build(args.out)  # the frames and icons drawn from the theme
    except ui_art_build.ArtError as error:
        print(f"content build: ui art: {error}", file=sys.stderr)
        return 1
    if args.checker is not None:
        result = subprocess.run([str(args.checker), "check-content", "--content", str(args.out)])
        if result.returncode != 0:
            print("content build: the content above is refused", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
