"""The vectors of numbers read back through a binary path iterate like the vectors
made: the value reader keeps their numbers in runs with no element list, which every
reader of the elements must see (iteration, copy, and the mutations that first turn
the runs into a list)."""
import pytest

import zlzorun as z
from zlzorun import Type
from definitions_support import SHOP, structure_descriptor

NUMBER_TYPES = [Type.UINT8, Type.UINT16, Type.UINT32, Type.UINT64, Type.INT8, Type.INT16, Type.INT32,
                Type.INT64, Type.FLOAT, Type.DOUBLE]
CODECS = [z.Codec.STREAM_BINARY, z.Codec.STREAM_RAW, z.Codec.STREAM_TOKEN_BINARY]


def test_the_decoded_vector_of_the_issue_iterates_and_so_does_its_copy():
    vector = z.Value.decode(z.ValueBlob(bytes.fromhex("02000000000000000102")), z.TypeVector(Type.UINT8),
                            z.Definitions().const())
    assert len(vector) == 2
    assert list(vector) == [1, 2] and list(iter(vector)) == [1, 2] and [x for x in vector] == [1, 2]
    assert list(vector.copy()) == [1, 2] and list(z.Value.copy(vector)) == [1, 2]
    assert list(reversed(vector)) == [2, 1]
    # Twice, from the same vector: a first iteration changes nothing.
    assert list(vector) == [1, 2]


def test_the_document_of_the_issue_iterates_after_a_database_round_trip(tmp_path):
    definitions = z.Definitions()
    item = definitions.create_concept(SHOP, "Item")
    card = definitions.create_structure(SHOP, structure_descriptor(
        "PenCard", title=Type.STRING, sizes=z.TypeVector(Type.INT32)))
    attachment = definitions.create_attachment(SHOP, "pen_card", item, card)
    database = z.Database.create(str(tmp_path / "pen.db"))
    database.extend_definitions(definitions.const())
    key = attachment.create_key()
    database.begin_transaction()
    database.set(attachment, key, {"title": "Pen", "sizes": [1, 2, 3]})
    database.commit()
    for _ in range(2):
        document = database.get(attachment, key).unwrap()
        sizes = document.at("sizes")
        assert len(sizes) == 3 and list(sizes) == [1, 2, 3]
        assert [x for x in sizes] == [1, 2, 3] and list(sizes.copy()) == [1, 2, 3]
        database.close()
        database = z.Database.open(str(tmp_path / "pen.db"))
    database.close()


@pytest.mark.parametrize("codec", CODECS, ids=lambda codec: codec.name())
@pytest.mark.parametrize("element", NUMBER_TYPES, ids=repr)
@pytest.mark.parametrize("count", [1, 2, 300])
def test_every_vector_of_numbers_iterates_in_every_codec(element, codec, count):
    made = z.ValueVector(z.TypeVector(element), [(i % 7) + 1 for i in range(count)])
    read = z.Value.decode(z.Value.encode(made, stream_codec_instancing=codec), made.type_vector(),
                          z.Definitions().const(), stream_codec_instancing=codec)
    assert list(read) == list(made) and list(read.copy()) == list(made)
    # Inside a container, and the nested vector handed out by it.
    outer_type = z.TypeVector(z.TypeVector(element))
    outer = z.ValueVector(outer_type, [made, made])
    read_outer = z.Value.decode(z.Value.encode(outer, stream_codec_instancing=codec), outer_type,
                                z.Definitions().const(), stream_codec_instancing=codec)
    assert [list(inner) for inner in read_outer] == [list(made)] * 2
    assert [list(inner) for inner in read_outer.copy()] == [list(made)] * 2


def test_iteration_sees_a_set_made_while_it_runs_and_refuses_a_change_of_size():
    vector = z.Value.decode(z.Value.encode(z.ValueVector(z.TypeVector(Type.INT32), [1, 2, 3])),
                            z.TypeVector(Type.INT32), z.Definitions().const())
    walk = iter(vector)
    assert next(walk) == 1
    vector[1] = 20
    assert next(walk) == 20
    vector.append(4)
    with pytest.raises(RuntimeError, match="size changed during iteration"):
        next(walk)
