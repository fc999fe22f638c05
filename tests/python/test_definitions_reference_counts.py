"""The registry classes in use by the other classes (Type.decode and read, value
descriptions, type names) and their reference counts over repeated calls."""
import pytest

import zlzorun as z
from zlzorun import Type
from definitions_support import SHOP, BILLING, enumeration_descriptor
from test_reference_counts import assert_no_growth


@pytest.fixture(scope="module")
def shop():
    definitions = z.Definitions()
    customer = definitions.create_concept(SHOP, "Customer")
    state = definitions.create_enumeration(SHOP, enumeration_descriptor("OrderState", "Open"))
    return definitions, customer, state


def test_type_decode_and_read_resolve_user_types_in_a_view(shop):
    definitions, customer, state = shop
    view = definitions.const()
    for type_ in [customer, z.TypeVector(state), z.TypeKey(customer)]:
        assert Type.decode(Type.encode(type_), view) == type_
    with pytest.raises(z.ZorunError):
        Type.decode(Type.encode(customer), z.Definitions().const())
    sink = z.StreamWriterBlob()
    Type.write(state, z.StreamBinaryWriter(sink.stream_raw_writing()).stream_writing())
    reader = z.StreamBinaryReader(z.StreamReaderBlob(sink.blob()).stream_raw_reading())
    assert Type.read(reader.stream_reading(), definitions=view) == state


def test_type_names_and_descriptions_use_name_spaces(shop):
    _, customer, _ = shop
    name_space = customer.type_name().name_space()
    assert type(name_space) is z.NameSpace and name_space == SHOP and repr(name_space) == "Shop::"
    assert z.ValueInt8(-5).description(namespace=BILLING) == "-5:int8"


def test_repeated_calls_do_not_grow(shop):
    definitions, customer, state = shop
    view = definitions.const()
    uuid = customer.runtime_id()
    collector_source = definitions.const()
    inspector = z.DefinitionsInspector(view)
    type_name = customer.type_name()
    mapper = z.DefinitionsMapper(view, view)
    target = {}

    def calls():
        view.types(), view.runtime_ids(), view.query_type(uuid), view.check_concept(runtime_id=uuid)
        view.query_types("Customer"), view.concept_members(customer), view.hexdigest(), view.contains(view)
        z.Definitions.decode(view.encode()).const().is_equal(view)
        collector = collector_source.collector()
        collector.collect_type(z.TypeVector(state))
        view.extract(collector).extend(view).memberships()
        inspector.query_concept(type_name), inspector.name_spaces(), inspector.representation(type_name)
        mapper.type(customer), mapper.value(z.ValueInt32(3))
        z.NameSpace(z.ValueUUId(str(uuid)), "Shop").uuid()
        view.inject(target)
        view.discard(target)
        for failing in [lambda: view.check_club(uuid), lambda: inspector.check_club(type_name),
                        lambda: z.NameSpace(z.ValueUUId(), "Shop"), lambda: view.extract(z.Definitions().const()
                                                                                         .collector())]:
            try:
                failing()
            except (z.ZorunError, RuntimeError):
                pass

    assert_no_growth(calls, [view, customer, state, uuid, inspector, type_name, mapper, target])
