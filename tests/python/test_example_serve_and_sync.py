"""examples/serve_and_sync.py runs to its end within a time-out, and both of its
processes say what they did: the commits, the undo, the two syncs."""
import pathlib
import subprocess
import sys

from server_support import python_environment

EXAMPLE = pathlib.Path(__file__).resolve().parents[2] / "examples" / "serve_and_sync.py"


def test_serve_and_sync_example_runs():
    done = subprocess.run([sys.executable, str(EXAMPLE)], capture_output=True, text=True, timeout=90,
                          env=python_environment())
    assert done.returncode == 0, done.stdout + done.stderr
    lines = done.stdout.splitlines()
    assert any(line.startswith("[server] serving") for line in lines)
    assert sum(line.startswith("[client] committed") for line in lines) == 3
    assert "[client] undid the last name; the item is named 'fountain pen'" in lines
    assert "[client] synced again both ways: the server received 1 commit" in lines
    assert "[server] the served file holds 5 commits: Undo [name ink pen], name desk pen, name fountain pen, " \
           "name ink pen, name pen" in lines
    assert "[server] the local copy holds the same commits: True" in lines
