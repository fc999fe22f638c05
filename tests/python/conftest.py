"""Makes the test-only extension module importable: it is built beside the module
but never installed. ZORUN_TESTING_MODULE_DIR names its folder; otherwise the
build folders of the repository but the sanitizer one are searched for one built for
this interpreter."""
import importlib.machinery
import os
import pathlib
import signal
import sys

# A suite that a script starts in the background inherits SIGINT ignored, and so would
# every child interpreter it starts; the tests of Ctrl-C need the usual handler there,
# which an ignored SIGINT keeps the child from installing.
if signal.getsignal(signal.SIGINT) == signal.SIG_IGN:
    signal.signal(signal.SIGINT, signal.default_int_handler)

root = pathlib.Path(__file__).resolve().parents[2]
folder = os.environ.get("ZORUN_TESTING_MODULE_DIR")


def built_with_sanitizers(testing_folder):
    """A sanitizer build's module only loads with the sanitizer runtime preloaded, which
    scripts/test-asan.sh and scripts/test-tsan.sh do while naming its folder, so the
    search never picks one."""
    cache = testing_folder.parent / "CMakeCache.txt"
    text = cache.read_text(errors="replace") if cache.is_file() else ""
    return "ZORUN_SANITIZE:BOOL=ON" in text or "ZORUN_SANITIZE_THREAD:BOOL=ON" in text


candidates = [pathlib.Path(folder)] if folder else [
    candidate for candidate in sorted(root.glob("build/*/python-testing")) if not built_with_sanitizers(candidate)]
for candidate in candidates:
    if any(candidate.glob("_zlzorun_testing" + importlib.machinery.EXTENSION_SUFFIXES[0])):
        sys.path.insert(0, str(candidate))
        break

import subprocess

import pytest


@pytest.fixture
def subprocess_python():
    """Runs a snippet in a fresh interpreter and returns its standard output."""

    def run(code):
        done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60)
        assert done.returncode == 0, done.stderr
        return done.stdout

    return run
