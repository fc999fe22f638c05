"""Times zlzorun.Value's binary codec beside msgspec.msgpack on a vector of 100,000
structures of five fields (int64, double, string, bool, vector<int32> of 4), the two
measured in turns (ours, the peer's, ours, ...) so that the load of a shared machine
falls on both alike. Every figure is the best of the rounds, in milliseconds, with the
garbage collector off while timing; a ratio is ours over the peer's (below 1: we are
faster).

  encode         Value.encode of the value from Value.loads / msgspec encode of Structs
  encode-built   Value.encode of the value built element by element in Python
  loads+encode   Value.loads then Value.encode / msgspec.convert then encode
  decode         Value.decode / msgspec decode into Structs
  decode+dumps   Value.decode then Value.dumps / msgspec decode then to_builtins

Usage: .venv/bin/python bench/py_binary_codec.py [count] [rounds]
The peer comes from bench/requirements.txt."""
import sys

import msgspec

import zlzorun as z
from zlzorun import Value

from py_values import MsgspecRow, make_rows, row_structure, timed


def timed_ms(work):
    return timed(work) * 1000


def built_by_hand(rows, vector_type, row_type, numbers_type):
    """The same vector made element by element through the value classes."""
    vector = Value.create(vector_type)
    for row in rows:
        structure = Value.create(row_type)
        for name, item in row.items():
            if isinstance(item, list):
                numbers = Value.create(numbers_type)
                for number in item:
                    numbers.append(number)
                item = numbers
            structure.set(name, item)
        vector.append(structure)
    return vector


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    data = make_rows(count)

    registry, _, row_type = row_structure()
    numbers_type = row_type.query("values").type()
    definitions = registry.const()
    vector_type = z.TypeVector(row_type)

    value = Value.loads(data, vector_type, definitions)
    built = built_by_hand(data, vector_type, row_type, numbers_type)
    blob = Value.encode(value)
    assert Value.encode(built) == blob
    assert Value.dumps(Value.decode(blob, vector_type, definitions)) == data

    structs = msgspec.convert(data, list[MsgspecRow])
    encoder = msgspec.msgpack.Encoder()
    decoder = msgspec.msgpack.Decoder(list[MsgspecRow])
    packed = encoder.encode(structs)

    cases = [
        ("encode", lambda: Value.encode(value), lambda: encoder.encode(structs)),
        ("encode-built", lambda: Value.encode(built), lambda: encoder.encode(structs)),
        ("loads+encode", lambda: Value.encode(Value.loads(data, vector_type, definitions)),
         lambda: encoder.encode(msgspec.convert(data, list[MsgspecRow]))),
        ("decode", lambda: Value.decode(blob, vector_type, definitions), lambda: decoder.decode(packed)),
        ("decode+dumps", lambda: Value.dumps(Value.decode(blob, vector_type, definitions)),
         lambda: msgspec.to_builtins(decoder.decode(packed))),
    ]
    best = {name: [float("inf"), float("inf")] for name, _, _ in cases}
    for _ in range(rounds):
        for name, ours, peer in cases:
            figures = best[name]
            figures[0] = min(figures[0], timed_ms(ours))
            figures[1] = min(figures[1], timed_ms(peer))

    print(f"{count} structures, best of {rounds} interleaved rounds; ratio = ours / msgspec")
    print(f"{'case':<14} {'ours ms':>9} {'msgspec ms':>11} {'ratio':>6}")
    for name, (ours, peer) in best.items():
        print(f"{name:<14} {ours:9.2f} {peer:11.2f} {ours / peer:6.2f}")


if __name__ == "__main__":
    main()
