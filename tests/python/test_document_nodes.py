"""zlzorun.DocumentNode on the trees of real documents: the kinds, the predicates of
type codes and kinds, parents, children and identities, and Html.documents_details
of those nodes."""
import gc

import pytest

import zlzorun as z
from zlzorun import Type
from definitions_support import SHOP, enumeration_descriptor, structure_descriptor

KIND_PREDICATES = ["is_primitive", "is_enumeration", "is_collection", "is_key"]
CODE_PREDICATES = ["is_boolean", "is_numeric", "is_integer", "is_uint8", "is_uint16", "is_uint32", "is_uint64",
                   "is_int8", "is_int16", "is_int32", "is_int64", "is_real", "is_float", "is_double", "is_string",
                   "is_uuid", "is_blob_id"]
# The type-code predicates that hold for a value of each type, from the type codes:
# booleans 1, numbers 2 to 11 (integers 2 to 9), blob ids 12, uuids 14, strings 15.
CODE_TRUTHS = {
    "bool": {"is_boolean"},
    **{name: {"is_numeric", "is_integer", "is_" + name}
       for name in ["uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64"]},
    "float": {"is_numeric", "is_real", "is_float"}, "double": {"is_numeric", "is_real", "is_double"},
    "blob_id": {"is_blob_id"}, "commit_id": set(), "uuid": {"is_uuid"}, "string": {"is_string"},
}
KIND_TRUTHS = {"Primitive": {"is_primitive"}, "Enumeration": {"is_enumeration"}, "Key": {"is_key"},
               **{kind: {"is_collection"} for kind in ["Optional", "Vector", "Set", "Map", "XArray", "Any"]}}


@pytest.fixture
def shelf():
    """(attachment getting, key, attachments) of an item with a probe of every scalar
    and fixed-size kind and a bag of every collection, and a key with no document."""
    definitions = z.Definitions()
    item = definitions.create_concept(SHOP, "Item")
    colour = definitions.create_enumeration(SHOP, enumeration_descriptor("Colour", "red", "blue"))
    scalars = {"flag": Type.BOOL, "u8": Type.UINT8, "u16": Type.UINT16, "u32": Type.UINT32, "u64": Type.UINT64,
               "i8": Type.INT8, "i16": Type.INT16, "i32": Type.INT32, "i64": Type.INT64, "f": Type.FLOAT,
               "d": Type.DOUBLE, "blob": Type.BLOB_ID, "commit": Type.COMMIT_ID, "id": Type.UUID, "text": Type.STRING}
    probe = definitions.create_structure(SHOP, structure_descriptor(
        "Probe", **scalars, colour=colour, owner=z.TypeKey(item), point=z.TypeVec(Type.FLOAT, 2),
        grid=z.TypeMat(Type.INT8, 1, 1), pair=z.TypeTuple([Type.INT32, Type.STRING]),
        either=z.TypeVariant([Type.INT32, Type.STRING]), maybe=z.TypeOptional(Type.INT32)))
    bag = definitions.create_structure(SHOP, structure_descriptor(
        "Bag", lines=z.TypeVector(Type.STRING), tags=z.TypeSet(Type.STRING),
        scores=z.TypeMap(Type.STRING, Type.INT64), items=z.TypeXArray(Type.STRING), anything=Type.ANY))
    attachments = {"probe": definitions.create_attachment(SHOP, "probe", item, probe),
                   "bag": definitions.create_attachment(SHOP, "bag", item, bag)}
    database = z.Database.create_in_memory()
    database.extend_definitions(definitions.const())
    key = attachments["probe"].create_key()
    database.begin_transaction()
    database.set(attachments["probe"], key, {"owner": key, "text": "t", "maybe": 3, "either": "s"})
    database.set(attachments["bag"], key, {"lines": ["x<y", "z"], "tags": {"blue"}, "scores": {"a": 1},
                                           "anything": z.ValueInt32(7)})
    database.commit()
    yield database.attachment_getting(), key, attachments
    database.close()


def walk(node):
    yield node
    for child in node.children():
        yield from walk(child)


def test_every_node_answers_its_kind_and_type_code(shelf):
    getting, key, attachments = shelf
    roots = z.DocumentNode.create_documents(key=key, attachment_getting=getting)
    # One root per stored document, by attachment identifier.
    assert [root.string_component() for root in roots] == ["Shop::Item.bag", "Shop::Item.probe"]
    kinds = set()
    for root in roots:
        for node in walk(root):
            kind, type_text = node.type(), node.string_type()
            kinds.add(kind)
            assert type_text == node.value().type().representation()
            truths = CODE_TRUTHS.get(type_text, set()) | KIND_TRUTHS.get(kind, set())
            for predicate in CODE_PREDICATES + KIND_PREDICATES:
                assert getattr(node, predicate)() == (predicate in truths), (node.string_path(), predicate)
            assert node.is_editable() == (not node.is_container() and not node.is_readonly())
            assert node.is_expandable() == (len(node.children()) > 0)
            assert node.key() == key and node.document().type() == root.document().type()
            assert node.string_path() == node.path().representation()
            for child in node.children():
                assert child.parent().uuid() == node.uuid()
    assert kinds == {"Primitive", "Vec", "Mat", "Tuple", "Optional", "Vector", "Set", "Map", "MapEntry", "XArray",
                     "Any", "Variant", "Enumeration", "Structure", "Key"}
    probe = {child.string_component(): child for child in roots[1].children()}
    assert type(probe["text"].value()) is z.ValueString and probe["text"].type() == "Primitive"
    assert type(probe["i32"].value()) is z.ValueInt32 and probe["i32"].string_value() == "0"
    assert probe["owner"].is_readonly() and not probe["owner"].is_editable()
    assert probe["colour"].string_value() == "red" and not probe["colour"].is_container()
    assert all(node.is_container() and not node.is_editable() for node in walk(roots[0]) if node.children())
    assert roots[1].attachment().runtime_id() == attachments["probe"].runtime_id()


def test_roots_parents_children_and_identities(shelf):
    getting, key, attachments = shelf
    assert z.DocumentNode.create_documents(attachments["bag"].create_key(), getting) == []
    bag, probe = z.DocumentNode.create_documents(key, getting)
    assert bag.parent() is None and bag.path() == z.Path().const() and bag.path().is_root()
    # The uuid comes from the path alone: equal for both roots and for equal paths.
    assert bag.uuid() == probe.uuid()
    first, second = bag.children(), bag.children()
    assert all(a is not b and a != b and a.uuid() == b.uuid() for a, b in zip(first, second))
    lines = next(child for child in first if child.string_component() == "lines")
    assert [child.string_value() for child in lines.children()] == ["x<y", "z"]
    assert lines.parent().string_component() == "Shop::Item.bag"
    del bag, probe, first, second
    gc.collect()
    # The root is gone: the child stays usable, its own children too.
    assert lines.parent() is None
    assert [child.string_path() for child in lines.children()] == [".lines[0]", ".lines[1]"]
    assert lines.children()[0].parent().uuid() == lines.uuid()
    with pytest.raises(TypeError):
        z.DocumentNode.create_documents(key, attachments["bag"])
    with pytest.raises(TypeError):
        z.DocumentNode()


def test_documents_details_of_real_nodes(shelf):
    getting, key, _ = shelf
    bag, probe = z.DocumentNode.create_documents(key, getting)
    html = z.Html.documents_details([bag], False)
    # Only the roots open; a node with children is a details element, a leaf a line.
    assert html.startswith("<details open><summary>Shop::Item.bag</summary><div class='details_indent'>")
    assert html.endswith("</div></details>")
    assert html.count("<details open>") == 1
    assert html.count("<details ") == sum(1 for node in walk(bag) if node.children())
    assert ("<div>[0]&nbsp;<span class='clr_operator'>=</span>&nbsp;<span class='clr_string'>'x&lt;y'</span></div>"
            in html)
    both = z.Html.documents_details((bag, probe), False)
    assert both.startswith(html) and both.count("<details open>") == 2
    typed = z.Html.documents_details([bag], True)
    assert typed != html and "<span class='clr_zorun_type'>string</span>" in typed
    with pytest.raises(TypeError, match="^the element at index 1 must be a DocumentNode, not int$"):
        z.Html.documents_details([bag, 5], True)
