"""Prints the build folder that scikit-build-core uses for this interpreter."""
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parent.parent
tag = f"cp{sys.version_info.major}{sys.version_info.minor}"
candidates = sorted((root / "build").glob(f"{tag}-{tag}-*"))
if not candidates:
    sys.exit(f"no build folder for {tag} under {root / 'build'}")
print(candidates[0])
