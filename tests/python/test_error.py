import inspect
import os

import pytest

import zlzorun

Error = zlzorun.Error


def test_construction_fills_host_and_process():
    error = Error("Zorun.Test", "TestErrors", -2, "boom")
    assert (error.component(), error.domain(), error.code(), error.message()) == ("Zorun.Test", "TestErrors", -2, "boom")
    assert error.hostname() == os.uname().nodename
    assert error.explained() == (
        f"The process {error.process_name()} on host {error.hostname()} has raised an exception in the "
        "component Zorun.Test shouting boom [TestErrors:-2]."
    )


def test_keywords_and_argument_errors():
    assert Error(module="m", domain="d", code=1, message="x").code() == 1
    with pytest.raises(TypeError):
        Error("m", "d", 1)
    with pytest.raises(TypeError):
        Error("m", "d", "1", "x")
    with pytest.raises(OverflowError):
        Error("m", "d", 2**31, "x")
    with pytest.raises(ValueError):
        Error("m\0", "d", 1, "x")


def test_process_name_applies_to_later_errors_only(subprocess_python):
    # The process name is process-wide: check it in a fresh interpreter.
    out = subprocess_python(
        "import os, zlzorun\n"
        "e = zlzorun.Error('c', 'd', 0, 'm')\n"
        "assert e.process_name() == f'pid({os.getpid()})', e.process_name()\n"
        "zlzorun.Error.set_process_name('first')\n"
        "zlzorun.Error.set_process_name('worker')\n"
        "f = zlzorun.Error('c', 'd', 0, 'm')\n"
        "print(e.process_name().startswith('pid('), f.process_name())\n"
    )
    assert out == "True worker\n"


def test_parse_reads_the_text_form():
    error = Error.parse("[p@h]:c:d:7:a:b")
    assert (error.process_name(), error.hostname(), error.component(), error.domain(), error.code(),
            error.message()) == ("p", "h", "c", "d", 7, "a:b")


@pytest.mark.parametrize("text", ["no separators", "[p@h]:c:d:7", "p@h:c:d:7:m", "[p@h]:c:d:7:", ""])
def test_parse_of_other_texts_is_none(text):
    assert Error.parse(text) is None


@pytest.mark.parametrize("code", ["seven", "3000000000"])
def test_parse_of_a_bad_code_raises_stoi(code):
    with pytest.raises(zlzorun.ZorunError) as raised:
        Error.parse(f"[p@h]:c:d:{code}:m")
    assert raised.value.args[0] == "exception stoi"


def test_parse_round_trips_the_six_parts():
    error = Error("Zorun.X", "XErrors", 42, "a: b")
    text = f"[{error.process_name()}@{error.hostname()}]:Zorun.X:XErrors:42:a: b"
    again = Error.parse(text)
    assert (again.process_name(), again.hostname(), again.component(), again.domain(), again.code(),
            again.message()) == (error.process_name(), error.hostname(), "Zorun.X", "XErrors", 42, "a: b")


def test_docstrings_carry_text_signatures():
    assert str(inspect.signature(Error)) == "(module, domain, code, message)"
    assert Error.parse.__doc__ == "Return an Error or None."
    assert Error.code.__doc__ == "Return the code."


def test_errors_compare_by_identity():
    a = Error("c", "d", 1, "m")
    assert a == a
    assert a != Error("c", "d", 1, "m")
