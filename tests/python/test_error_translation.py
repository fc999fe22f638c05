"""What a Python caller sees when the core throws: the translation every entry
point runs its core work in."""
import re

import pytest

import zlzorun
import _zlzorun_testing as testing

TEXT_FORM = re.compile(r"^\[[^@\]]+@[^\]]+\]:Zorun\.Testing:TestingErrors:(-?\d+):(.*)$")


@pytest.mark.parametrize(
    "code, exception",
    [(-2, IndexError), (-1, KeyError), (0, zlzorun.ZorunError), (1, zlzorun.ZorunError), (-3, zlzorun.ZorunError),
     (2**40, zlzorun.ZorunError)],
)
def test_core_error_maps_by_code_and_carries_the_text_form(code, exception):
    with pytest.raises(exception) as raised:
        testing.raise_error(code, "boom")
    assert type(raised.value) is exception
    text = raised.value.args[0]
    match = TEXT_FORM.match(text)
    assert match, text
    assert match.group(1) == str(code)
    assert match.group(2) == "boom"


def test_zorun_error_is_the_modules_class():
    with pytest.raises(zlzorun.ZorunError) as raised:
        testing.raise_error(5, "m")
    assert isinstance(raised.value, Exception)
    assert type(raised.value) is zlzorun.ZorunError


def test_percent_signs_reach_python_unchanged():
    with pytest.raises(zlzorun.ZorunError) as raised:
        testing.raise_error(3, "50%d %s done")
    assert raised.value.args[0].endswith(":3:50%d %s done")


def test_standard_exception_becomes_exception_text():
    with pytest.raises(zlzorun.ZorunError) as raised:
        testing.raise_standard("bad alloc")
    assert raised.value.args[0] == "exception bad alloc"


def test_anything_else_becomes_unknown_exception():
    with pytest.raises(zlzorun.ZorunError) as raised:
        testing.raise_unknown()
    assert raised.value.args[0] == "unknown exception"


@pytest.mark.parametrize("code, exception", [(-2, IndexError), (-1, KeyError), (9, zlzorun.ZorunError)])
def test_status_entry_point_answers_minus_one_with_the_exception_set(code, exception):
    status, error = testing.failing_status(code)
    assert status == -1
    assert type(error) is exception


@pytest.mark.parametrize("code, exception", [(3, zlzorun.ZorunError), (-2, IndexError), (-1, KeyError)])
def test_message_bytes_that_are_not_utf8_are_replaced(code, exception):
    with pytest.raises(exception) as raised:
        testing.raise_error_bytes(code, b"bad \xff\xfe path \xc3")
    assert raised.value.args[0].endswith(f":{code}:bad \ufffd\ufffd path \ufffd")
