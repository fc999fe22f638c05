"""A small shop registry with attachments of several document kinds, shared by the
tests of the attachment, function and database classes."""
import zlzorun as z
from zlzorun import Type
from definitions_support import SHOP, structure_descriptor


def shop_registry():
    """(definitions, item, card structure, dict of attachments by name)."""
    definitions = z.Definitions()
    item = definitions.create_concept(SHOP, "Item")
    party = definitions.create_club(SHOP, "Party")
    card = definitions.create_structure(SHOP, structure_descriptor(
        "Card", title=Type.STRING, tags=z.TypeSet(Type.STRING), scores=z.TypeMap(Type.STRING, Type.INT64),
        items=z.TypeXArray(Type.STRING), anything=Type.ANY, lines=z.TypeVector(Type.STRING), count=Type.INT64))
    attachments = {
        "label": definitions.create_attachment(SHOP, "label", item, Type.STRING, documentation="A name."),
        "card": definitions.create_attachment(SHOP, "card", item, card),
        "notes": definitions.create_attachment(SHOP, "notes", item, z.TypeVector(Type.STRING)),
        "members": definitions.create_attachment(SHOP, "members", party, Type.INT64),
        "anyone": definitions.create_attachment(SHOP, "anyone", Type.ANY_CONCEPT, Type.INT64),
    }
    return definitions, item, card, attachments


def shop_store(database):
    """A store over the database, after the database took up the shop's definitions:
    (the store, the label attachment)."""
    definitions, _, _, attachments = shop_registry()
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(database)
    return store, attachments["label"]


def shop_with_picture():
    """(definitions, dict of attachments by name) of the shop with a "picture"
    attachment whose documents are blob ids."""
    definitions, item, _, attachments = shop_registry()
    attachments["picture"] = definitions.create_attachment(SHOP, "picture", item, Type.BLOB_ID)
    return definitions, attachments


def path(*fields):
    built = z.Path()
    for field in fields:
        built.field(field)
    return built.const()
