"""zlzorun.DefinitionsCollector, zlzorun.DefinitionsInspector and
zlzorun.DefinitionsMapper over small registries."""
import pytest

import zlzorun as z
from zlzorun import Type
from definitions_support import SHOP, SHOP_TOO, BILLING, enumeration_descriptor, structure_descriptor


def build(definitions, name_space=SHOP):
    """Animal > Mammal > Dog, a club Pets, an enumeration Color, a structure Kennel."""
    animal = definitions.create_concept(name_space, "Animal")
    mammal = definitions.create_concept(name_space, "Mammal", parent=animal)
    dog = definitions.create_concept(name_space, "Dog", parent=mammal)
    pets = definitions.create_club(name_space, "Pets")
    definitions.create_membership(pets, dog)
    color = definitions.create_enumeration(name_space, enumeration_descriptor("Color", "Red"))
    kennel = definitions.create_structure(name_space, structure_descriptor("Kennel", color=color, size=Type.INT32))
    return {"Animal": animal, "Mammal": mammal, "Dog": dog, "Pets": pets, "Color": color, "Kennel": kennel}


@pytest.fixture
def shop():
    definitions = z.Definitions()
    return definitions, build(definitions)


def ids(*types):
    return {t.runtime_id() for t in types}


def collected(collector):
    return (collector.concept_runtime_ids(), collector.club_runtime_ids(), collector.enumeration_runtime_ids(),
            collector.structure_runtime_ids())


def test_a_fresh_collector_holds_nothing(shop):
    collector = shop[0].const().collector()
    assert type(collector) is z.DefinitionsCollector
    assert collected(collector) == (set(), set(), set(), set())
    assert not collector.has_any() and not collector.has_any_concept()


def test_collect_type_follows_references(shop):
    definitions, types = shop
    view = definitions.const()
    cases = [
        (z.TypeVector(types["Color"]), (set(), set(), ids(types["Color"]), set())),
        (types["Dog"], (ids(types["Dog"], types["Mammal"], types["Animal"]), set(), set(), set())),
        (types["Pets"], (ids(types["Dog"], types["Mammal"], types["Animal"]), ids(types["Pets"]), set(), set())),
        (types["Kennel"], (set(), set(), ids(types["Color"]), ids(types["Kennel"]))),
        (z.TypeMap(Type.STRING, z.TypeKey(types["Mammal"])), (ids(types["Mammal"], types["Animal"]), set(), set(),
                                                               set())),
        (Type.INT32, (set(), set(), set(), set())),
    ]
    for type_, expected in cases:
        collector = view.collector()
        collector.collect_type(type=type_)
        assert collected(collector) == expected, type_


def test_collect_any_takes_everything_once(shop):
    definitions, types = shop
    collector = definitions.const().collector()
    collector.collect_type(Type.ANY)
    everything = (ids(types["Dog"], types["Mammal"], types["Animal"]), ids(types["Pets"]), ids(types["Color"]),
                  ids(types["Kennel"]))
    assert collector.has_any() and collected(collector) == everything
    collector.collect_type(Type.ANY)
    assert collected(collector) == everything
    other = definitions.const().collector()
    other.collect_type(Type.ANY_CONCEPT)
    assert other.has_any_concept() and not other.has_any() and other.concept_runtime_ids() == everything[0]


def test_collect_type_errors(shop):
    collector = shop[0].const().collector()
    with pytest.raises(RuntimeError) as raised:
        collector.collect_type(3)
    assert str(raised.value) == "the type must be a Zorun type, not int"
    foreign = z.Definitions().create_concept(BILLING, "Stranger")
    with pytest.raises(z.ZorunError) as raised:
        collector.collect_type(foreign)
    assert "unregistered concept" in str(raised.value) and str(raised.value).endswith("[collect_type].")


@pytest.mark.parametrize("argument, message", [
    (5, "prototypes must be a sequence, not int"),
    ([1, 2], "element at index 0 must be a FunctionPrototype, not int"),
    ("ab", "element at index 0 must be a FunctionPrototype, not str"),
])
def test_collect_prototypes_checks_every_element_first(shop, argument, message):
    collector = shop[0].const().collector()
    with pytest.raises(TypeError) as raised:
        collector.collect_prototypes(argument)
    assert str(raised.value) == message
    assert collected(collector) == (set(), set(), set(), set())
    collector.collect_prototypes(prototypes=[])


def test_collect_structure_descriptor(shop):
    definitions, types = shop
    collector = definitions.const().collector()
    collector.collect_structure_descriptor(structure_descriptor("Cage", pets=z.TypeSet(z.TypeKey(types["Pets"]))))
    assert collector.club_runtime_ids() == ids(types["Pets"])
    for call in [lambda: collector.collect_structure_descriptor(None), lambda: collector.collect_prototype(5),
                 lambda: collector.collect_attachment(None)]:
        with pytest.raises(TypeError):
            call()


def test_extract_keeps_only_what_was_collected(shop):
    definitions, types = shop
    view = definitions.const()
    collector = view.collector()
    collector.collect_type(types["Kennel"])
    extracted = view.extract(definitions_collector=collector)
    assert type(extracted) is z.Definitions
    assert extracted.const().runtime_ids() == ids(types["Kennel"], types["Color"])
    with pytest.raises(z.ZorunError) as raised:
        z.Definitions().const().extract(collector)
    assert str(raised.value).endswith(
        "the collector is not used by the definitions from which it was created [extract].")


def test_inspector_of_an_empty_registry():
    inspector = z.DefinitionsInspector(z.Definitions().const())
    for listing in [inspector.concept_type_names, inspector.club_type_names, inspector.enumeration_type_names,
                    inspector.structure_type_names, inspector.attachment_identifiers, inspector.name_spaces]:
        assert listing() == set()


def type_name(type_):
    return type_.type_name()


def test_inspector_lookups_by_type_name(shop):
    definitions, types = shop
    inspector = z.DefinitionsInspector(definitions=definitions.const())
    assert inspector.concept_type_names() == {type_name(types[n]) for n in ["Animal", "Mammal", "Dog"]}
    for kind, name in [("concept", "Dog"), ("club", "Pets"), ("enumeration", "Color"), ("structure", "Kennel")]:
        assert getattr(inspector, f"query_{kind}")(type_name(types[name])) == types[name]
        assert getattr(inspector, f"check_{kind}")(type_name=type_name(types[name])) == types[name]
    assert inspector.query_concept(type_name(types["Pets"])) is None
    with pytest.raises(z.ZorunError) as raised:
        inspector.check_concept(type_name(types["Pets"]))
    assert str(raised.value).endswith("Unknown type name id Shop::Pets [checkConcept].")
    assert inspector.name_spaces() == {SHOP}
    with pytest.raises(TypeError):
        inspector.query_concept("Shop::Dog")


def test_inspector_attachment_identifiers(shop):
    inspector = z.DefinitionsInspector(shop[0].const())
    assert inspector.query_attachment("Shop.notes") is None
    with pytest.raises(z.ZorunError) as raised:
        inspector.check_attachment(identifier="Shop.notes")
    assert str(raised.value).endswith("Unknown attachment identifier Shop.notes [checkAttachment].")
    with pytest.raises(TypeError):
        inspector.query_attachment(5)


def test_inspector_representation_is_bare_only_when_the_name_is_unique():
    definitions = z.Definitions()
    shop_dog = build(definitions)["Dog"]
    billing_dog = definitions.create_concept(BILLING, "Dog")
    alone = definitions.create_concept(BILLING, "Cat")
    inspector = z.DefinitionsInspector(definitions.const())
    assert inspector.representation(type_name(shop_dog)) == "Shop::Dog"
    assert inspector.representation(type_name(billing_dog)) == "Billing::Dog"
    assert inspector.representation(type_name(alone)) == "Cat"
    assert inspector.name_spaces() == {SHOP, BILLING}


def test_inspector_is_built_once(shop):
    definitions = shop[0]
    inspector = z.DefinitionsInspector(definitions.const())
    later = definitions.create_concept(SHOP, "Cat")
    assert inspector.query_concept(type_name(later)) is None
    for call in [lambda: z.DefinitionsInspector(), lambda: z.DefinitionsInspector(definitions),
                 lambda: z.DefinitionsInspector(None)]:
        with pytest.raises(TypeError):
            call()


def test_mapper_carries_types_to_a_registry_with_other_ids():
    source_definitions, target_definitions = z.Definitions(), z.Definitions()
    source = build(source_definitions)
    target = build(target_definitions, SHOP_TOO)
    assert source["Dog"].runtime_id() != target["Dog"].runtime_id()
    mapper = z.DefinitionsMapper(src_definitions=source_definitions.const(),
                                 dst_definitions=target_definitions.const())
    assert mapper.type(Type.INT32) == Type.INT32 and mapper.type(Type.ANY) == Type.ANY
    assert mapper.type(z.TypeVector(source["Kennel"])) == z.TypeVector(target["Kennel"])
    assert mapper.type(type=source["Pets"]) == target["Pets"]
    assert mapper.source().is_equal(source_definitions.const())
    assert mapper.target().is_equal(target_definitions.const())
    with pytest.raises(RuntimeError) as raised:
        mapper.type("Shop::Dog")
    assert str(raised.value) == "the type must be a Zorun type, not str"
    with pytest.raises(RuntimeError) as raised:
        mapper.value(object())
    assert str(raised.value) == "type must be a Zorun value, not object"
    assert mapper.value(z.ValueInt32(7)) == z.ValueInt32(7)


def test_mapper_between_views_of_one_registry_is_the_identity(shop):
    definitions, types = shop
    mapper = z.DefinitionsMapper(definitions.const(), definitions.const())
    for type_ in types.values():
        assert mapper.type(type_) == type_
    foreign = z.Definitions().create_concept(BILLING, "Stranger")
    with pytest.raises(z.ZorunError) as raised:
        mapper.type(foreign)
    assert str(raised.value).endswith("exception map::at")


def test_mapper_needs_every_source_type_in_the_target(shop):
    definitions, types = shop
    smaller = z.Definitions()
    smaller.extend_concepts(definitions.const())
    with pytest.raises(z.ZorunError) as raised:
        z.DefinitionsMapper(definitions.const(), smaller.const())
    assert "exception club not found " in str(raised.value)
    partial = definitions.const().copy()
    missing = z.Definitions()
    build(missing)
    with pytest.raises(TypeError):
        z.DefinitionsMapper(source_definitions=partial.const(), target_definitions=missing.const())
    with pytest.raises(TypeError):
        z.DefinitionsMapper(definitions.const(), None)


def test_mapper_without_a_structure_names_it():
    source, target = z.Definitions(), z.Definitions()
    source.create_structure(SHOP, structure_descriptor("Kennel", size=Type.INT32))
    target.create_concept(SHOP, "Kennel")
    with pytest.raises(z.ZorunError) as raised:
        z.DefinitionsMapper(source.const(), target.const())
    assert str(raised.value).endswith("exception structure not found Shop::Kennel")


def test_docs():
    assert z.DefinitionsMapper.__doc__ == "A class use for INTERNAL DEVELOPMENT."
    assert z.DefinitionsMapper.__text_signature__ == "(source_definitions, target_definitions)"
    assert z.DefinitionsInspector.__doc__ == (
        "DefinitionsInspector(definitions).\nA class used to retrieve registered concepts, clubs, enumerations,\n"
        "structures and attachments from TypeName.")
    assert z.DefinitionsInspector.name_spaces.__doc__ == "Return the set of NameSpace for all TypNames."
    assert z.DefinitionsCollector.collect_prototypes.__text_signature__ == "($self, prototypes)"
    assert z.DefinitionsCollector.has_any_concept.__doc__ == "Return True if the type any_concept was collected."
