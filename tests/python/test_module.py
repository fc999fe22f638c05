import inspect
import os
import re

import pytest

import zlzorun
from sanitizer_support import not_under_sanitizers


def test_version_is_1_2_10():
    assert zlzorun.version() == (1, 2, 10)


def test_version_refuses_arguments():
    with pytest.raises(TypeError):
        zlzorun.version(1)


def test_version_has_a_text_signature():
    assert str(inspect.signature(zlzorun.version)) == "()"
    assert zlzorun.version.__doc__ == "Return the version (MAJOR, MINOR, PATCH)."


def test_zorun_error_derives_from_exception_alone():
    assert zlzorun.ZorunError.__bases__ == (Exception,)
    assert zlzorun.ZorunError.__name__ == "ZorunError"
    assert zlzorun.ZorunError.__module__ == "zlzorun"
    assert not issubclass(zlzorun.ZorunError, (KeyError, IndexError))


def test_module_attributes_are_the_registered_classes_and_version():
    public = {name for name in dir(zlzorun) if not name.startswith("__")}
    assert {"version", "ZorunError", "Error"} <= public
    for name in public - {"version"}:
        assert isinstance(getattr(zlzorun, name), type), name


def test_classes_cannot_be_subclassed():
    with pytest.raises(TypeError):
        type("Derived", (zlzorun.Error,), {})


def test_module_docstring_describes_the_runtime():
    assert "metadata" in zlzorun.__doc__


@not_under_sanitizers("the sanitizer build's module is the build folder's, not the installed one")
def test_the_module_holds_no_path_of_the_checkout_or_the_build_folder():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    paths = {root, os.path.realpath(root)}
    testing_folder = os.environ.get("ZORUN_TESTING_MODULE_DIR")
    if testing_folder:
        build = os.path.dirname(os.path.abspath(testing_folder))
        paths |= {build, os.path.realpath(build)}
    with open(zlzorun.__file__, "rb") as module:
        data = module.read()
    assert [path for path in sorted(paths) if os.fsencode(path) in data] == []
