"""DefinitionsConst.inject and discard: the definitions of a registry as named
constants in a dict, a module or an object."""
import types

import pytest

import zlzorun as z
from zlzorun import Type
from definitions_support import SHOP, SHOP_TOO, enumeration_descriptor, structure_descriptor


@pytest.fixture
def shop():
    definitions = z.Definitions()
    customer = definitions.create_concept(SHOP, "Customer")
    party = definitions.create_club(SHOP, "Party")
    state = definitions.create_enumeration(SHOP, enumeration_descriptor("OrderState", "Open"))
    line = definitions.create_structure(SHOP, structure_descriptor("OrderLine", productName=Type.STRING,
                                                                   qty=Type.INT32))
    return definitions.const(), {"customer": customer, "party": party, "state": state, "line": line}


def test_inject_binds_each_kind_under_its_name(shop):
    view, made = shop
    target = {}
    assert view.inject(target) is None
    assert set(target) == {"SHOP_T_CUSTOMER", "SHOP_K_CUSTOMER", "SHOP_T_PARTY", "SHOP_K_PARTY",
                           "SHOP_E_ORDER_STATE", "SHOP_S_ORDER_LINE", "SHOP_P_ORDER_LINE_PRODUCT_NAME",
                           "SHOP_P_ORDER_LINE_QTY"}
    assert type(target["SHOP_T_CUSTOMER"]) is z.TypeConcept and target["SHOP_T_CUSTOMER"] == made["customer"]
    assert type(target["SHOP_K_CUSTOMER"]) is z.TypeKey and target["SHOP_K_CUSTOMER"] == z.TypeKey(made["customer"])
    assert target["SHOP_K_PARTY"] == z.TypeKey(made["party"]) and target["SHOP_T_PARTY"] == made["party"]
    assert target["SHOP_E_ORDER_STATE"] == made["state"] and target["SHOP_S_ORDER_LINE"] == made["line"]
    path = target["SHOP_P_ORDER_LINE_PRODUCT_NAME"]
    assert type(path) is z.PathConst and repr(path) == ".productName"
    assert list(target) == ["SHOP_T_CUSTOMER", "SHOP_K_CUSTOMER", "SHOP_T_PARTY", "SHOP_K_PARTY",
                            "SHOP_E_ORDER_STATE", "SHOP_S_ORDER_LINE", "SHOP_P_ORDER_LINE_PRODUCT_NAME",
                            "SHOP_P_ORDER_LINE_QTY"]


@pytest.mark.parametrize("name, converted", [
    ("Shop", "SHOP"), ("myShop", "MY_SHOP"), ("OrderLine", "ORDER_LINE"), ("RGBColor", "RGB_COLOR"),
    ("productName", "PRODUCT_NAME"), ("snake_case", "SNAKE_CASE"), ("Vec3", "VEC_3"), ("Point2D", "POINT_2D"),
    ("AbC", "AB_C"), ("IDs", "IDS"), ("a", "A"), ("X", "X"), ("ab_Cd", "AB_CD")])
def test_names_are_converted_to_upper_case_words(name, converted):
    definitions = z.Definitions()
    definitions.create_structure(SHOP, structure_descriptor("Holder", **{name: Type.INT32}))
    target = {}
    definitions.const().inject(target)
    assert f"SHOP_P_HOLDER_{converted}" in target


def test_the_later_definition_wins_a_shared_name():
    definitions = z.Definitions()
    first = definitions.create_concept(SHOP, "Customer")
    second = definitions.create_concept(SHOP_TOO, "Customer")
    view = definitions.const()
    target = {}
    view.inject(target)
    later = view.concepts()[-1]
    assert target["SHOP_T_CUSTOMER"] == later and later in (first, second)
    assert target["SHOP_K_CUSTOMER"] == z.TypeKey(later) and len(target) == 2


def test_fields_of_two_structures_can_share_a_name():
    definitions = z.Definitions()
    definitions.create_structure(SHOP, structure_descriptor("Order", lineItem=Type.INT32))
    definitions.create_structure(SHOP, structure_descriptor("OrderLine", item=Type.STRING))
    view = definitions.const()
    target = {}
    view.inject(target)
    later = view.structures()[-1]
    assert repr(target["SHOP_P_ORDER_LINE_ITEM"]) == (".item" if later == view.query_types("OrderLine")[0]
                                                      else ".lineItem")
    assert "SHOP_S_ORDER" in target and "SHOP_S_ORDER_LINE" in target


def test_dict_subclass_receives_items_through_the_dict_store(shop):
    class Recording(dict):
        def __setitem__(self, key, value):
            raise AssertionError("the subclass's store must not be called")

    target = Recording()
    shop[0].inject(namespace=target)
    assert "SHOP_T_CUSTOMER" in target


def test_objects_and_modules_receive_attributes(shop):
    view = shop[0]
    holder = types.SimpleNamespace()
    view.inject(holder)
    assert holder.SHOP_T_CUSTOMER == shop[1]["customer"]
    module = types.ModuleType("constants")
    view.inject(module)
    assert module.SHOP_E_ORDER_STATE == shop[1]["state"]
    view.discard(module)
    assert not hasattr(module, "SHOP_E_ORDER_STATE")


def test_inject_into_globals_of_a_function(shop):
    def publish():
        shop[0].inject(globals())
        return globals().pop("SHOP_T_CUSTOMER")

    assert publish() == shop[1]["customer"]
    shop[0].discard(globals())
    assert "SHOP_K_CUSTOMER" not in globals()


def test_inject_without_argument_uses_main(subprocess_python):
    out = subprocess_python(
        "import zlzorun as z\n"
        "d = z.Definitions()\n"
        "d.create_concept(z.NameSpace(z.ValueUUId('00000000-0000-0000-0000-00000000005a'), 'Shop'), 'Customer')\n"
        "d.const().inject()\n"
        "print(repr(SHOP_T_CUSTOMER))\n"
        "d.const().discard()\n"
        "print('SHOP_T_CUSTOMER' in globals())\n")
    assert out == "Shop::Customer\nFalse\n"


def test_an_empty_registry_binds_nothing():
    target = {}
    assert z.Definitions().const().inject(target) is None and target == {}


def test_inject_twice_makes_new_values(shop):
    target = {}
    shop[0].inject(target)
    first = target["SHOP_K_CUSTOMER"]
    shop[0].inject(target)
    assert target["SHOP_K_CUSTOMER"] == first and target["SHOP_K_CUSTOMER"] is not first


def test_discard_removes_whatever_is_bound_under_the_names(shop):
    view = shop[0]
    target = {"SHOP_T_CUSTOMER": "the program's own", "KEEP": 1}
    view.discard(target)
    assert target == {"KEEP": 1}
    view.inject(target)
    view.discard(target)
    view.discard(target)
    assert target == {"KEEP": 1}
    view.discard(types.SimpleNamespace())
    view.discard(None)
    view.discard(5)


def test_inject_refuses_a_target_without_attributes(shop):
    with pytest.raises(AttributeError):
        shop[0].inject(None)
    with pytest.raises(AttributeError):
        shop[0].inject(5)


def test_argument_errors(shop):
    with pytest.raises(TypeError):
        shop[0].inject({}, {})
    with pytest.raises(TypeError):
        shop[0].discard(target={})


def test_docs():
    assert z.DefinitionsConst.inject.__text_signature__ == "($self, namespace=None)"
    assert z.DefinitionsConst.inject.__doc__.startswith("Fill a namespace with constants for all definitions.\n")
    assert z.DefinitionsConst.inject.__doc__.endswith("<namespace>_A_<key.name>_<name> for an attachment.\n")
    assert z.DefinitionsConst.discard.__doc__ == ("Remove injected constants from a namespace.\n"
                                                  "If namespace is None, the __main__ module is used.")
