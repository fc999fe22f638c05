"""zlzorun.Attachment, and the registry classes that hand attachments out: the
definitions, their constants, the inspector, the mapper and the key helpers."""
import pytest

import zlzorun as z
from zlzorun import Type
from attachment_support import shop_registry
from definitions_support import SHOP, structure_descriptor

UUID = z.ValueUUId("6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a0d1")


@pytest.fixture
def shop():
    return shop_registry()


def test_attachment_reads_its_types_and_texts(shop):
    definitions, item, card, attachments = shop
    attachment = attachments["card"]
    assert type(attachment) is z.Attachment
    assert attachment.key_type() == item and attachment.document_type() == card
    assert type(attachment.keys_type()) is z.TypeSet and repr(attachment.keys_type()) == "set<key<Shop::Item>>"
    assert type(attachment.type_key()) is z.TypeKey and attachment.type_key() == z.TypeKey(item)
    assert type(attachment.optional_document_type()) is z.TypeOptional
    assert repr(attachment.optional_document_type()) == "optional<Shop::Card>"
    assert repr(attachment.type_name()) == "Shop::card" and repr(attachment.key_type_name()) == "Shop::Item"
    assert attachment.identifier() == "Shop::Item.card"
    assert repr(attachment) == attachment.representation() == "attachment<Item, Card> Shop::card"
    assert attachment.representation(namespace=SHOP) == "attachment<Item, Card> card"
    assert attachment.description().startswith("attachment<Item, {title:string, ") and \
        attachment.description().endswith("}:Card>:Shop::card")
    assert attachments["label"].documentation() == "A name." and attachment.documentation() == ""
    assert repr(attachments["anyone"].key_type_name()) == "any_concept"
    assert repr(attachments["members"].key_type_name()) == "Shop::Party"


def test_runtime_ids_compare_while_the_objects_do_not(shop):
    definitions, _, _, attachments = shop
    again = definitions.const().attachments()[1]
    assert again is not attachments["card"] and again != attachments["card"]
    assert again.runtime_id() == attachments["card"].runtime_id()
    assert type(again.runtime_id()) is z.ValueUUId


def test_keys_documents_and_structures(shop):
    _, item, card, attachments = shop
    attachment = attachments["card"]
    first, second = attachment.create_key(), attachment.create_key()
    assert type(first) is z.ValueKey and first.instance_id() != second.instance_id()
    assert attachment.create_key(instance_id=UUID).instance_id() == UUID
    assert attachment.create_key(UUID).instance_id() == UUID
    fresh = attachment.create_structure()
    assert type(fresh) is z.ValueStructure and fresh == attachment.create_structure(None)
    assert fresh == attachment.create_document() and fresh.at("count") == 0
    filled = attachment.create_structure({"title": "Pen", "count": 3})
    assert filled.at("title") == "Pen" and filled.at("count") == 3
    assert attachments["label"].create_document() == ""


def test_attachment_refusals(shop):
    _, _, _, attachments = shop
    with pytest.raises(TypeError) as raised:
        attachments["notes"].create_structure()
    assert str(raised.value) == "the attachment's document type must be a structure, not vector<string>"
    with pytest.raises(z.ZorunError, match="while decoding"):
        attachments["card"].create_structure({"title": 3})
    for attachment, name in [(attachments["members"], "Shop::Party"), (attachments["anyone"], "any_concept")]:
        for call in [attachment.create_key, lambda: attachment.create_key(UUID)]:
            with pytest.raises(z.ZorunError) as raised:
                call()
            assert str(raised.value).endswith(f"the type {name} is not a concept [createKey].")
    for call in [lambda: attachments["card"].create_key("6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a0d1"),
                 lambda: attachments["card"].create_key(None),
                 lambda: attachments["card"].representation(SHOP),
                 lambda: attachments["card"].description(SHOP),
                 lambda: attachments["card"].representation(namespace="Shop"),
                 lambda: attachments["card"].identifier(1),
                 lambda: z.Attachment()]:
        with pytest.raises(TypeError):
            call()


def test_create_attachment_that_raises_leaves_the_registry_as_it_was(shop):
    definitions, item, card, attachments = shop
    before = [a.runtime_id() for a in definitions.const().attachments()]
    for call in [lambda: definitions.create_attachment(SHOP, "card", item, card),
                 lambda: definitions.create_attachment(SHOP, "other", Type.INT32, card),
                 lambda: definitions.create_attachment(SHOP, "other", item, item)]:
        with pytest.raises(z.ZorunError):
            call()
        assert [a.runtime_id() for a in definitions.const().attachments()] == before
    made = definitions.create_attachment(SHOP, "price", item, Type.DOUBLE)
    assert type(made) is z.Attachment
    assert sorted(str(a.runtime_id()) for a in definitions.const().attachments()) == \
        sorted(str(i) for i in before + [made.runtime_id()])


def test_registry_lookups_hand_out_attachments(shop):
    definitions, item, _, attachments = shop
    view = definitions.const()
    runtime_id = attachments["notes"].runtime_id()
    assert {a.identifier() for a in view.attachments()} == {a.identifier() for a in attachments.values()}
    assert view.query_attachment(runtime_id).identifier() == "Shop::Item.notes"
    assert view.check_attachment(attachment_runtime_id=runtime_id).runtime_id() == runtime_id
    assert view.query_attachment(UUID) is None
    inspector = z.DefinitionsInspector(view)
    assert inspector.query_attachment("Shop::Item.notes").runtime_id() == runtime_id
    assert inspector.check_attachment("Shop::Item.card").runtime_id() == attachments["card"].runtime_id()
    mapper = z.DefinitionsMapper(view, view)
    assert mapper.attachment(attachments["label"]).runtime_id() == attachments["label"].runtime_id()
    assert sorted(a.identifier() for a in z.KeyHelper.attachments(item, view)) == \
        ["Shop::Item.card", "Shop::Item.label", "Shop::Item.notes"]


def test_inject_binds_the_attachment_constants(shop):
    definitions, _, _, attachments = shop
    target = {}
    definitions.const().inject(target)
    assert type(target["SHOP_A_ITEM_NOTES"]) is z.Attachment
    assert target["SHOP_A_ITEM_NOTES"].runtime_id() == attachments["notes"].runtime_id()
    assert {"SHOP_A_ITEM_LABEL", "SHOP_A_ITEM_CARD", "SHOP_A_PARTY_MEMBERS", "SHOP_T_ITEM"} <= set(target)


class Picky:
    """An object that refuses the path constants of Shop::Card."""

    def __setattr__(self, name, value):
        if name.startswith("SHOP_P_CARD_COUNT"):
            raise AttributeError(f"no {name}")
        object.__setattr__(self, name, value)


def test_inject_binds_all_constants_or_none(shop):
    definitions, _, _, _ = shop
    target = Picky()
    object.__setattr__(target, "SHOP_T_ITEM", "before")
    with pytest.raises(AttributeError, match="no SHOP_P_CARD_COUNT"):
        definitions.const().inject(target)
    assert vars(target) == {"SHOP_T_ITEM": "before"}


def test_key_helpers_and_namer_read_a_store(shop):
    definitions, item, _, attachments = shop
    naming = definitions.create_attachment(SHOP, "name", item, Type.STRING)
    database = z.Database.create_in_memory()
    database.extend_definitions(definitions.const())
    key, other = attachments["label"].create_key(UUID), attachments["label"].create_key()
    database.begin_transaction()
    database.set(naming, key, "Pen")
    database.set(attachments["notes"], other, ["first"])
    database.commit()
    store = database.attachment_getting()
    keys = z.KeyHelper.collect_keys(z.TypeKey(item), store)
    assert type(keys) is z.ValueSet and {k.instance_id() for k in keys} == {key.instance_id(), other.instance_id()}
    assert sorted(a.identifier() for a in z.KeyHelper.missing_attachments(key, store)) == \
        ["Shop::Item.card", "Shop::Item.label", "Shop::Item.notes"]
    namer = z.KeyNamer(database.definitions())
    assert namer.name(key, store) == "Pen" and namer.name(other, store) is None
    assert namer.smart_name(key, store) == "Pen"
