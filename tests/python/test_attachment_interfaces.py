"""zlzorun.AttachmentGetting over a database, and zlzorun.AttachmentMutating over the
test module's store, which records each mutation as it reaches the store."""
import pytest

import _zlzorun_testing as testing
import zlzorun as z
from zlzorun import Type
from attachment_support import path, shop_registry

NIL = z.ValueUUId("00000000-0000-0000-0000-000000000000")
POSITIONS = [z.ValueUUId(f"6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a0{n:02d}") for n in range(3)]


@pytest.fixture
def shop():
    return shop_registry()


def database_with(definitions, documents):
    """An in-memory database over the registry holding the (attachment, key, document)s."""
    database = z.Database.create_in_memory()
    database.extend_definitions(definitions.const())
    database.begin_transaction()
    for attachment, key, document in documents:
        database.set(attachment, key, document)
    database.commit()
    return database


def test_getting_reads_a_database(shop):
    definitions, _, _, attachments = shop
    label = attachments["label"]
    keys = sorted((label.create_key() for _ in range(3)), key=lambda k: str(k.instance_id()))
    missing = label.create_key()
    database = database_with(definitions, [(label, keys[2], "c"), (label, keys[0], "a"), (label, keys[1], "b")])
    getting = database.attachment_getting()
    assert type(getting) is z.AttachmentGetting
    assert getting.definitions().hexdigest() == definitions.const().hexdigest()
    assert [k.instance_id() for k in getting.keys(label)] == [k.instance_id() for k in keys]
    assert getting.has(label, keys[0]) and not getting.has(attachment=label, key=missing)
    absent = getting.get(label, missing)
    assert type(absent) is z.ValueOptional and absent is not None and absent.is_nil()
    assert getting.get(label, keys[1]).unwrap() == "b"
    pairs = getting.enumerate(label)
    assert [(k.instance_id(), d) for k, d in pairs] == [(k.instance_id(), t) for k, t in zip(keys, "abc")]
    wrapped = getting.enumerate(label, encoded=False)
    assert all(type(d) is z.ValueString for _, d in wrapped)
    assert getting.enumerate(attachments["notes"]) == []
    assert getting.attachment(label.runtime_id()).runtime_id() == label.runtime_id()


def test_getting_refusals(shop):
    definitions, _, _, attachments = shop
    getting = database_with(definitions, []).attachment_getting()
    with pytest.raises(z.ZorunError, match=r"unregistered Attachment \{.*\} \[checkAttachment\]\."):
        getting.attachment(POSITIONS[0])
    foreign = z.Definitions()
    foreign_item = foreign.create_concept(z.NameSpace(POSITIONS[1], "Other"), "Thing")
    stranger = foreign.create_attachment(z.NameSpace(POSITIONS[1], "Other"), "x", foreign_item, Type.STRING)
    for call in [lambda: getting.keys(stranger), lambda: getting.enumerate(stranger),
                 lambda: getting.get(stranger, stranger.create_key())]:
        with pytest.raises(z.ZorunError):
            call()
    for call in [lambda: getting.attachment(str(POSITIONS[0])), lambda: getting.keys("label"),
                 lambda: getting.get(attachments["label"], "key"), lambda: getting.definitions(1),
                 lambda: z.AttachmentGetting()]:
        with pytest.raises(TypeError):
            call()


def test_diff_keys_compares_two_stores(shop):
    definitions, _, _, attachments = shop
    label = attachments["label"]
    kept, changed, dropped, added = (label.create_key() for _ in range(4))
    current = database_with(definitions, [(label, kept, "k"), (label, changed, "old"), (label, dropped, "d")])
    other = database_with(definitions, [(label, kept, "k"), (label, changed, "new"), (label, added, "a")])

    def ids(keys):
        return {k.instance_id() for k in keys}

    result = z.AttachmentGetting.diff_keys(current.attachment_getting(), other.attachment_getting(), label)
    assert all(type(part) is z.ValueSet for part in result)
    assert [ids(part) for part in result] == [ids([added]), ids([dropped]), ids([changed]), ids([kept])]
    swapped = z.AttachmentGetting.diff_keys(other_attachment_getting=current.attachment_getting(),
                                            current_attachment_getting=other.attachment_getting(), attachment=label)
    assert [ids(part) for part in swapped] == [ids([dropped]), ids([added]), ids([changed]), ids([kept])]
    same = z.AttachmentGetting.diff_keys(current.attachment_getting(), current.attachment_getting(), label)
    assert [ids(part) for part in same] == [set(), set(), set(), ids([kept, changed, dropped])]
    store = testing.mutating_store(definitions.const())
    with pytest.raises(TypeError):
        z.AttachmentGetting.diff_keys(store, current.attachment_getting(), label)


def test_mutating_reads_what_it_set(shop):
    definitions, _, _, attachments = shop
    card = attachments["card"]
    store = testing.mutating_store(definitions.const())
    assert type(store) is z.AttachmentMutating and not isinstance(store, z.AttachmentGetting)
    key = card.create_key()
    assert store.get(card, key).is_nil() and not store.has(card, key)
    assert store.set(card, key, {"title": "Pen", "tags": {"blue"}}) is None
    assert store.has(card, key) and store.get(card, key).unwrap().at("title") == "Pen"
    assert [k.instance_id() for k in store.keys(card)] == [key.instance_id()]
    assert [(k.instance_id(), d.at("tags")) for k, d in store.enumerate(card)] == [(key.instance_id(), {"blue"})]
    assert store.attachment(card.runtime_id()).identifier() == "Shop::Item.card"
    assert store.definitions().hexdigest() == definitions.const().hexdigest()
    (operation, _, _, value), = testing.mutation_log(store)
    assert operation == "set" and testing.type_representation(value) == "Shop::Card"


def test_each_mutation_decodes_its_value_against_the_type_at_the_path(shop):
    definitions, _, _, attachments = shop
    card = attachments["card"]
    store = testing.mutating_store(definitions.const())
    key = card.create_key()
    store.diff(card, key, {"count": 2})
    store.diff(card, key, {"count": 3}, recursive=True)
    store.update(card, key, path("title"), "Ink")
    store.update(card, key, path("anything"), 5)
    store.union_in_set(card, key, path("tags"), ["red", "red", "green"])
    store.subtract_in_set(card, key, path("tags"), {"red"})
    store.union_in_map(card, key, path("scores"), {"a": 1})
    store.update_in_map(card, key, path("scores"), {"a": 2})
    store.subtract_in_map(card, key, path("scores"), ["a", "b"])
    store.insert_in_xarray(card, key, path("items"), POSITIONS[0], POSITIONS[1], "first")
    store.update_in_xarray(card, key, path("items"), POSITIONS[1], "second")
    store.remove_in_xarray(card, key, path("items"), POSITIONS[1])
    log = testing.mutation_log(store)
    assert [entry[0] for entry in log] == [
        "diff", "diff recursive", "update", "update", "unionInSet", "subtractInSet", "unionInMap", "updateInMap",
        "subtractInMap", "insertInXArray", "updateInXArray", "removeInXArray"]
    assert [testing.type_representation(entry[3]) if entry[3] is not None and not isinstance(entry[3], str)
            else entry[3] for entry in log[2:]] == [
        "Ink", "any", "set<string>", "set<string>", "map<string, int64>", "map<string, int64>", "set<string>",
        "first", "second", None]
    assert log[4][3] == {"red", "green"} and log[8][3] == {"a", "b"}
    assert log[9][1] == ".items" and log[9][2] == [f"{{{POSITIONS[0]}}}", f"{{{POSITIONS[1]}}}"]


def test_past_an_any_only_module_values_are_taken(shop):
    definitions, _, _, attachments = shop
    card = attachments["card"]
    store = testing.mutating_store(definitions.const())
    key = card.create_key()
    beyond = z.Path()
    beyond.field("anything")
    beyond.field("inner")
    beyond = beyond.const()
    with pytest.raises(RuntimeError, match="type must be a Zorun value, not int"):
        store.update(card, key, beyond, 5)
    store.update(card, key, beyond, z.ValueInt64(5))
    with pytest.raises(z.ZorunError):
        store.union_in_set(card, key, beyond, z.ValueInt64(5))
    with pytest.raises(z.ZorunError):
        store.union_in_map(card, key, beyond, z.ValueInt64(5))
    assert [entry[0] for entry in testing.mutation_log(store)] == ["update"]


def test_mutation_refusals_record_nothing(shop):
    definitions, _, _, attachments = shop
    card = attachments["card"]
    store = testing.mutating_store(definitions.const())
    key = card.create_key()
    mutable_path = z.Path()
    mutable_path.field("title")
    for call, error in [
            (lambda: store.update(card, key, path("title"), 3), z.ZorunError),
            (lambda: store.update(card, key, path("missing"), 3), z.ZorunError),
            (lambda: store.update_in_xarray(card, key, path("lines"), POSITIONS[0], "x"), z.ZorunError),
            (lambda: store.union_in_set(card, key, path("scores"), {"x"}), z.ZorunError),
            (lambda: store.subtract_in_map(card, key, path("tags"), {"x"}), z.ZorunError),
            (lambda: store.set(card, key, {"title": 1}), z.ZorunError),
            (lambda: store.update(card, key, mutable_path, "x"), TypeError),
            (lambda: store.remove_in_xarray(card, key, path("items"), str(POSITIONS[0])), TypeError),
            (lambda: store.set(card, "key", {}), TypeError),
            (lambda: store.diff(card, key, {}, True), TypeError)]:
        with pytest.raises(error):
            call()
    assert testing.mutation_log(store) == []
    store.update(card, key, mutable_path.const(), "x")
    assert testing.mutation_log(store)[0][:2] == ("update", ".title")
