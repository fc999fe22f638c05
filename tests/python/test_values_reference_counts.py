"""The scalar value classes' entry points, run many times over on their success and
failure paths (buffer exports, refused writable views, comparisons that raise, an
any refused as its own content): neither memory nor the arguments' reference counts
may grow."""
import ctypes

import pytest

import zlzorun as z
from test_reference_counts import assert_no_growth, failing

A = "0123456789abcdef0123456789abcdef01234567"
BLOB = z.ValueBlob(b"abcdef")
ANY = z.ValueAny(1)

ENTRY_POINTS = {
    "value classes": lambda: (z.ValueInt8(5).copy(), z.ValueUInt64(2**64 - 1).encoded(),
                              z.ValueDouble.try_parse("1.5"), z.ValueFloat(0.1) < 1, z.ValueString("h\u00e9").encoded(),
                              repr(z.ValueString("x")), memoryview(BLOB).tobytes(), bytes(BLOB), list(BLOB),
                              BLOB.sha1(), BLOB.embed("x"), z.ValueBlob(BLOB), z.ValueBlob(bytearray(b"xy")),
                              z.ValueBlob.base64_decode("YWJj").base64_encode(), z.ValueUUId.create(),
                              z.ValueCommitId(A) == A, hash(z.ValueString("abc")), z.ValueAny("x").unwrap(),
                              z.ValueAny(ANY).unwrap(encoded=False), z.ValueInt8.cast(z.ValueInt8(1)),
                              z.ValueVoid(1) == 2, z.ValueBool.TRUE.description(), z.ValueInt8(1).type(),
                              z.HashSHA1.hash(BLOB), z.HashMD5().digest()),
    "value class failures": lambda: (failing(z.ValueInt8, 128)(), failing(z.ValueBlob, 5)(),
                                     failing(lambda: z.ValueInt8(1) == "x")(), failing(z.ValueInt8.cast, 5)(),
                                     failing(z.ValueInt8.cast, z.ValueInt16(1))(), failing(ANY.wrap, ANY)(),
                                     failing(ANY.wrap, object())(), failing(BLOB.__getitem__, 9)(),
                                     failing(z.ValueAny().unwrap)(), failing(z.ValueUUId, "bad")(),
                                     failing(z.ValueBlob, "YWJ")(), failing(ctypes.c_char.from_buffer, BLOB)(),
                                     failing(BLOB.description, namespace=None)()),
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_calls_do_not_grow_memory(call):
    assert_no_growth(call, [A, BLOB, ANY])
