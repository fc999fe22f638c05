"""The wheel as a user installs it: into a new virtual environment in a temporary
folder outside the checkout, with no PYTHONPATH, no LD_LIBRARY_PATH and no build
folder in sight. The module loads nothing from the checkout (its build folders, .deps)
and the README's short tour runs there. ZORUN_WHEEL names the wheel (scripts/test.sh
builds it with scripts/wheel.sh)."""
import os
import pathlib
import re
import subprocess
import sys
import venv

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
WHEEL = pathlib.Path(os.environ["ZORUN_WHEEL"]).resolve()


def clean_environment():
    environment = {name: value for name, value in os.environ.items()
                   if name not in {"PYTHONPATH", "LD_LIBRARY_PATH", "LD_PRELOAD", "VIRTUAL_ENV", "PYTHONHOME",
                                   "ZORUN_TESTING_MODULE_DIR"}}
    environment["PATH"] = os.pathsep.join(entry for entry in environment.get("PATH", "").split(os.pathsep)
                                          if not entry.startswith(str(ROOT)))
    return environment


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    """(the new environment's interpreter, a working folder beside it)."""
    folder = tmp_path_factory.mktemp("wheel")
    assert ROOT not in folder.resolve().parents
    venv.create(folder / "env", with_pip=True)
    python = folder / "env" / "bin" / "python"
    done = subprocess.run([str(python), "-m", "pip", "install", "--quiet", "--no-index", "--no-deps", str(WHEEL)],
                          capture_output=True, text=True, timeout=240, cwd=folder, env=clean_environment())
    assert done.returncode == 0, done.stderr
    work = folder / "work"
    work.mkdir()
    return python, work


def run(installed, code):
    python, work = installed
    done = subprocess.run([str(python), "-c", code], capture_output=True, text=True, timeout=120, cwd=work,
                          env=clean_environment())
    assert done.returncode == 0, done.stderr
    return done.stdout


def test_the_module_and_every_library_it_loads_come_from_outside_the_checkout(installed):
    module = pathlib.Path(run(installed, "import zlzorun; print(zlzorun.__file__)").strip())
    environment = installed[0].parent.parent
    assert environment in module.parents
    listing = subprocess.run(["ldd", str(module)], capture_output=True, text=True, timeout=60,
                             env=clean_environment()).stdout
    loaded = dict(re.findall(r"^\s*(\S+) => (.+?) \(0x", listing, re.MULTILINE))
    assert "not found" not in listing, listing
    assert loaded and not [path for path in loaded.values() if str(ROOT) in path], listing
    antlr = [path for name, path in loaded.items() if name.startswith("libantlr4-runtime")]
    assert antlr and environment in pathlib.Path(antlr[0]).parents, listing


def test_the_stubs_come_with_the_module(installed):
    listing = run(installed, "import pathlib, zlzorun; site = pathlib.Path(zlzorun.__file__).parent; "
                             "print(*sorted(str(p.relative_to(site)) for p in site.glob('zlzorun*')"
                             " if p.suffix in ('.pyi', '') ))")
    assert "zlzorun.pyi" in listing.split()
    assert "zlzorun-stubs" in listing.split()


def readme_tour():
    """The code of the README's short tour, and the output its comments promise for
    each print: [(the text, whether the comment ends in "..." and so gives a prefix)]."""
    readme = (ROOT / "README.md").read_text()
    section = readme.split("## A short tour", 1)[1]
    code = section.split("```python\n", 1)[1].split("```", 1)[0]
    promised = [(text.removesuffix("...}"), text.endswith("...}"))
                for text in re.findall(r"^print\(.*\)\s+# (.*)$", code, re.MULTILINE)]
    return code, promised


def test_the_readme_tour_runs_with_the_installed_wheel(installed):
    code, promised = readme_tour()
    assert promised
    printed = run(installed, code).splitlines()
    assert len(printed) == len(promised)
    for line, (text, is_prefix) in zip(printed, promised):
        if is_prefix:
            assert line.startswith(text), (line, text)
        else:
            assert line == text
