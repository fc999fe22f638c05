"""zlzorun.BlobEncoderLayout, BlobEncoder, BlobView and BlobArray: the types of a
layout's elements, encoding, element and data access, and the buffer of an array,
which shares the blob's bytes."""
import struct
import sys

import pytest

import zlzorun
from conversion_support import core_error, decode_error

BlobLayout = zlzorun.BlobLayout
BlobArray = zlzorun.BlobArray
BlobView = zlzorun.BlobView

# word, struct format, a value in range, values refused by an item write
DATA_TYPES = [
    ("uchar", "B", 255, [256, -1, 1.0]),
    ("ushort", "H", 65535, [65536, -1]),
    ("uint", "I", 2**32 - 1, [2**32, -1]),
    ("ulong", "Q", 2**64 - 1, [2**64, -1]),
    ("char", "b", -128, [128, -129]),
    ("short", "h", -32768, [32768, -32769]),
    ("int", "i", -2**31, [2**31, -2**31 - 1]),
    ("long", "q", -2**63, [2**63, -2**63 - 1]),
    ("half", "H", 0x3C00, [1.5, 65536, -1]),
    ("float", "f", 1.5, ["1", 1e39, None]),
    ("double", "d", -2.25, ["1", None]),
]


def test_encoder_layout_types():
    encoder = zlzorun.BlobEncoder(BlobLayout("float", 3))
    layout = encoder.encoder_layout()
    assert type(layout) is zlzorun.BlobEncoderLayout
    assert layout.type().representation() == "vec<float, 3>"
    assert layout.element_type().representation() == "float"
    assert layout.blob_layout() == BlobLayout("float", 3) == encoder.blob_layout()
    assert repr(layout) == "'float-3'"
    single = zlzorun.BlobEncoder(blob_layout=BlobLayout("half")).encoder_layout()
    assert single.type().representation() == single.element_type().representation() == "uint16"
    with pytest.raises(TypeError):
        zlzorun.BlobEncoderLayout()


def test_encoder_writes_little_endian_elements_back_to_back():
    encoder = zlzorun.BlobEncoder(BlobLayout("float", 3))
    encoder.write((1.0, 2.0, 3.0))
    encoder.write(value=[4, 5.5, -6.0])
    _, message = decode_error(encoder.write, (1.0, 2.0))
    blob = encoder.end_encoding()
    assert type(blob) is zlzorun.ValueBlob
    assert blob.encoded() == struct.pack("<6f", 1.0, 2.0, 3.0, 4.0, 5.5, -6.0)
    for call in [lambda: encoder.write((1.0, 2.0, 3.0)), encoder.end_encoding]:
        _, domain, _, _ = core_error(call)
        assert domain == "StreamErrors"


@pytest.mark.parametrize("word, good, bad", [
    ("half", [0, 65535], [1.5, 65536, -1]), ("uchar", [0, 255], [256, -1, "a"]), ("char", [-128, 127], [128]),
    ("double", [1, 2.5], ["x", None])])
def test_encoder_checks_each_value_against_the_element_type(word, good, bad):
    encoder = zlzorun.BlobEncoder(BlobLayout(word))
    for value in good:
        encoder.write(value)
    for value in bad:
        decode_error(encoder.write, value)
    size = BlobLayout(word).byte_count()
    assert encoder.end_encoding().size() == size * len(good)


def test_encoder_of_nothing_and_argument_errors():
    assert zlzorun.BlobEncoder(BlobLayout()).end_encoding().encoded() == b""
    for arguments in [(), ("uchar-1",), (BlobLayout(), 1)]:
        with pytest.raises(TypeError):
            zlzorun.BlobEncoder(*arguments)


def test_float3_array_and_its_view():
    array = BlobArray(BlobLayout("float", 3), 10)
    assert len(array) == 30 and array.blob().encoded() == bytes(120)
    assert all(item == 0.0 and type(item) is float for item in array)
    view = array.blob_view()
    assert type(view) is BlobView and (view.count(), view.data_count(), len(view)) == (10, 30, 10)
    array[29] = 7.5
    assert array[-1] == 7.5
    element = view[9]
    assert type(element) is zlzorun.ValueVec and element.to_tuple() == (0.0, 0.0, 7.5)
    assert view[-1].to_tuple() == (0.0, 0.0, 7.5)
    assert view.blob_layout() == array.blob_layout() == BlobLayout("float", 3)
    assert view.encoder_layout().type().representation() == "vec<float, 3>"
    for index in [30, -31, 2**40]:
        with pytest.raises(IndexError, match="^BlobBuffer index out of range$"):
            array[index]
        with pytest.raises(IndexError, match="^BlobBuffer index out of range$"):
            array[index] = 1.0
    with pytest.raises(IndexError, match="^BlobView index out of range$"):
        view[-11]
    with pytest.raises(IndexError, match=r"Index 10 is out of range \[at\]\.$"):
        view[10]


@pytest.mark.parametrize("word, code, value, bad", DATA_TYPES)
def test_items_of_every_data_type_in_host_order(word, code, value, bad):
    array = BlobArray(BlobLayout(word, 2), 2)
    array[3] = value
    assert array[3] == value and type(array[3]) is type(value)
    assert array.blob().encoded() == struct.pack("=" + code * 4, 0, 0, 0, value)
    for refused in bad:
        decode_error(array.__setitem__, 1, refused)
    assert array.blob().encoded() == struct.pack("=" + code * 4, 0, 0, 0, value)
    with memoryview(array) as view:
        assert (view.format, view.itemsize, view.nbytes, len(view), view.readonly) == (
            code, struct.calcsize(code), 4 * struct.calcsize(code), 4, False)
        assert view[3] == value


def test_view_elements_of_one_component_are_numbers():
    blob = zlzorun.ValueBlob(struct.pack("<3h", -1, 2, -3))
    assert list(BlobView(BlobLayout("short"), blob)) == [-1, 2, -3]
    assert list(BlobView(blob_layout=BlobLayout("half"), blob=blob)) == [0xFFFF, 2, 0xFFFD]


def test_item_deletion_and_view_assignment_raise_type_error():
    array = BlobArray(BlobLayout(), 2)
    with pytest.raises(TypeError, match="^object doesn't support item deletion$"):
        del array[0]
    with pytest.raises(TypeError):
        array.blob_view()[0] = 1


def test_memoryview_of_double_2_writes_the_blob():
    array = BlobArray(BlobLayout("double", 2), 4)
    view = memoryview(array)
    assert (view.format, view.itemsize, len(view), view.readonly, view.ndim) == ("d", 8, 8, False, 1)
    view[5] = 3.25
    assert array.blob().encoded()[40:48] == struct.pack("=d", 3.25)
    assert array[5] == 3.25


def test_from_blob_shares_the_given_blob():
    with pytest.raises(zlzorun.ZorunError, match=r"the size of the blob 6 is not a multiple of the size of an element 4\."):
        BlobArray.from_blob(BlobLayout("float"), zlzorun.ValueBlob(bytes(6)))
    blob = zlzorun.ValueBlob(bytes(8))
    array = BlobArray.from_blob(BlobLayout("float"), blob)
    assert len(array) == 2
    array[1] = 2.0
    assert blob.encoded() == struct.pack("=2f", 0.0, 2.0)
    assert bytes(memoryview(blob)) == blob.encoded()
    assert array.blob_view().blob() == blob


def test_empty_blob():
    view = BlobView(BlobLayout("float", 3), zlzorun.ValueBlob(b""))
    assert view.count() == 0 and list(view) == []
    with pytest.raises(IndexError, match=r"Index 0 is out of range \[at\]\.$"):
        view[0]
    array = BlobArray(BlobLayout("double"), 0)
    assert len(array) == 0 and bytes(memoryview(array)) == b""


@pytest.mark.parametrize("call", [
    lambda: BlobArray("float-1", 1), lambda: BlobArray(BlobLayout(), "1"), lambda: BlobArray(BlobLayout()),
    lambda: BlobView(BlobLayout(), b"abc"), lambda: BlobView(None, zlzorun.ValueBlob(b"")),
    lambda: BlobArray.from_blob(BlobLayout(), bytearray(4)), lambda: BlobArray(size=1)])
def test_wrong_arguments_raise_type_error(call):
    with pytest.raises((TypeError, OverflowError)):
        call()


def test_array_too_big_for_memory_or_64_bits_raises_zorun_error():
    """The size is taken modulo 2**64, so -1 asks for 2**64 - 1 elements."""
    for layout, size in [(BlobLayout("double", 16), 2**60), (BlobLayout(), 2**62), (BlobLayout(), -1)]:
        with pytest.raises(zlzorun.ZorunError):
            BlobArray(layout, size)


def test_buffer_keeps_the_array_alive():
    view = memoryview(BlobArray(BlobLayout("uint"), 3))
    view[2] = 123456
    refcount_holder = view.obj
    assert type(refcount_holder) is BlobArray and refcount_holder[2] == 123456
    del refcount_holder
    assert view.tolist() == [0, 0, 123456]


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * 4096


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="reads /proc/self/statm")
def test_memoryview_over_100_mb_shares_the_memory():
    size = 100 * 1024 * 1024
    array = BlobArray(BlobLayout("uchar"), size)
    before = resident_bytes()
    view = memoryview(array)
    other = memoryview(array.blob())
    view[size - 1] = 0xAB
    array[0] = 0xCD
    assert other[size - 1] == 0xAB and view[0] == 0xCD and array[size - 1] == 0xAB
    assert view.nbytes == size
    assert resident_bytes() - before < 10 * 1024 * 1024
    view.release()
    other.release()
