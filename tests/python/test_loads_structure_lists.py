"""Value.loads of an exact list of structures builds them side by side, with their
vectors of numbers in runs; a tuple of the same items, or a list subclass, takes the
element-by-element reading. Both forms, and the same value built through the value
classes, must agree through every public operation, and bad input must fail alike."""
import struct

import pytest

import zlzorun as z
from zlzorun import Type, Value

REGISTRY = z.Definitions()
SPACE = z.NameSpace(z.ValueUUId("00000000-0000-0000-0000-00000000a7e1"), "LoadsLists")
NUMBERS = z.TypeVector(Type.INT32)
REALS = z.TypeVector(Type.FLOAT)
FIELDS = [("id", Type.INT64), ("score", Type.DOUBLE), ("name", Type.STRING), ("flag", Type.BOOL),
          ("values", NUMBERS), ("small", Type.UINT8), ("reals", REALS), ("tags", z.TypeVector(Type.STRING))]
_descriptor = z.TypeStructureDescriptor("Row")
for _name, _type in FIELDS:
    _descriptor.add_field(_name, _type)
ROW = REGISTRY.create_structure(SPACE, _descriptor)
DEFINITIONS = REGISTRY.const()
ROWS = z.TypeVector(ROW)


def row(index):
    return {"id": index * 7919 - 2**40, "score": index * 0.5, "name": f"row-{index}" * (index % 4),
            "flag": index % 3 == 0, "values": [index, -index, 2**31 - 1, -2**31][:index % 5], "small": index % 256,
            "reals": [index / 4, 1.5][:index % 3], "tags": [f"t{index}"] * (index % 2)}


DATA = [row(index) for index in range(300)]


def built(rows):
    """The vector made through the value classes, element by element."""
    vector = Value.create(ROWS)
    for item in rows:
        structure = Value.create(ROW)
        for name, field_type in FIELDS:
            field = item[name]
            if isinstance(field, list):
                elements = Value.create(field_type)
                for element in field:
                    elements.append(element)
                field = elements
            structure.set(name, field)
        vector.append(structure)
    return vector


def forms(rows):
    """The fast form, the element-by-element reading and the built value."""
    return (Value.loads(list(rows), ROWS, DEFINITIONS), Value.loads(tuple(rows), ROWS, DEFINITIONS), built(rows))


def observed(vector):
    """What the public operations show of a vector, each in a form that compares."""
    first = vector[0] if len(vector) else None
    return {
        "len": len(vector),
        "iterated twice": [[repr(element) for element in vector] for _ in range(2)],
        "reversed": [repr(element) for element in reversed(list(vector))],
        "negative index": repr(vector[-1]) if len(vector) else None,
        "fields": [[repr(element.at(name)) for name, _ in FIELDS] for element in vector],
        "numbers": [list(element.at("values")) for element in vector],
        "number lengths": [len(element.at("values")) for element in vector],
        "last number": [element.at("values")[-1] for element in vector if len(element.at("values"))],
        "contains": first in vector if first is not None else None,
        "contains number": [7 in element.at("values") for element in vector],
        "hash": hash(vector),
        "field hashes": [hash(element.at("values")) for element in vector],
        "repr": repr(vector),
        "json": Value.json_encode(vector),
        "encoded": bytes(Value.encode(vector)),
        "dumps": Value.dumps(vector),
        "copy": repr(Value.copy(vector)),
    }


def test_every_operation_agrees_between_the_fast_the_plain_and_the_built_forms():
    fast, plain, made = forms(DATA)
    seen = observed(fast)
    assert seen == observed(plain)
    assert seen == observed(made)
    assert fast == plain == made
    assert fast.capacity() == plain.capacity() == len(DATA)
    assert Value.dumps(fast) == DATA
    # The encoded bytes of the first row, written by hand: int64, double, string,
    # bool, vector<int32>, uint8, vector<float>, vector<string>, each count in 8 bytes.
    first = bytes(Value.encode(Value.loads([DATA[0], DATA[4]], ROWS, DEFINITIONS)))
    expected = ((2).to_bytes(8, "little") + (-2**40).to_bytes(8, "little", signed=True) + bytes(8) + bytes(8) +
                b"\x01" + bytes(8) + b"\x00" + bytes(8) + bytes(8) +
                (4 * 7919 - 2**40).to_bytes(8, "little", signed=True) + struct.pack("<d", 2.0) +
                bytes(8) + b"\x00" + (4).to_bytes(8, "little") +
                struct.pack("<4i", 4, -4, 2**31 - 1, -2**31) + b"\x04" + (1).to_bytes(8, "little") +
                struct.pack("<f", 1.0) + bytes(8))
    assert first == expected


@pytest.mark.parametrize("mutation", [
    lambda vector: vector[0].at("values").append(5),
    lambda vector: vector[1].at("values").set(0, -9),
    lambda vector: vector[2].at("values").pop(0),
    lambda vector: vector[3].at("values").insert(0, 11),
    lambda vector: vector[4].at("values").clear(),
    lambda vector: vector[5].set("name", "changed"),
    lambda vector: vector[6].set("values", Value.loads([1, 2], NUMBERS, DEFINITIONS)),
    lambda vector: vector.append(Value.loads(row(1000), ROW, DEFINITIONS)),
    lambda vector: vector.pop(0),
    lambda vector: vector.exchange(0, 7),
    lambda vector: vector.extend(Value.loads(DATA[:3], ROWS, DEFINITIONS)),
])
def test_mutations_change_the_fast_form_as_they_change_the_others(mutation):
    fast, plain, made = forms(DATA[:20])
    for vector in (fast, plain, made):
        mutation(vector)
    assert observed(fast) == observed(plain) == observed(made)


def test_vectors_of_numbers_kept_after_their_list_is_released_answer_as_the_others():
    import gc

    kept = []
    for vector in forms(DATA[:12]):
        kept.append([vector[index].at(name) for index in range(12) for name in ("values", "reals")])
        del vector
    gc.collect()
    for inners in kept:
        for inner in inners:
            inner.append(3)
        inners[5].pop(0)
        inners[6].set(0, -1)
    shown = [[(list(inner), bytes(Value.encode(inner)), repr(Value.copy(inner)), hash(inner)) for inner in inners]
             for inners in kept]
    assert shown[0] == shown[1] == shown[2]


def test_mixed_and_odd_elements_read_as_the_plain_reading_reads_them():
    class Mapping(dict):
        pass

    rows = [row(1), {"id": 5, "score": 1}, Mapping(row(2)), dict(reversed(list(row(3).items()))),
            {**row(4), "values": (1, 2), "reals": [1, 2.5], "score": 3}, {**row(5), "id": True, "small": False}, {**row(5), "id": Value.loads(9, Type.INT64,
                                                                                                    DEFINITIONS)},
            {**row(6), "flag": Value.loads(True, Type.BOOL, DEFINITIONS), "name": Value.loads("w", Type.STRING,
                                                                                               DEFINITIONS)}, row(7)]
    fast, plain = Value.loads(rows, ROWS, DEFINITIONS), Value.loads(tuple(rows), ROWS, DEFINITIONS)
    assert observed(fast) == observed(plain)
    assert Value.loads([], ROWS, DEFINITIONS) == Value.loads((), ROWS, DEFINITIONS)


def test_long_and_special_number_vectors_agree_across_runs():
    # More numbers than one run holds, and floats that make shares (a NaN with a
    # payload, the infinities, +0.0, 1.0) beside -0.0, which it does not.
    payload_nan = struct.unpack("<d", struct.pack("<Q", 0xFFF8_0000_DEAD_0000))[0]
    specials = [payload_nan, float("inf"), -float("inf"), 0.0, -0.0, 1.0, 0.25]
    rows = [{**row(index), "values": list(range(index * 1000, index * 1000 + 257 * index)),
             "reals": specials * (40 * index)} for index in range(3)]
    # A NaN is unequal to itself, so the dumped rows are held by their repr.
    seen = [{**observed(vector), "dumps": repr(Value.dumps(vector))} for vector in forms(rows)]
    assert seen[0] == seen[1] == seen[2]
    fast = Value.loads(rows, ROWS, DEFINITIONS)
    assert [len(element.at("reals")) for element in fast] == [0, 280, 560]


BAD = [
    ("int for str", {"name": 5}),
    ("str for int", {"id": "5"}),
    ("int64 out of range", {"id": 2**63}),
    ("uint8 out of range", {"small": 256}),
    ("uint8 negative", {"small": -1}),
    ("int32 out of range in vector", {"values": [1, 2**31]}),
    ("float for int in vector", {"values": [1, 2.0]}),
    ("float out of range in vector", {"reals": [1e39]}),
    ("str for bool", {"flag": "yes"}),
    ("nul in text", {"name": "a\x00b"}),
    ("lone surrogate", {"name": "\ud800"}),
    ("int for vector", {"values": 3}),
    ("int for vector of strings", {"tags": [1]}),
    ("unknown field", {"nope": 1}),
    ("non-str key", {1: 1}),
    ("big int for double", {"score": 10**400}),
]


@pytest.mark.parametrize("name,change", BAD, ids=[name for name, _ in BAD])
def test_bad_input_fails_as_the_plain_reading_fails(name, change):
    rows = [row(1), row(2), {**row(3), **change}, row(4)]

    def failure(data):
        with pytest.raises(Exception) as caught:
            Value.loads(data, ROWS, DEFINITIONS)
        return type(caught.value), str(caught.value)

    fast, plain = failure(rows), failure(tuple(rows))
    assert fast == plain
    assert "at(2)" in fast[1]


def test_non_mappings_and_a_deep_nesting_fail_as_the_plain_reading_fails():
    for rows in ([row(1), 5], [row(1), [1, 2]], [None]):
        with pytest.raises(Exception) as fast:
            Value.loads(rows, ROWS, DEFINITIONS)
        with pytest.raises(Exception) as plain:
            Value.loads(tuple(rows), ROWS, DEFINITIONS)
        assert (type(fast.value), str(fast.value)) == (type(plain.value), str(plain.value))
