"""Finds the interpreters this package supports (its "Programming Language :: Python ::
3.N" classifiers in pyproject.toml) on this machine, by name: python3.N on PATH, then
in pyenv's versions folder. Prints one line per supported version, oldest first:
"3.N <path>" when found, "3.N -" when not.

  pythons.py          every supported version
  pythons.py --ends   the oldest and the newest supported version only"""
import os
import pathlib
import re
import shutil
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent


def supported_versions():
    text = (root / "pyproject.toml").read_text()
    found = re.findall(r'"Programming Language :: Python :: (3\.\d+)"', text)
    return sorted(set(found), key=lambda version: tuple(map(int, version.split("."))))


def runs_as(path, version):
    """Whether the file runs as that version (a pyenv shim of a version not selected
    fails)."""
    try:
        done = subprocess.run([path, "-c", "import sys; print('%d.%d' % sys.version_info[:2])"],
                              capture_output=True, text=True, timeout=30)
    except OSError:
        return False
    return done.returncode == 0 and done.stdout.strip() == version


def find(version):
    name = f"python{version}"
    candidates = []
    on_path = shutil.which(name)
    if on_path:
        candidates.append(on_path)
    pyenv = pathlib.Path(os.environ.get("PYENV_ROOT") or pathlib.Path.home() / ".pyenv") / "versions"
    numbered = sorted(pyenv.glob(f"{version}.*/bin/{name}"), reverse=True,
                      key=lambda path: [int(part) if part.isdigit() else -1
                                        for part in re.split(r"[.]", path.parts[-3])])
    candidates.extend(str(path) for path in numbered)
    return next((candidate for candidate in candidates if runs_as(candidate, version)), None)


def main():
    versions = supported_versions()
    if not versions:
        sys.exit("no Python classifiers in pyproject.toml")
    if "--ends" in sys.argv[1:]:
        versions = sorted({versions[0], versions[-1]}, key=versions.index)
    for version in versions:
        print(version, find(version) or "-")


if __name__ == "__main__":
    main()
