"""The identifier value classes: the blob id as the content address of a layout and a
blob, commit ids and UUIDs from text, INVALID, is_valid, try_parse and encoded."""
import hashlib
import struct

import pytest

import _zlzorun_testing as testing
import zlzorun
from conversion_support import check_parsed, core_error, decode_error

HEX = "0123456789abcdef0123456789abcdef01234567"
U = "6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a001"
NIL = "00000000-0000-0000-0000-000000000000"


def content_address(data_type, components, data):
    return hashlib.sha1(struct.pack("<q", data_type) + struct.pack("<Q", components) + data).hexdigest()


@pytest.mark.parametrize("word, data_type, components, data", [
    ("uchar", 0, 1, b""), ("uchar", 0, 1, b"abc"), ("float", 9, 3, bytes(range(12))),
    ("double", 10, 255, b"\xff" * 2040),
])
def test_blob_id_is_the_sha1_of_layout_and_bytes(word, data_type, components, data):
    blob_id = zlzorun.ValueBlobId(zlzorun.BlobLayout(word, components), zlzorun.ValueBlob(data))
    assert blob_id.representation() == content_address(data_type, components, data)
    assert blob_id.is_valid()
    assert blob_id == zlzorun.ValueBlobId.try_parse(blob_id.representation())
    assert blob_id != zlzorun.ValueBlob(data).sha1()


def test_blob_id_depends_on_the_layout_and_takes_only_its_classes():
    blob = zlzorun.ValueBlob(b"abcd")
    first = zlzorun.ValueBlobId(blob_layout=zlzorun.BlobLayout(), blob=blob)
    assert first == zlzorun.ValueBlobId(zlzorun.BlobLayout("uchar", 1), zlzorun.ValueBlob(b"abcd"))
    assert first != zlzorun.ValueBlobId(zlzorun.BlobLayout("uchar", 2), blob)
    for arguments in [(), (zlzorun.BlobLayout(),), (zlzorun.BlobLayout(), b"abcd"),
                      (None, blob), ("uchar-1", blob)]:
        with pytest.raises(TypeError):
            zlzorun.ValueBlobId(*arguments)
    with pytest.raises(TypeError, match="zlzorun.BlobLayout"):
        zlzorun.ValueBlobId(object(), zlzorun.ValueBlob(b"a"))


@pytest.mark.parametrize("text, parsed", [
    ("0" * 40, "0" * 40), (HEX.upper(), HEX), (HEX, HEX), (HEX[:39], None), (HEX[:39] + "g", None),
    ("{" + HEX + "}", None), ("", None), (HEX + "0", None),
])
@pytest.mark.parametrize("cls", [zlzorun.ValueBlobId, zlzorun.ValueCommitId], ids=["blob_id", "commit_id"])
def test_digest_id_try_parse(cls, text, parsed):
    check_parsed(cls, text, parsed, lambda value: value.representation())
    if parsed is not None:
        value = cls.try_parse(text)
        assert value.is_valid() == (parsed != "0" * 40)
        assert (value == cls.INVALID) == (parsed == "0" * 40)


def test_blob_id_encoded_is_a_blob_id_and_compares_with_text():
    assert type(zlzorun.ValueBlobId.INVALID.encoded()) is zlzorun.ValueBlobId
    assert zlzorun.ValueBlobId.INVALID.encoded() == zlzorun.ValueBlobId.INVALID
    blob_id = zlzorun.ValueBlobId.try_parse(HEX)
    assert blob_id == HEX and blob_id == HEX.upper() and blob_id.description() == f"{HEX}:blob_id"
    assert decode_error(lambda: blob_id == 5) == (
        0, "expected type 'str or blob_id', got 'int' while decoding 'checkValue.blob_id'.")


def test_commit_id_constructor():
    for default in [zlzorun.ValueCommitId(), zlzorun.ValueCommitId(None)]:
        assert default == zlzorun.ValueCommitId.INVALID and default is not zlzorun.ValueCommitId.INVALID
        assert not default.is_valid() and default.encoded() == "0" * 40
    value = zlzorun.ValueCommitId(initial_value=HEX.upper())
    assert value.encoded() == HEX and type(value.encoded()) is str and value.is_valid() and value == HEX
    given = testing.ValueCommitId(HEX)
    assert testing.is_same(testing.ValueCommitId(given), given)
    component, domain, code, _ = core_error(zlzorun.ValueCommitId, HEX[:39])
    assert (domain, code) == ("CommitIdErrors", 0)
    assert core_error(zlzorun.ValueCommitId, HEX[:39] + "x")[1:3] == ("CommitIdErrors", 1)
    assert decode_error(zlzorun.ValueCommitId, 5) == (
        0, "expected type 'str or commit_id', got 'int' while decoding 'P_Zorun_ValueCommitId.tp_new.commit_id'.")
    assert zlzorun.ValueCommitId.is_valid.__doc__ == "Return True if the CommitId is not INVALID."


def test_uuid_constructor_and_texts():
    for default in [zlzorun.ValueUUId(), zlzorun.ValueUUId(None)]:
        assert default == zlzorun.ValueUUId.INVALID and default is not zlzorun.ValueUUId.INVALID
        assert default.encoded() == NIL and not default.is_valid()
    value = zlzorun.ValueUUId(U.upper())
    assert value.encoded() == U and value.representation() == U and value.description() == f"{U}:uuid"
    assert value == U and value.is_valid()
    component, domain, code, message = core_error(zlzorun.ValueUUId, "{" + U + "}")
    assert (domain, code) == ("UUIdErrors", 1) and message.startswith("The literal ")
    assert zlzorun.ValueUUId.try_parse("{" + U + "}") is None
    assert zlzorun.ValueUUId.try_parse(U) == value
    assert decode_error(zlzorun.ValueUUId, 5) == (
        0, "expected type 'str', got 'int' while decoding 'P_Zorun_ValueUUId.tp_new.uuid'.")
    assert core_error(lambda: value == "not a uuid")[1:3] == ("UUIdErrors", 1)
    with pytest.raises(TypeError):
        zlzorun.ValueUUId.try_parse(U.encode())


def test_uuid_create():
    first, second = zlzorun.ValueUUId.create(), zlzorun.ValueUUId.create()
    assert first.is_valid() and second.is_valid() and first != second
    assert zlzorun.ValueUUId.create(U) == U
    assert zlzorun.ValueUUId.create(uuid_string=zlzorun.ValueUUId(U)) == U
    assert decode_error(zlzorun.ValueUUId.create, None) == (
        0, "expected type 'str', got 'NoneType' while decoding 'checkValue.uuid'.")
    assert zlzorun.ValueUUId.create.__doc__ == "Return an uuid from uuid_string if specified otherwise a generated one."


def test_id_docs():
    assert zlzorun.ValueBlobId.__text_signature__ == "(blob_layout, blob)"
    assert zlzorun.ValueBlobId.try_parse.__doc__ == "Return a blob_id or None."
    assert zlzorun.ValueUUId.try_parse.__doc__ == "Return an uuid or None."
    assert zlzorun.ValueBlobId.encoded.__doc__ == "Return a blob_id."
    assert zlzorun.ValueUUId.encoded.__doc__ == zlzorun.ValueCommitId.encoded.__doc__ == "Return a Python str."
