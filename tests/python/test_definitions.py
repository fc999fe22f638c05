"""zlzorun.Definitions, its read-only view zlzorun.DefinitionsConst and
zlzorun.DefinitionsExtendInfo."""
import pytest

import zlzorun as z
from zlzorun import Type
from definitions_support import SHOP, BILLING, enumeration_descriptor, structure_descriptor

NIL = z.ValueUUId()


@pytest.fixture
def shop():
    """A registry with a concept chain, a club, an enumeration and a structure."""
    definitions = z.Definitions()
    item = definitions.create_concept(SHOP, "Item", documentation="Anything sold.")
    book = definitions.create_concept(SHOP, "Book", parent=item)
    party = definitions.create_club(SHOP, "Party")
    definitions.create_membership(party, book)
    state = definitions.create_enumeration(SHOP, enumeration_descriptor("OrderState", "Open", "Done"))
    line = definitions.create_structure(SHOP, structure_descriptor("OrderLine", qty=Type.INT32))
    return definitions, {"Item": item, "Book": book, "Party": party, "OrderState": state, "OrderLine": line}


def test_a_new_registry_holds_only_the_primitive_types():
    view = z.Definitions().const()
    for listing in [view.types, view.concepts, view.clubs, view.enumerations, view.structures, view.attachments]:
        assert listing() == []
    for ids in [view.runtime_ids, view.concept_runtime_ids, view.club_runtime_ids, view.enumeration_runtime_ids,
                view.structure_runtime_ids, view.attachment_runtime_ids]:
        assert ids() == set()
    assert view.query_type(Type.INT32.runtime_id()) == Type.INT32
    assert view.check_type(Type.STRING.runtime_id()) == Type.STRING


def test_lists_sets_and_lookups(shop):
    definitions, types = shop
    view = definitions.const()
    assert view.types() == [types["Item"], types["Book"], types["Party"], types["OrderState"], types["OrderLine"]]
    assert view.concepts() == [types["Item"], types["Book"]]
    assert type(view.concepts()[0]) is z.TypeConcept and type(view.clubs()[0]) is z.TypeClub
    assert view.runtime_ids() == {t.runtime_id() for t in types.values()}
    assert view.concept_runtime_ids() == {types["Item"].runtime_id(), types["Book"].runtime_id()}
    for kind, name in [("concept", "Book"), ("club", "Party"), ("enumeration", "OrderState"),
                       ("structure", "OrderLine")]:
        runtime_id = types[name].runtime_id()
        assert getattr(view, f"query_{kind}")(runtime_id) == types[name]
        assert getattr(view, f"check_{kind}")(runtime_id=runtime_id) == types[name]
        assert view.check_type(runtime_id) == types[name]
    assert view.concept_members(types["Item"]) == sorted([types["Item"], types["Book"]],
                                                         key=lambda t: str(t.runtime_id()))
    assert view.concept_members(type_concept=types["Book"]) == [types["Book"]]


@pytest.mark.parametrize("method, kind, context", [
    ("check_club", "TypeClub", "checkClub"), ("check_enumeration", "TypeEnumeration", "checkEnumeration"),
    ("check_structure", "TypeStructure", "checkStructure"), ("check_type", "type", "checkType"),
    ("check_attachment", "Attachment", "checkAttachment")])
def test_check_of_an_unknown_id_raises_the_unregistered_error(method, kind, context):
    view = z.Definitions().const()
    uuid = "00000000-0000-0000-0000-0000000000ff"
    with pytest.raises(z.ZorunError) as raised:
        getattr(view, method)(z.ValueUUId(uuid))
    assert str(raised.value).endswith(f":TypeErrors:85:unregistered {kind} {{{uuid}}} [{context}].")
    assert getattr(view, method.replace("check", "query"))(z.ValueUUId(uuid)) is None


def test_nil_uuid_gives_the_placeholder_concept_but_no_club():
    view = z.Definitions().const()
    placeholder = view.query_concept(NIL)
    assert type(placeholder) is z.TypeConcept and view.check_concept(NIL) == placeholder
    assert view.query_club(NIL) is None
    with pytest.raises(z.ZorunError, match=r"unregistered TypeClub .* \[checkClub\]\."):
        view.check_club(NIL)


def test_query_type_finds_any_concept_that_runtime_ids_leaves_out(shop):
    view = shop[0].const()
    assert view.query_type(Type.ANY_CONCEPT.runtime_id()) == Type.ANY_CONCEPT
    assert view.query_type(Type.ANY.runtime_id()) == Type.ANY
    assert Type.ANY_CONCEPT.runtime_id() not in view.runtime_ids()


def test_kinds_are_looked_up_separately(shop):
    definitions, types = shop
    view = definitions.const()
    with pytest.raises(z.ZorunError, match=r"unregistered TypeClub .* \[checkClub\]\."):
        view.check_club(types["Book"].runtime_id())
    assert view.check_type(types["Book"].runtime_id()) == types["Book"]
    assert view.query_enumeration(types["OrderLine"].runtime_id()) is None


def test_query_types_matches_the_bare_name_across_name_spaces():
    definitions = z.Definitions()
    structure = definitions.create_structure(SHOP, structure_descriptor("Customer", id=Type.INT64))
    concept = definitions.create_concept(BILLING, "Customer")
    view = definitions.const()
    assert view.query_types("Customer") == [concept, structure]
    assert view.query_types(name="customer") == [] and view.query_types("int32") == [Type.INT32]
    with pytest.raises(ValueError):
        view.query_types("Cus\0tomer")
    with pytest.raises(TypeError):
        view.query_types(b"Customer")


def test_lookup_argument_errors_are_type_errors(shop):
    view = shop[0].const()
    for call in [lambda: view.query_type("00000000-0000-0000-0000-000000000000"), lambda: view.query_type(None),
                 lambda: view.check_concept(), lambda: view.query_club(NIL, NIL), lambda: view.types(1),
                 lambda: view.query_attachment(runtime_id=NIL), lambda: view.concept_members(Type.INT32),
                 lambda: view.contains(shop[0]), lambda: view.is_equal(None), lambda: view.extract(view)]:
        with pytest.raises(TypeError):
            call()


def test_contains_compares_ids_only(shop):
    view = shop[0].const()
    empty = z.Definitions().const()
    assert view.contains(view) and view.contains(definitions=empty)
    assert not empty.contains(view)


def test_equality_is_identity_and_is_equal_compares_digests(shop):
    definitions = shop[0]
    view, other_view = definitions.const(), definitions.const()
    assert view != other_view and view == view
    copy = view.copy()
    assert type(copy) is z.Definitions and view.is_equal(copy.const())
    assert len(view.hexdigest()) == 40 and view.hexdigest() == copy.const().hexdigest()
    copy.create_concept(SHOP, "Pen")
    assert not view.is_equal(copy.const()) and view.query_types("Pen") == []


def test_hexdigest_is_sha1_of_the_sorted_runtime_ids(shop):
    import hashlib
    import uuid
    view = shop[0].const()
    ids = sorted(uuid.UUID(str(runtime_id)).bytes for runtime_id in view.runtime_ids())
    assert view.hexdigest() == hashlib.sha1(b"".join(ids)).hexdigest()
    assert z.Definitions().const().hexdigest() == hashlib.sha1(b"").hexdigest()


def test_a_view_shows_later_registrations():
    definitions = z.Definitions()
    view = definitions.const()
    club = definitions.create_club(SHOP, "Party")
    assert view.clubs() == [club]


def test_create_concept_keywords_and_refusals():
    definitions = z.Definitions()
    with pytest.raises(TypeError):
        definitions.create_concept(SHOP, "Item", documentation=None)
    with pytest.raises(TypeError):
        definitions.create_concept(SHOP, "Item", "documentation")
    with pytest.raises(TypeError):
        definitions.create_concept("Shop", "Item")
    foreign_parent = z.Definitions().create_concept(SHOP, "Root")
    with pytest.raises(z.ZorunError):
        definitions.create_concept(SHOP, "Item", parent=foreign_parent)
    with pytest.raises(z.ZorunError):
        definitions.create_concept(z.NameSpace.GLOBAL, "Item")
    assert definitions.const().concepts() == []
    item = definitions.create_concept(namespace=SHOP, name="Item")
    assert definitions.const().concepts() == [item]
    with pytest.raises(z.ZorunError):
        definitions.create_concept(SHOP, "Item")


def test_create_attachment_unwraps_the_key_type_first():
    definitions = z.Definitions()
    definitions.create_concept(SHOP, "Customer")
    with pytest.raises(RuntimeError) as raised:
        definitions.create_attachment(SHOP, "notes", 5, "not a type either")
    assert str(raised.value) == "the type must be a Zorun type, not int"
    with pytest.raises(RuntimeError) as raised:
        definitions.create_attachment(SHOP, "notes", Type.ANY_CONCEPT, 2.5)
    assert str(raised.value) == "the type must be a Zorun type, not float"
    assert definitions.const().attachments() == []


def test_create_membership_checks_its_classes(shop):
    definitions, types = shop
    with pytest.raises(TypeError):
        definitions.create_membership(types["Book"], types["Party"])
    foreign = z.Definitions().create_concept(SHOP, "Pen")
    with pytest.raises(z.ZorunError):
        definitions.create_membership(types["Party"], foreign)


def test_extend_concepts_returns_only_the_new_ones(shop):
    definitions, types = shop
    assert definitions.extend_concepts(definitions.const()) == set()
    other = z.Definitions()
    assert other.extend_concepts(definitions=definitions.const()) == {types["Item"].runtime_id(),
                                                                      types["Book"].runtime_id()}


def test_encode_and_decode_default_to_the_token_binary_codec(shop):
    view = shop[0].const()
    blob = view.encode()
    assert type(blob) is z.ValueBlob
    assert blob == view.encode(stream_codec_instancing=z.Codec.STREAM_TOKEN_BINARY)
    assert blob != view.encode(stream_codec_instancing=z.Codec.STREAM_BINARY)
    with pytest.raises(TypeError):
        view.encode(z.Codec.STREAM_TOKEN_BINARY)
    with pytest.raises(TypeError):
        view.encode(stream_codec_instancing=None)
    decoded = z.Definitions.decode(blob)
    assert type(decoded) is z.Definitions and decoded.const().is_equal(view)
    assert z.Definitions.decode(blob, stream_codec_instancing=z.Codec.STREAM_TOKEN_BINARY).const().is_equal(view)
    with pytest.raises(TypeError):
        z.Definitions.decode(blob, z.Codec.STREAM_TOKEN_BINARY)


@pytest.mark.parametrize("cut", [1, 7, -1])
def test_decode_of_cut_bytes_raises_a_zorun_error(shop, cut):
    data = bytes(shop[0].const().encode())
    with pytest.raises((z.ZorunError, IndexError, KeyError)):
        z.Definitions.decode(z.ValueBlob(data[:cut]))


def test_write_gives_the_bytes_of_encode_and_read_takes_them_back(shop):
    view = shop[0].const()
    sink = z.StreamWriterBlob()
    view.write(z.StreamTokenBinaryWriter(sink.stream_raw_writing()).stream_writing())
    assert sink.blob() == view.encode()
    reader = z.StreamTokenBinaryReader(z.StreamReaderBlob(sink.blob()).stream_raw_reading())
    read = z.Definitions.read(stream_reading=reader.stream_reading())
    assert type(read) is z.Definitions and read.const().is_equal(view)
    with pytest.raises(TypeError):
        view.write(None)
    with pytest.raises(TypeError):
        z.Definitions.read(None)


def test_classes_docs_and_instantiation():
    assert z.Definitions.__text_signature__ == "()"
    assert z.Definitions.__doc__ == "A class used to register concept, club, enumeration, structure and\nattachment."
    assert z.DefinitionsConst.__doc__.endswith("\n\nNote: Not directly instantiable.\n")
    assert z.Definitions.decode.__text_signature__ == "($module, blob, *, stream_codec_instancing=None)"
    assert z.Definitions.create_concept.__doc__ == "Create and return a concept."
    assert z.DefinitionsConst.copy.__doc__ == "Return a copy immutable of the definitions."
    assert z.DefinitionsConst.encode.__text_signature__ == "($self, *, stream_codec_instancing=None)"
    assert z.DefinitionsConst.query_attachment.__text_signature__ == "($self, attachment_runtime_id)"
    for cls in [z.DefinitionsConst, z.DefinitionsExtendInfo, z.DefinitionsCollector]:
        with pytest.raises(TypeError):
            cls()
    assert type(z.Definitions(1, key=2)) is z.Definitions


def test_extend_with_what_is_held_adds_nothing(shop):
    definitions = shop[0]
    info = definitions.extend(definitions.const())
    assert type(info) is z.DefinitionsExtendInfo and info.count() == 0
    assert info.concept_runtime_ids() == set() and info.memberships() == {}


def test_extend_of_an_empty_registry_brings_clubs_with_their_members(shop):
    definitions, types = shop
    info = z.Definitions().extend(definitions=definitions.const())
    assert info.concept_runtime_ids() == {types["Item"].runtime_id(), types["Book"].runtime_id()}
    assert info.club_runtime_ids() == {types["Party"].runtime_id()}
    assert info.enumeration_runtime_ids() == {types["OrderState"].runtime_id()}
    assert info.structure_runtime_ids() == {types["OrderLine"].runtime_id()}
    assert info.attachment_runtime_ids() == set() and info.memberships() == {}
    assert info.count() == 5


def test_extend_reports_memberships_added_to_known_clubs():
    definitions = z.Definitions()
    concept = definitions.create_concept(SHOP, "Customer")
    club = definitions.create_club(SHOP, "Party")
    richer = definitions.const().copy()
    richer.create_membership(richer.const().check_club(club.runtime_id()), concept)
    info = definitions.extend(richer.const())
    assert info.memberships() == {club.runtime_id(): {concept.runtime_id()}}
    assert info.memberships(1, key=2) == info.memberships()
    assert info.count() == 1 and info.concept_runtime_ids() == set()
    with pytest.raises(TypeError):
        info.count(1)
    first, second = info.memberships(), info.memberships()
    assert first == second and next(iter(first)) is not next(iter(second))


def test_extend_takes_a_view_not_a_writable_registry(shop):
    definitions = shop[0]
    with pytest.raises(TypeError):
        definitions.extend(definitions)
