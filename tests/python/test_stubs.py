"""The type stubs installed with the module: mypy's stubtest finds no difference
between them and the module, every class and function in them carries the first line
of its docstring, and the examples type-check against them."""
import ast
import importlib.util
import inspect
import pathlib
import subprocess
import sys
import sysconfig

import pytest

import zlzorun
from sanitizer_support import not_under_sanitizers

# A sanitizer run imports the module from its build folder, which has no stubs beside
# it; the other runs check the installed stubs against the installed module.
pytestmark = not_under_sanitizers("the sanitizer build's module is not installed with its stubs")

ROOT = pathlib.Path(__file__).resolve().parents[2]
# Where the module is installed with its stubs.
SITE = pathlib.Path(sysconfig.get_paths()["platlib"])
STUB_FILES = [SITE / "zlzorun.pyi", SITE / "zlzorun-stubs" / "__init__.pyi"]


def run_mypy(*arguments, tmp_path):
    done = subprocess.run([sys.executable, "-m", *arguments], capture_output=True, text=True, timeout=240,
                          cwd=tmp_path)
    return done.returncode, done.stdout + done.stderr


def parses(text):
    """Whether a text signature reads as Python parameters (the stub of one that does
    not takes any arguments, and stubtest checks it as such)."""
    try:
        ast.parse(f"def f{text.replace('$', '')}: pass")
    except SyntaxError:
        return False
    return True


def methods_bound_otherwise_than_their_text_signature_says():
    """{"Class.method": (its text signature, whether it is static)} of the methods whose
    text signature, as their docstrings are written, disagrees with how the method is
    bound: a static method whose signature begins with "$module" or "$self" (which the
    interpreter does not pass, so inspect reports it as a parameter), and an instance
    method whose signature has no "$self" (so inspect reports no self, or names it
    "module")."""
    found = {}
    for class_name, cls in vars(zlzorun).items():
        if isinstance(cls, type):
            for name, raw in vars(cls).items():
                text = getattr(raw, "__text_signature__", None) if not isinstance(raw, staticmethod) else \
                    getattr(getattr(cls, name), "__text_signature__", None)
                if text is None or not parses(text):
                    continue
                static = isinstance(raw, staticmethod)
                if static and text.startswith("($"):
                    found[f"{class_name}.{name}"] = (text, True)
                elif type(raw).__name__ == "method_descriptor" and not text.startswith("($self"):
                    found[f"{class_name}.{name}"] = (text, False)
    return found


def test_stubtest_finds_no_difference_from_the_module(tmp_path):
    """stubtest compares everything but the methods above, whose stub parameters
    test_methods_bound_otherwise_take_their_text_signature_as_called checks."""
    allowlist = tmp_path / "allowlist.txt"
    names = [*methods_bound_otherwise_than_their_text_signature_says(), *make_stubs().EXTRA_PARAMETERS]
    allowlist.write_text("".join(f"zlzorun.{name}\n" for name in names))
    code, report = run_mypy("mypy.stubtest", "zlzorun", "--allowlist", str(allowlist), tmp_path=tmp_path)
    assert code == 0, report


def make_stubs():
    """The stub writer, for its table of parameters beyond the text signatures."""
    spec = importlib.util.spec_from_file_location("make_stubs", ROOT / "scripts" / "make_stubs.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_constructors_take_their_keywords_beyond_the_text_signature(tmp_path):
    """Each such keyword is in the stub, and the constructor takes it: a wrong one is
    refused by name, so the parser's keywords are what the stub's table says."""
    functions = stub_functions()
    for name, extra in make_stubs().EXTRA_PARAMETERS.items():
        keyword_only = [argument.arg for argument in functions[name].args.kwonlyargs]
        assert keyword_only[-len(extra):] == extra, name
    socket = zlzorun.Socket.create_passive_local(str(tmp_path / "server.socket"))
    zlzorun.CommitDatabase.create(str(tmp_path / "server.db")).close()
    arguments = (str(tmp_path / "server.db"), socket, zlzorun.LoggerNull().logging(), zlzorun.Cancelation())
    with pytest.raises(TypeError, match="no_such_keyword"):
        zlzorun.CommitDatabaseServer(*arguments, no_such_keyword=1)
    zlzorun.CommitDatabaseServer(*arguments, finish_grace_period=1)


def stub_functions():
    """{"Class.method" or "function": its ast node} of the stub."""
    tree = ast.parse(STUB_FILES[0].read_text())
    found = {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            found.update({f"{node.name}.{member.name}": member for member in node.body
                          if isinstance(member, ast.FunctionDef)})
    return found


def test_methods_bound_otherwise_take_their_text_signature_as_called():
    """A static method's stub has the parameters of its text signature less the bound
    one; an instance method's has self and those of its text signature."""
    methods = methods_bound_otherwise_than_their_text_signature_says()
    assert methods["CommitDatabase.create"][1] and methods["ValueInt32.try_parse"][1]
    functions = stub_functions()
    for name, (text, static) in methods.items():
        node = functions[name]
        if static:
            assert [decorator.id for decorator in node.decorator_list] == ["staticmethod"], name
            text = "(" + (text.split(",", 1)[1] if "," in text else ")")
        elif text.startswith("($"):
            text = "(self" + text[text.index("$") + 1:].lstrip("abcdefghijklmnopqrstuvwxyz_")
        else:
            text = "(self" + (", " if text != "()" else "") + text[1:]
        expected = ast.parse(f"def f{text}: pass").body[0].args
        arguments = node.args
        for field in ("posonlyargs", "args", "kwonlyargs"):
            assert [a.arg for a in getattr(arguments, field)] == [a.arg for a in getattr(expected, field)], name
        assert len(arguments.defaults) == len(expected.defaults), name
        assert [d is None for d in arguments.kw_defaults] == [d is None for d in expected.kw_defaults], name
        assert (arguments.vararg is None, arguments.kwarg is None) == (expected.vararg is None,
                                                                        expected.kwarg is None), name


def test_examples_type_check_against_the_stubs(tmp_path):
    examples = [str(ROOT / "examples" / name) for name in ("demo.py", "serve_and_sync.py")]
    code, report = run_mypy("mypy", "--check-untyped-defs", "--cache-dir", str(tmp_path / "cache"), *examples,
                            tmp_path=tmp_path)
    assert code == 0, report


def test_stubs_are_installed_in_both_places_alike():
    texts = [path.read_text() for path in STUB_FILES]
    assert texts[0] == texts[1]
    assert (SITE / "zlzorun-stubs" / "py.typed").is_file()


def stub_definitions():
    """{qualified name: first docstring line or None} of every class and def in the stub."""
    found = {}

    def visit(body, prefix):
        for node in body:
            if isinstance(node, (ast.ClassDef, ast.FunctionDef)):
                name = prefix + node.name
                found.setdefault(name, ast.get_docstring(node))
                if isinstance(node, ast.ClassDef):
                    visit(node.body, name + ".")

    visit(ast.parse(STUB_FILES[0].read_text()).body, "")
    return found


def test_every_class_and_function_has_its_docstring_line_in_the_stubs():
    stubs = stub_definitions()
    checked = 0
    for name, value in vars(zlzorun).items():
        if name.startswith("_") or not (isinstance(value, type) or callable(value)):
            continue
        objects = [(name, value)]
        if isinstance(value, type):
            objects += [(f"{name}.{member}", getattr(value, member)) for member, raw in vars(value).items()
                        if not member.startswith("_") and callable(getattr(value, member))
                        and not isinstance(raw, type)]
        for qualified, obj in objects:
            doc = inspect.getdoc(obj) if not isinstance(obj, type) else obj.__doc__
            line = doc.strip().splitlines()[0].strip() if doc and doc.strip() else None
            assert qualified in stubs, qualified
            assert stubs[qualified] == line, qualified
            checked += 1
    assert checked >= 241
