"""The end-to-end demo: it runs to its end, and the HTML page it writes balances its
tags and shows every name and text of its schema as text."""
import ast
import pathlib
import re
import subprocess
import sys

import pytest

from server_support import python_environment
from zlm_support import read_html

DEMO = pathlib.Path(__file__).resolve().parents[2] / "examples" / "demo.py"


@pytest.fixture(scope="module")
def demo_run(tmp_path_factory):
    """(the finished run of the demo, the page it wrote)."""
    page = tmp_path_factory.mktemp("demo") / "page.html"
    done = subprocess.run([sys.executable, str(DEMO), str(page)], capture_output=True, text=True, timeout=120,
                          env=python_environment())
    return done, page


def demo_schema():
    """The ZLM text the demo parses, read from its source without running it."""
    tree = ast.parse(DEMO.read_text())
    return next(ast.literal_eval(node.value) for node in tree.body
                if isinstance(node, ast.Assign) and getattr(node.targets[0], "id", None) == "SCHEMA")


def test_demo_runs_to_its_end(demo_run):
    done, page = demo_run
    assert done.returncode == 0, done.stderr
    assert done.stderr == ""
    lines = done.stdout.splitlines()
    assert lines[0] == "broken schema: shop.zlm:9:3: The type shop::money is unknown."
    assert lines[-1].endswith(str(page)) and page.is_file()


def test_page_balances_its_tags_and_shows_the_schema(demo_run):
    _, page = demo_run
    text, _ = read_html(page.read_text())
    # Doc strings and string literals whole, then every other word of the schema.
    schema = demo_schema()
    pieces = re.findall(r'"""[^"]*"""|"[^"]*"', schema)
    words = re.findall(r"[\w-]+", re.sub(r'"""[^"]*"""|"[^"]*"', " ", schema))
    missing = [piece for piece in pieces + words if piece not in text]
    assert missing == []
    assert "title = 'Pen'" in text and "'sale'" in text
