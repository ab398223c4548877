#!/usr/bin/env python3
"""Checks that each folder of src/ includes only what lies under it (docs/architecture.md)."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOUNDATION = "base engine toolkit platform proto config core data net rules services ui".split()
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]*"', re.MULTILINE)


def read_features():
    """Maps each feature to the features that its CMakeLists.txt declares."""
    features = {}
    for path in sorted(ROOT.glob("src/*/CMakeLists.txt")):
        call = re.search(r"torvane_feature\(([^)]*)\)", path.read_text())
        if call:
            declared = call[1].partition("DEPENDS")[2].partition("PACKAGES")[0]
            features[path.parent.name] = declared.split()
    return features


def find_cycle(features, trail):
    for needed in features.get(trail[-1], []):
        cycle = trail + [needed] if needed in trail else find_cycle(features, trail + [needed])
        if cycle:
            return cycle
    return None


def allowed_includes(path, features):
    folder = path.relative_to(ROOT / "src").parts[0]
    if folder in FOUNDATION:
        return FOUNDATION[: FOUNDATION.index(folder) + 1]
    if folder == "app":
        sandbox = ["sandbox"] if path.name == "main.cpp" else []
        return FOUNDATION + list(features) + ["app"] + sandbox
    return FOUNDATION + [folder] + features.get(folder, [])


def problems():
    features = read_features()
    for feature in features:
        cycle = find_cycle(features, [feature])
        if cycle:
            yield "features depend on each other: " + " -> ".join(cycle)
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix in (".h", ".cpp"):
            allowed = allowed_includes(path, features)
            for folder in sorted(set(INCLUDE.findall(path.read_text()))):
                if folder not in allowed:
                    yield f"{path.relative_to(ROOT)} may not include from {folder}/"


if __name__ == "__main__":
    found = list(problems())
    for problem in found:
        print(problem)
    sys.exit(1 if found else 0)
