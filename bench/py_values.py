"""Times zlzorun.Value on a vector of 100,000 structures of five fields (int64, double,
string, bool, vector<int32> of 4) beside msgspec.msgpack (a msgspec.Struct of the same
fields), pickle protocol 5, protobuf (a message of the same fields, its descriptor
built here), orjson and pymongo's bson. Every figure is the best of the repeats, in
milliseconds, with the garbage collector off while timing (as timeit does); a ratio is
ours over the peer's (below 1: we are faster).

Usage: .venv/bin/python bench/py_values.py [count] [repeats]
The peers come from bench/requirements.txt."""
import gc
import pickle
import sys
import time

import bson
import msgspec
import orjson
from google.protobuf import descriptor_pb2, descriptor_pool, message_factory

import zlzorun as z
from zlzorun import Type, Value


def timed(work):
    """Seconds that work takes, with the garbage collector off while it runs."""
    gc.collect()
    gc.disable()
    try:
        start = time.perf_counter()
        work()
        return time.perf_counter() - start
    finally:
        gc.enable()


def make_rows(count):
    return [{"id": index * 7919 - 2**40, "score": index * 0.5, "name": f"row-{index}", "flag": index % 3 == 0,
             "values": [index, -index, index * 2, 7]} for index in range(count)]


class MsgspecRow(msgspec.Struct):
    id: int
    score: float
    name: str
    flag: bool
    values: list[int]


def row_structure():
    """A registry, its name space and the Row structure of the five fields in it."""
    registry = z.Definitions()
    space = z.NameSpace(z.ValueUUId("00000000-0000-0000-0000-0000000000b1"), "Bench")
    descriptor = z.TypeStructureDescriptor("Row")
    for name, field_type in [("id", Type.INT64), ("score", Type.DOUBLE), ("name", Type.STRING),
                             ("flag", Type.BOOL), ("values", z.TypeVector(Type.INT32))]:
        descriptor.add_field(name, field_type)
    return registry, space, registry.create_structure(space, descriptor)


def row_types():
    """The structure Rows (one field: a vector of Row, the five fields), vector<Row> and
    the registry holding both."""
    registry, space, row_type = row_structure()
    holder = z.TypeStructureDescriptor("Rows")
    holder.add_field("rows", z.TypeVector(row_type))
    rows_type = registry.create_structure(space, holder)
    return rows_type, z.TypeVector(row_type), registry.const()


def protobuf_classes():
    """The Row message (the five fields, values packed) and Rows (repeated Row)."""
    file = descriptor_pb2.FileDescriptorProto(name="bench_rows.proto", package="bench", syntax="proto3")
    row = file.message_type.add(name="Row")
    field = descriptor_pb2.FieldDescriptorProto
    for number, (name, kind) in enumerate([("id", field.TYPE_INT64), ("score", field.TYPE_DOUBLE),
                                           ("name", field.TYPE_STRING), ("flag", field.TYPE_BOOL)], start=1):
        row.field.add(name=name, number=number, type=kind, label=field.LABEL_OPTIONAL)
    row.field.add(name="values", number=5, type=field.TYPE_INT32, label=field.LABEL_REPEATED)
    rows = file.message_type.add(name="Rows")
    rows.field.add(name="rows", number=1, type=field.TYPE_MESSAGE, type_name=".bench.Row", label=field.LABEL_REPEATED)
    pool = descriptor_pool.DescriptorPool()
    pool.Add(file)
    return (message_factory.GetMessageClass(pool.FindMessageTypeByName("bench.Row")),
            message_factory.GetMessageClass(pool.FindMessageTypeByName("bench.Rows")))


def best(repeats, work):
    """The best time of the repeats, with the cyclic garbage collector off while the
    work runs (as timeit does), so that no figure pays for scanning the objects that
    the other cases keep alive."""
    times = []
    for _ in range(repeats):
        gc.collect()
        gc.disable()
        try:
            start = time.perf_counter()
            work()
            times.append(time.perf_counter() - start)
        finally:
            gc.enable()
    return min(times) * 1000


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    data = make_rows(count)

    rows_type, vector_type, definitions = row_types()

    value = Value.loads(data, vector_type, definitions)
    blob = Value.encode(value)
    assert Value.dumps(Value.decode(blob, vector_type, definitions)) == data
    document = Value.create(rows_type, {"rows": value})

    structs = msgspec.convert(data, list[MsgspecRow])
    msgpack_encoder = msgspec.msgpack.Encoder()
    msgpack_decoder = msgspec.msgpack.Decoder(list[MsgspecRow])
    packed = msgpack_encoder.encode(structs)
    assert msgspec.to_builtins(msgpack_decoder.decode(packed)) == data

    pickled = pickle.dumps(data, protocol=5)

    Row, Rows = protobuf_classes()

    def protobuf_from(rows):
        message = Rows()
        for row in rows:
            message.rows.add(**row)
        return message

    def protobuf_to(message):
        return [{"id": row.id, "score": row.score, "name": row.name, "flag": row.flag, "values": list(row.values)}
                for row in message.rows]

    message = protobuf_from(data)
    serialized = message.SerializeToString()
    assert protobuf_to(Rows.FromString(serialized)) == data

    plain = Value.dumps(value)
    bson_document = {"rows": plain}
    assert bson.decode(bytes(Value.bson_encode(document))) == bson_document

    # (group, what, milliseconds)
    rows = []

    def run(group, what, work):
        rows.append((group, what, best(repeats, work)))

    run("encode", "Value.encode", lambda: Value.encode(value))
    run("encode", "msgspec.msgpack encode", lambda: msgpack_encoder.encode(structs))
    run("encode", "pickle.dumps (protocol 5)", lambda: pickle.dumps(data, protocol=5))
    run("encode", "protobuf SerializeToString", lambda: message.SerializeToString())
    run("decode", "Value.decode", lambda: Value.decode(blob, vector_type, definitions))
    run("decode", "msgspec.msgpack decode", lambda: msgpack_decoder.decode(packed))
    run("decode", "pickle.loads", lambda: pickle.loads(pickled))
    run("decode", "protobuf FromString", lambda: Rows.FromString(serialized))
    run("loads+encode", "Value.loads + Value.encode", lambda: Value.encode(Value.loads(data, vector_type, definitions)))
    run("loads+encode", "msgspec convert + encode",
        lambda: msgpack_encoder.encode(msgspec.convert(data, list[MsgspecRow])))
    run("loads+encode", "pickle.dumps (protocol 5)", lambda: pickle.dumps(data, protocol=5))
    run("loads+encode", "protobuf build + SerializeToString", lambda: protobuf_from(data).SerializeToString())
    run("decode+dumps", "Value.decode + Value.dumps", lambda: Value.dumps(Value.decode(blob, vector_type, definitions)))
    run("decode+dumps", "msgspec decode + to_builtins", lambda: msgspec.to_builtins(msgpack_decoder.decode(packed)))
    run("decode+dumps", "pickle.loads", lambda: pickle.loads(pickled))
    run("decode+dumps", "protobuf FromString + dicts", lambda: protobuf_to(Rows.FromString(serialized)))
    run("json", "Value.json_encode", lambda: Value.json_encode(value))
    run("json", "orjson.dumps (dumps form)", lambda: orjson.dumps(plain))
    run("bson", "Value.bson_encode", lambda: Value.bson_encode(document))
    run("bson", "bson.encode", lambda: bson.encode(bson_document))

    print(f"{count} structures, best of {repeats}; ratio = ours / peer")
    print(f"{'group':<14} {'what':<38} {'ms':>10} {'ratio':>8}")
    ours = {}
    for group, what, milliseconds in rows:
        if what.startswith("Value."):
            ours[group] = milliseconds
            print(f"{group:<14} {what:<38} {milliseconds:>10.1f}")
        else:
            print(f"{group:<14} {what:<38} {milliseconds:>10.1f} {ours[group] / milliseconds:>8.2f}")


if __name__ == "__main__":
    main()
