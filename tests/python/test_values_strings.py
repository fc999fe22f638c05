"""The string and blob value classes: constructors, texts, the blob's own methods and
its sequence and buffer protocols."""
import array
import base64
import ctypes
import gc
import hashlib
import sys

import pytest

import _zlzorun_testing as testing
import zlzorun
from conversion_support import core_error, decode_error


class Text(str):
    pass


def test_string_constructor_forms():
    for default in [zlzorun.ValueString(), zlzorun.ValueString(None)]:
        assert default == zlzorun.ValueString.EMPTY == "" and default is not zlzorun.ValueString.EMPTY
    assert zlzorun.ValueString(value="x") == "x"
    assert zlzorun.ValueString(Text("sub")).encoded() == "sub"
    with pytest.raises(TypeError):
        zlzorun.ValueString(initial_value="x")
    assert decode_error(zlzorun.ValueString, 5) == (
        0, "expected type 'str', got 'int' while decoding 'P_Zorun_ValueString.tp_new.string'.")
    given = testing.ValueString("abc")
    assert testing.is_same(testing.ValueString(given), given)


def test_string_texts_and_comparison():
    value = zlzorun.ValueString("abc")
    assert value.representation() == "'abc'" and value.encoded() == "abc"
    assert value.description() == "'abc':string"
    assert repr(zlzorun.ValueString("it's")) == "'it's'"
    assert zlzorun.ValueString("h\u00e9llo \u2603").encoded() == "h\u00e9llo \u2603"
    assert value == "abc" and "abc" == value and value < "abd" and value > "ab"
    assert decode_error(lambda: value == 5) == (
        0, "expected type 'str', got 'int' while decoding 'checkValue.string'.")


def test_string_with_a_nul_character_is_refused_not_cut():
    # A str that holds NUL would lose its tail on the way back; the decoder refuses it.
    assert decode_error(zlzorun.ValueString, "a\x00b")[1] == (
        "Python As UTF8 failed while decoding 'P_Zorun_ValueString.tp_new.string'.")


def test_blob_constructor_forms():
    data = b"\x00\x01abc\xff"
    blobs = [zlzorun.ValueBlob(data), zlzorun.ValueBlob(bytearray(data)), zlzorun.ValueBlob(memoryview(data)),
             zlzorun.ValueBlob(initial_value=data), zlzorun.ValueBlob(base64.b64encode(data).decode())]
    for blob in blobs:
        assert blob == data and blob.encoded() == data and type(blob.encoded()) is bytes
    # Any contiguous buffer gives its raw bytes, whatever its item format.
    assert zlzorun.ValueBlob(array.array("H", [1, 2])).encoded() == array.array("H", [1, 2]).tobytes()
    for empty in [zlzorun.ValueBlob(), zlzorun.ValueBlob(None), zlzorun.ValueBlob(b"")]:
        assert len(empty) == 0 and empty.size() == 0 and empty.encoded() == b"" and empty.base64_encode() == ""
    given = testing.ValueBlob(data)
    assert testing.is_same(testing.ValueBlob(given), given)
    with pytest.raises(TypeError):
        zlzorun.ValueBlob(value=data)


@pytest.mark.parametrize("given, name", [
    (5, "int"), (zlzorun.ValueString("YWJj"), "zlzorun.ValueString"), (Text("YWJj"), "Text"),
])
def test_blob_refuses_what_is_neither_buffer_nor_base64_text(given, name):
    assert decode_error(zlzorun.ValueBlob, given) == (
        0, f"expected type 'buffer|str(base64)', got '{name}' while decoding 'P_Zorun_ValueBlob.tp_new.blob'.")


def test_blob_from_a_strided_buffer_is_refused():
    strided = memoryview(b"abcdef")[::2]
    assert "require a not empty continuous buffer" in decode_error(zlzorun.ValueBlob, strided)[1]


def test_blob_texts_hash_and_comparison():
    blob = zlzorun.ValueBlob(b"abc")
    assert repr(blob) == "blob(3)" and blob.description() == "blob(3):blob"
    assert blob == b"abc" and blob == bytearray(b"abc") and blob == "YWJj" and blob < b"abd" and blob > b"ab"
    assert hash(blob) == hash(zlzorun.ValueBlob(b"abc"))
    assert decode_error(lambda: blob == 5)[1] == (
        "expected type 'buffer|str(base64)', got 'int' while decoding 'checkValue.blob'.")


def test_blob_sequence_protocol():
    blob = zlzorun.ValueBlob(b"abc")
    assert len(blob) == 3 and blob.size() == 3
    assert (blob[0], blob[2], blob[-1], blob[-3]) == (97, 99, 99, 97)
    assert list(blob) == [97, 98, 99] and 98 in blob and 100 not in blob
    for index in [3, -4, 2**40]:
        with pytest.raises(IndexError, match=r"^blob index out of range$"):
            blob[index]
    with pytest.raises(TypeError):
        blob[0:2]
    with pytest.raises(TypeError):
        blob[0] = 1


class PyBuffer(ctypes.Structure):
    _fields_ = [("buf", ctypes.c_void_p), ("obj", ctypes.c_void_p), ("len", ctypes.c_ssize_t),
                ("itemsize", ctypes.c_ssize_t), ("readonly", ctypes.c_int), ("ndim", ctypes.c_int),
                ("format", ctypes.c_char_p), ("shape", ctypes.c_void_p), ("strides", ctypes.c_void_p),
                ("suboffsets", ctypes.c_void_p), ("internal", ctypes.c_void_p)]


get_buffer = ctypes.pythonapi.PyObject_GetBuffer
get_buffer.argtypes = [ctypes.py_object, ctypes.POINTER(PyBuffer), ctypes.c_int]
release_buffer = ctypes.pythonapi.PyBuffer_Release
release_buffer.argtypes = [ctypes.POINTER(PyBuffer)]
PyBUF_WRITABLE = 0x0001


def buffer_address(exporter):
    view = PyBuffer()
    get_buffer(exporter, ctypes.byref(view), 0)
    address = view.buf
    release_buffer(ctypes.byref(view))
    return address


def test_blob_buffer_is_read_only_and_zero_copy():
    blob = zlzorun.ValueBlob(bytes(range(200)))
    view = memoryview(blob)
    assert view.readonly and view.format == "B" and view.itemsize == 1 and view.ndim == 1
    assert view.shape == (200,) and view.strides == (1,) and view.tobytes() == bytes(range(200))
    assert bytes(blob) == bytes(range(200))
    # Every view, and a blob made from the blob, lends the very same memory.
    assert buffer_address(blob) == buffer_address(blob) == buffer_address(zlzorun.ValueBlob(blob))
    empty = memoryview(zlzorun.ValueBlob())
    assert empty.tobytes() == b"" and empty.shape == (0,)
    assert buffer_address(zlzorun.ValueBlob()) is not None


def test_blob_refuses_a_writable_view_and_takes_no_reference():
    blob = zlzorun.ValueBlob(b"abc")
    view = PyBuffer()
    references = sys.getrefcount(blob)
    with pytest.raises(BufferError):
        get_buffer(blob, ctypes.byref(view), PyBUF_WRITABLE)
    assert view.obj is None and sys.getrefcount(blob) == references
    with pytest.raises(TypeError):
        ctypes.c_char.from_buffer(blob)
    assert blob.encoded() == b"abc"


def test_blob_buffer_keeps_the_blob_alive():
    view = memoryview(zlzorun.ValueBlob(b"kept"))
    gc.collect()
    assert view.tobytes() == b"kept"
    view.release()


def test_blob_sha1_ignores_its_arguments():
    assert zlzorun.ValueBlob().sha1() == hashlib.sha1(b"").hexdigest()
    blob = zlzorun.ValueBlob(b"abc")
    assert blob.sha1() == blob.sha1(1, 2, key=3) == hashlib.sha1(b"abc").hexdigest()


def test_blob_embed():
    assert zlzorun.ValueBlob(b"abc").embed("x") == "static unsigned char const x_data[] = {\n 0x61, 0x62, 0x63\n};\n"
    assert zlzorun.ValueBlob().embed(name="e") == "static unsigned char const e_data[] = {\n};\n"
    thirteen = zlzorun.ValueBlob(bytes(range(13))).embed("t").split("\n")
    assert thirteen[1] == " " + ", ".join(f"0x{i:02x}" for i in range(12)) + ","
    assert thirteen[2:] == [" 0x0c", "};", ""]
    with pytest.raises(TypeError):
        zlzorun.ValueBlob(b"a").embed(5)
    with pytest.raises(ValueError):
        zlzorun.ValueBlob(b"a").embed("x\x00")


@pytest.mark.parametrize("data", [b"", b"a", b"ab", b"abc", bytes(range(256))])
def test_blob_base64_both_ways(data):
    text = base64.b64encode(data).decode()
    assert zlzorun.ValueBlob(data).base64_encode() == text
    assert zlzorun.ValueBlob.base64_decode(text) == data
    assert zlzorun.ValueBlob.base64_decode(base64_string=zlzorun.ValueString(text)).encoded() == data


@pytest.mark.parametrize("text, message", [
    ("YWJ", "Invalid base64 length!"), ("Y=Jj", "Invalid padding in base64!"), ("YW*j", "Invalid character in base64!"),
])
def test_blob_base64_decode_errors(text, message):
    assert core_error(zlzorun.ValueBlob.base64_decode, text)[3] == message
    assert core_error(zlzorun.ValueBlob, text)[3] == message


def test_blob_base64_decode_argument_must_be_text():
    assert decode_error(zlzorun.ValueBlob.base64_decode, b"YWJj")[1] == (
        "expected type 'str', got 'bytes' while decoding 'checkValue.string'.")
    with pytest.raises(TypeError):
        zlzorun.ValueBlob.base64_decode()


def test_blob_docs():
    assert zlzorun.ValueBlob.__doc__ == (
        "A class used to represent a value of type blob.\nSeamless with bytes, bytearray and base64_string.\n\n"
        "Or use Value.create(Type.BLOB [, initial_value]).")
    assert zlzorun.ValueBlob.base64_decode.__text_signature__ == "($module, base64_string)"
    assert zlzorun.ValueBlob.sha1.__doc__ == "Return the hexdigest (SHA1)."
    assert zlzorun.ValueString.__doc__.startswith("A class used to represent a value of type string.\n")
