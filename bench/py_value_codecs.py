"""Times zlzorun.Value's JSON, BSON and binary codecs beside their peers on a vector of
100,000 structures of five fields (int64, double, string, bool, vector<int32> of 4), the
work of bench/py_values.py. Ours and the peer's run interleaved, one after the other in
every repeat, so that both meet the same load of a shared machine; every figure is the
best of the repeats in milliseconds, with the garbage collector off while timing. A
ratio is ours over the peer's (below 1: we are faster).

Usage: .venv/bin/python bench/py_value_codecs.py [count] [repeats]
The peers come from bench/requirements.txt."""
import sys

import bson
import msgspec
import orjson

from py_values import MsgspecRow, make_rows, row_types, timed
from zlzorun import Value


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    data = make_rows(count)
    rows_type, vector_type, definitions = row_types()

    value = Value.loads(data, vector_type, definitions)
    document = Value.create(rows_type, {"rows": value})
    plain = Value.dumps(value)
    text = Value.json_encode(value)
    assert orjson.loads(text) == plain
    bson_document = {"rows": plain}
    bson_bytes = bytes(Value.bson_encode(document))
    assert bson.decode(bson_bytes) == bson_document
    bson_blob = Value.bson_encode(document)
    structs = msgspec.convert(data, list[MsgspecRow])
    encoder = msgspec.msgpack.Encoder()

    pairs = [
        ("json_encode / orjson.dumps", lambda: Value.json_encode(value), lambda: orjson.dumps(plain)),
        ("json_decode / orjson.loads", lambda: Value.json_decode(text, vector_type, definitions),
         lambda: orjson.loads(text)),
        ("bson_encode / bson.encode", lambda: Value.bson_encode(document), lambda: bson.encode(bson_document)),
        ("bson_decode / bson.decode", lambda: Value.bson_decode(bson_blob, rows_type, definitions),
         lambda: bson.decode(bson_bytes)),
        ("encode / msgspec encode", lambda: Value.encode(value), lambda: encoder.encode(structs)),
        ("loads+encode / convert+encode", lambda: Value.encode(Value.loads(data, vector_type, definitions)),
         lambda: encoder.encode(msgspec.convert(data, list[MsgspecRow]))),
    ]
    print(f"{count} structures, best of {repeats}, interleaved; ratio = ours / peer")
    print(f"{'work':<32} {'ours ms':>9} {'peer ms':>9} {'ratio':>7}")
    for what, ours, peer in pairs:
        ours_best = peer_best = float("inf")
        for _ in range(repeats):
            ours_best = min(ours_best, timed(ours))
            peer_best = min(peer_best, timed(peer))
        print(f"{what:<32} {ours_best * 1000:>9.1f} {peer_best * 1000:>9.1f} {ours_best / peer_best:>7.2f}")


if __name__ == "__main__":
    main()
