"""zlzorun.BlobLayout: construction and its checks, the text form and parse, the
order of layouts and their lack of a hash."""
import pytest

import zlzorun
from conversion_support import core_error

BlobLayout = zlzorun.BlobLayout

WORDS = ["uchar", "ushort", "uint", "ulong", "char", "short", "int", "long", "half", "float", "double"]
BYTES = [1, 2, 4, 8, 1, 2, 4, 8, 2, 4, 8]


def test_default_layout_is_uchar_1():
    layout = BlobLayout()
    assert layout == BlobLayout("uchar", 1) == BlobLayout(data_type="uchar", components=1)
    assert (layout.representation(), layout.data_type(), layout.byte_count()) == ("uchar-1", 0, 1)


@pytest.mark.parametrize("code, word, size", [(code, WORDS[code], BYTES[code]) for code in range(11)])
def test_every_data_type_word_code_and_size(code, word, size):
    layout = BlobLayout(word, 3)
    assert (layout.data_type(), layout.data_type_representation(), layout.data_type_byte_count()) == (code, word, size)
    assert (layout.components(), layout.byte_count(), layout.representation()) == (3, 3 * size, f"{word}-3")
    assert BlobLayout.parse(f"{word}-3") == layout


def test_double_16():
    layout = BlobLayout("double", 16)
    assert (layout.data_type(), layout.data_type_representation(), layout.data_type_byte_count(),
            layout.byte_count()) == (10, "double", 8, 128)
    assert BlobLayout("uchar", 255).components() == 255


@pytest.mark.parametrize("word, components", [
    ("uchar", 0), ("uchar", 256), ("uchar", -1), ("Float", 0), ("nonsense", -5), ("float", 2**31 - 1)])
def test_components_out_of_range_raise_value_error_before_the_word_is_read(word, components):
    with pytest.raises(ValueError, match=r"^components must be in range \[1-255\]$"):
        BlobLayout(word, components)


@pytest.mark.parametrize("word", ["Float", "", "float ", "uchar-1"])
def test_unknown_word_raises_the_layout_error(word):
    _, domain, _, message = core_error(BlobLayout, word, 1)
    assert (domain, message) == ("BlobLayoutErrors", f"the data type {word} is unknown.")


@pytest.mark.parametrize("arguments, kwargs, exception", [
    ((1, 1), {}, TypeError), (("uchar", "1"), {}, TypeError), (("uchar", 1, 2), {}, TypeError),
    ((), {"kind": "uchar"}, TypeError), (("uchar", 2**40), {}, OverflowError)])
def test_constructor_argument_errors(arguments, kwargs, exception):
    with pytest.raises(exception):
        BlobLayout(*arguments, **kwargs)


@pytest.mark.parametrize("text, message", [
    ("float", "the component specifier is missing in float."),
    ("float-", "the component specifier is missing in float-."),
    ("float-1-2", "the component specifier is missing in float-1-2."),
    ("float-0", "the layout component must be in range [1, 255]."),
    ("-3", "the data type  is unknown."),
])
def test_parse_errors(text, message):
    _, domain, _, got = core_error(BlobLayout.parse, text)
    assert got == message and domain == "BlobLayoutErrors"


@pytest.mark.parametrize("text", ["float-256", "float-x", "float--1"])
def test_parse_refuses_counts_that_are_no_uint8(text):
    core_error(BlobLayout.parse, text)


def test_parse_half_4_and_keyword():
    assert BlobLayout.parse("half-4") == BlobLayout("half", 4)
    assert BlobLayout.parse(representation="double-16") == BlobLayout("double", 16)
    with pytest.raises(TypeError):
        BlobLayout.parse(3)


def test_order_is_data_type_then_components():
    assert BlobLayout("uchar", 200) < BlobLayout("ushort", 1)
    assert BlobLayout("float", 2) > BlobLayout("float", 1)
    assert BlobLayout("float", 2) >= BlobLayout("float", 2) and BlobLayout("float", 2) <= BlobLayout("float", 2)
    assert not (BlobLayout("float", 2) != BlobLayout.parse("float-2"))
    layouts = [BlobLayout(word, count) for word in reversed(WORDS) for count in (3, 1, 2)]
    assert [(x.data_type(), x.components()) for x in sorted(layouts)] == [
        (code, count) for code in range(11) for count in (1, 2, 3)]


def test_comparison_with_other_objects_and_hash():
    layout = BlobLayout()
    assert layout != "uchar-1" and not (layout == "uchar-1")
    for other in ["uchar-1", 0, None]:
        with pytest.raises(TypeError):
            layout < other
    with pytest.raises(TypeError):
        hash(layout)
    with pytest.raises(TypeError):
        {layout}


def test_repr_quotes_the_text_form():
    assert repr(BlobLayout("float", 3)) == "'float-3'"


def test_class_cannot_be_subclassed():
    with pytest.raises(TypeError):
        type("Sub", (BlobLayout,), {})
