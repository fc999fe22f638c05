"""The blob entry points run many times over, on their success and failure paths:
memory must not grow, nor the reference counts of their arguments."""
import pytest

import zlzorun as z
import _zlzorun_testing as testing
from test_reference_counts import assert_no_growth, failing

FLOAT3 = z.BlobLayout("float", 3)
BLOB = z.ValueBlob(bytes(24))
TUPLE = (1.0, 2.0, 3.0)
NAME = "positions"
STORE = testing.blob_getting([(FLOAT3, bytes(24)), (z.BlobLayout(), b"abc")])
STORED_ID = z.ValueBlobId(FLOAT3, BLOB)
MISSING_ID = z.ValueBlobId(z.BlobLayout(), BLOB)
IDS = [STORED_ID, MISSING_ID]
DESCRIPTOR = z.BlobPackDescriptor()
DESCRIPTOR.add_region(NAME, FLOAT3, 2)
PACK = z.BlobPack(DESCRIPTOR)
REGION = PACK[NAME]
SOURCE = bytearray(24)


def layouts():
    layout = z.BlobLayout("double", 4)
    layout.representation(), repr(layout), layout < FLOAT3, layout == NAME
    z.BlobLayout.parse("half-2")


def encode_and_view():
    encoder = z.BlobEncoder(FLOAT3)
    encoder.write(TUPLE)
    encoder.encoder_layout().type()
    view = z.BlobView(FLOAT3, encoder.end_encoding())
    view[0], list(view), view.blob(), view.encoder_layout().element_type()


def arrays_and_buffers():
    array = z.BlobArray.from_blob(FLOAT3, BLOB)
    array[1] = 2.5
    array[1], array.blob_view().blob_layout()
    with memoryview(array) as view:
        view[2] = 0.0
    with memoryview(REGION) as view:
        view[0] = 1.0
    REGION.copy(SOURCE)


def packs():
    pack = z.BlobPack.from_blob(PACK.blob())
    pack[NAME], pack.query(NAME), pack.regions(), list(pack), NAME in pack


def records():
    STORE.blob_statistics().count(), STORE.blob_ids(), STORE.blob(STORED_ID), STORE.blob(MISSING_ID)
    info = STORE.blob_info(STORED_ID)
    info.blob_id(), info.blob_layout(), STORE.blob_infos(IDS)
    data = testing.blob_data(FLOAT3, SOURCE)
    data.blob(), data.blob_id()


ENTRY_POINTS = {
    "layouts": layouts,
    "encode_and_view": encode_and_view,
    "arrays_and_buffers": arrays_and_buffers,
    "packs": packs,
    "records": records,
    "bad_components": failing(z.BlobLayout, NAME, 0),
    "bad_word": failing(z.BlobLayout, NAME, 1),
    "bad_write": failing(z.BlobEncoder(FLOAT3).write, NAME),
    "bad_item": failing(REGION.__setitem__, 0, NAME),
    "bad_index": failing(REGION.__getitem__, 99),
    "bad_key": failing(PACK.__getitem__, "normals"),
    "bad_copy": failing(REGION.copy, b"short"),
    "bad_pack": failing(z.BlobPack.from_blob, BLOB),
    "bad_view": failing(z.BlobView, z.BlobLayout("double", 5), BLOB),
    "bad_ids": failing(STORE.blob_infos, [NAME]),
    "open_stream_id": failing(testing.blob_stream(FLOAT3, 12).blob_id),
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_blob_calls_do_not_grow_memory(call):
    assert_no_growth(call, [FLOAT3, BLOB, TUPLE, NAME, STORED_ID, IDS, SOURCE, REGION])
