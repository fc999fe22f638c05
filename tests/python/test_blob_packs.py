"""zlzorun.BlobPackDescriptor, BlobPack and BlobPackRegion: the "BLPK" bytes of a
pack checked against bytes written out here, regions by name, their items and
buffers over the shared blob, and the refusal of blobs that are no pack."""
import struct

import pytest

import zlzorun
from conversion_support import core_error, decode_error

BlobLayout = zlzorun.BlobLayout


def entry(name, data_type, components, count, offset, byte_count):
    return name.encode().ljust(32, b"\0") + struct.pack("<iB3xQQQ", data_type, components, count, offset, byte_count)


def header(count):
    return b"BLPK" + bytes(4) + struct.pack("<Q", count)


@pytest.fixture
def pack():
    descriptor = zlzorun.BlobPackDescriptor()
    descriptor.add_region("positions", BlobLayout("float", 3), 100)
    descriptor.add_region(name="indices", blob_layout=BlobLayout("uint"), count=300)
    return zlzorun.BlobPack(descriptor)


def test_pack_bytes_are_the_blpk_format(pack):
    expected = header(2) + entry("positions", 9, 3, 100, 144, 1200) + entry("indices", 2, 1, 300, 1344, 1200)
    assert pack.blob().encoded() == expected + bytes(2544 - len(expected))


def test_regions_and_their_fields(pack):
    positions, indices = pack.regions()
    assert type(positions) is zlzorun.BlobPackRegion
    assert (positions.name(), positions.blob_layout(), positions.count(), positions.data_count(),
            positions.offset(), positions.byte_count()) == ("positions", BlobLayout("float", 3), 100, 300, 144, 1200)
    assert (indices.name(), indices.offset(), indices.byte_count(), indices.data_count(), len(indices)) == (
        "indices", 1344, 1200, 300, 300)
    assert positions.blob() == pack.blob() and positions.blob().size() == 2544


def test_mapping_protocol(pack):
    assert len(pack) == 2 and list(pack) == ["positions", "indices"]
    assert "positions" in pack and "normals" not in pack and 0 not in pack and None not in pack
    assert pack["indices"].name() == "indices"
    with pytest.raises(ValueError, match="^'normals' is not a registered item$"):
        pack["normals"]
    with pytest.raises(TypeError, match="^key must be str, not int$"):
        pack[0]
    assert pack.query("normals") is None and pack.query(name="indices").offset() == 1344
    _, domain, _, message = core_error(pack.check, "normals")
    assert (domain, message) == ("BlobPackErrors", "no such region normals.")
    assert pack.check("positions").count() == 100


def test_copy_fills_a_region_and_checks_its_size(pack):
    indices = pack["indices"]
    source = struct.pack("<300I", *range(300))
    indices.copy(source)
    assert pack.blob().encoded()[1344:2544] == source
    assert indices[299] == 299 and indices[-300] == 0
    with pytest.raises(IndexError, match="^BlobPackRegion index out of range$"):
        indices[300]
    with pytest.raises(ValueError, match=r"^require a contiguous buffer of size 1200, got \(ndim=1, len=1199\)$"):
        indices.copy(bytes(1199))
    indices.copy(buffer=bytearray(1200))
    assert indices[299] == 0
    for refused in ["text", 1200, None]:
        with pytest.raises(TypeError):
            indices.copy(refused)
    with pytest.raises(BufferError, match="not C-contiguous"):
        indices.copy(memoryview(bytes(2400))[::2])


def test_copy_from_another_array_and_from_itself(pack):
    positions = pack["positions"]
    array = zlzorun.BlobArray(BlobLayout("float", 3), 100)
    array[5] = 1.25
    positions.copy(array)
    assert positions[5] == 1.25
    positions.copy(memoryview(positions))
    assert positions[5] == 1.25


def test_region_buffer_is_writable_and_shares_the_pack_blob(pack):
    view = memoryview(pack["positions"])
    assert (view.format, view.itemsize, len(view), view.nbytes, view.readonly) == ("f", 4, 300, 1200, False)
    view[299] = 4.5
    assert pack.blob().encoded()[1340:1344] == struct.pack("=f", 4.5)
    assert pack["positions"][299] == 4.5
    region = pack["indices"]
    region[0] = 7
    assert struct.unpack_from("=I", pack.blob().encoded(), 1344) == (7,)
    decode_error(region.__setitem__, 1, -1)
    with pytest.raises(TypeError, match="^object doesn't support item deletion$"):
        del region[1]


def test_buffer_and_region_outlive_the_pack():
    descriptor = zlzorun.BlobPackDescriptor()
    descriptor.add_region("a", BlobLayout("double"), 2)
    view = memoryview(zlzorun.BlobPack(descriptor)["a"])
    view[1] = 2.5
    assert view.tolist() == [0.0, 2.5] and view.obj.name() == "a"


def test_from_blob_reads_the_same_regions_over_the_same_blob(pack):
    blob = pack.blob()
    again = zlzorun.BlobPack.from_blob(blob)
    fields = lambda p: [(r.name(), r.blob_layout(), r.count(), r.data_count(), r.offset(), r.byte_count())
                        for r in p.regions()]
    assert fields(again) == fields(pack)
    again["indices"][3] = 33
    assert pack["indices"][3] == 33 and struct.unpack_from("=I", blob.encoded(), 1344 + 12) == (33,)


def test_a_name_filling_its_field_is_read_whole():
    data = header(1) + (b"n" * 32 + entry("", 0, 1, 8, 80, 8)[32:]) + bytes(8)
    assert list(zlzorun.BlobPack.from_blob(zlzorun.ValueBlob(data))) == ["n" * 32]


def test_from_a_blob_written_by_hand():
    data = header(1) + entry("ab", 5, 2, 3, 80, 12) + struct.pack("<6h", 1, -2, 3, -4, 5, -6) + bytes(4)
    pack = zlzorun.BlobPack.from_blob(zlzorun.ValueBlob(data))
    region = pack["ab"]
    assert (region.blob_layout(), region.count(), len(region)) == (BlobLayout("short", 2), 3, 6)
    assert list(region) == [1, -2, 3, -4, 5, -6]


@pytest.mark.parametrize("data, reason", [
    (b"BLP", "blob size < 4"),
    (b"PKLB" + bytes(12), "magic not found"),
    (b"BLPK" + bytes(8), "blob is to small to read entries"),
    (header(1), "numberOfRegions exceeds blob capacity"),
    (header(2**63) + bytes(64), "numberOfRegions exceeds blob capacity"),
    (header(1) + entry("a", 0, 1, 8, 80, 8), "blob is too small for the maximum offset"),
    (header(1) + entry("a", 0, 1, 2**64 - 1, 80, 2**64 - 1) + bytes(8), "blob is too small for the maximum offset"),
    (header(1) + entry("a", 0, 1, 8, 2**64 - 4, 8) + bytes(8), "blob is too small for the maximum offset"),
])
def test_from_blob_refuses_what_is_no_pack(data, reason):
    _, domain, _, message = core_error(zlzorun.BlobPack.from_blob, zlzorun.ValueBlob(data))
    assert (domain, message) == ("BlobPackErrors", f"the blob content is not a BlobPack: {reason}.")


@pytest.mark.parametrize("bad_entry", [
    entry("a", 11, 1, 8, 80, 8), entry("a", -1, 1, 8, 80, 8), entry("a", 0, 0, 8, 80, 8),
    entry("a", 1, 1, 8, 80, 8), entry("a", 3, 1, 2**61, 80, 0)])
def test_from_blob_refuses_entries_that_would_leave_the_region(bad_entry):
    _, domain, _, _ = core_error(zlzorun.BlobPack.from_blob, zlzorun.ValueBlob(header(1) + bad_entry + bytes(16)))
    assert domain == "BlobPackErrors"


@pytest.mark.parametrize("name, count, message", [
    ("n" * 32, 1, "item's name is limited to 31 chars, got " + "n" * 32 + "."),
    ("", 1, "region name must not be empty."),
    ("zero", 0, "region zero requires count >= 1."),
    ("a", 1, "the name a is already registered for an item."),
])
def test_add_region_refusals_leave_the_descriptor_unchanged(name, count, message):
    descriptor = zlzorun.BlobPackDescriptor()
    descriptor.add_region("a", BlobLayout(), 3)
    _, domain, _, got = core_error(descriptor.add_region, name, BlobLayout(), count)
    assert (domain, got) == ("BlobPackDescriptorErrors", message)
    assert list(zlzorun.BlobPack(descriptor)) == ["a"]


def test_add_region_takes_a_31_character_name_and_checks_its_arguments():
    descriptor = zlzorun.BlobPackDescriptor("ignored", key="ignored")
    descriptor.add_region("n" * 31, BlobLayout(), 1)
    assert list(zlzorun.BlobPack(descriptor)) == ["n" * 31]
    for arguments in [("a", "uchar-1", 1), ("a", BlobLayout()), (1, BlobLayout(), 1)]:
        with pytest.raises(TypeError):
            descriptor.add_region(*arguments)


def test_later_changes_of_the_descriptor_leave_the_pack():
    descriptor = zlzorun.BlobPackDescriptor()
    descriptor.add_region("a", BlobLayout(), 1)
    pack = zlzorun.BlobPack(descriptor)
    descriptor.add_region("b", BlobLayout(), 1)
    assert list(pack) == ["a"] and pack.blob().size() == 88


def test_empty_descriptor_gives_the_header_alone():
    pack = zlzorun.BlobPack(zlzorun.BlobPackDescriptor())
    assert len(pack) == 0 and list(pack) == [] and pack.regions() == []
    assert pack.blob().encoded() == header(0)


def test_pack_too_big_for_64_bits_is_refused():
    descriptor = zlzorun.BlobPackDescriptor()
    descriptor.add_region("a", BlobLayout("double", 255), 2**60)
    with pytest.raises(zlzorun.ZorunError):
        zlzorun.BlobPack(descriptor)


def test_classes_and_argument_checks():
    with pytest.raises(TypeError):
        zlzorun.BlobPackRegion()
    for call in [lambda: zlzorun.BlobPack(), lambda: zlzorun.BlobPack("descriptor"),
                 lambda: zlzorun.BlobPack.from_blob(b"BLPK"), lambda: zlzorun.BlobPack.from_blob()]:
        with pytest.raises(TypeError):
            call()
