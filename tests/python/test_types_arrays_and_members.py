"""vec and mat types (numeric elements and counts) and tuple and variant types
(members from any sequence)."""
import pytest

import zlzorun as z
from zlzorun import Type
import _zlzorun_testing as testing

NUMERIC = [Type.UINT8, Type.UINT16, Type.UINT32, Type.UINT64, Type.INT8, Type.INT16, Type.INT32, Type.INT64,
           Type.FLOAT, Type.DOUBLE]


def test_vec_members():
    v = z.TypeVec(Type.FLOAT, 3)
    assert v.size() == 3 and v.element_type() == Type.FLOAT and type(v.element_type()) is z.TypeFloat
    assert type(v.elements_type()) is z.TypeVector and v.elements_type() == z.TypeVector(Type.FLOAT)
    assert repr(v) == v.description() == "vec<float, 3>" and v.type_code() == "vec"
    assert z.TypeVec(element_type=Type.FLOAT, size=3) == v != z.TypeVec(Type.FLOAT, 4)
    assert z.TypeVec(Type.INT8, 1).size() == 1
    assert all(z.TypeVec(t, 2).element_type() == t for t in NUMERIC)


def test_mat_members():
    m = z.TypeMat(element_type=Type.DOUBLE, columns=4, rows=3)
    assert (m.columns(), m.rows(), repr(m)) == (4, 3, "mat<double, 4, 3>")
    assert m.element_type() == Type.DOUBLE and m.elements_type() == z.TypeVector(Type.DOUBLE)
    empty = z.TypeMat(Type.DOUBLE, 0, 0)
    assert (empty.columns(), empty.rows()) == (0, 0)
    assert z.TypeMat(Type.INT8, 2**64 - 1, 1).columns() == 2**64 - 1
    assert z.TypeVec(Type.DOUBLE, 99) < z.TypeMat(Type.UINT8, 0, 0)


@pytest.mark.parametrize("make, error, message", [
    (lambda: z.TypeVec(Type.BOOL, 3), TypeError, "expected a numeric type for element_type, not bool"),
    (lambda: z.TypeVec(Type.STRING, 0), TypeError, "expected a numeric type for element_type, not string"),
    (lambda: z.TypeVec(z.TypeVec(Type.FLOAT, 2), 2), TypeError,
     "expected a numeric type for element_type, not vec<float, 2>"),
    (lambda: z.TypeVec(Type.FLOAT, 0), ValueError, "the size must be greater than 1"),
    (lambda: z.TypeVec(Type.FLOAT, -2), ValueError, "the size must be greater than 1"),
    (lambda: z.TypeMat(Type.STRING, 2, 2), TypeError, "expected numeric element_type, not string"),
    (lambda: z.TypeVec(42, 3), RuntimeError, "the type must be a Zorun type, not int"),
    (lambda: z.TypeMat("x", 3, 3), RuntimeError, "the type must be a Zorun type, not str"),
])
def test_vec_and_mat_refusals(make, error, message):
    with pytest.raises(error) as raised:
        make()
    assert raised.value.args[0] == message


@pytest.mark.parametrize("columns, rows, error", [(-1, 2, OverflowError), (2, -1, OverflowError),
                                                  (2**64, 1, OverflowError), (2.0, 2, TypeError),
                                                  ("2", 2, TypeError)])
def test_mat_counts_are_checked_not_wrapped(columns, rows, error):
    with pytest.raises(error):
        z.TypeMat(Type.FLOAT, columns, rows)


def test_mat_counts_whose_product_overflows_are_refused():
    with pytest.raises(z.ZorunError) as raised:
        z.TypeMat(Type.DOUBLE, 2**32, 2**32)
    assert "does not fit in 64 bits [make]." in raised.value.args[0]


def test_vec_and_mat_argument_parsing():
    with pytest.raises(TypeError):
        z.TypeMat(numeric_type=Type.FLOAT, columns=2, rows=2)
    with pytest.raises(OverflowError):
        z.TypeVec(Type.FLOAT, 2**31)
    with pytest.raises(TypeError):
        z.TypeVec(Type.FLOAT)
    assert z.TypeMat.__text_signature__ == "(numeric_type, columns, rows)"
    assert z.TypeVec.__doc__ == "A class used to represent a vec<element_type, size> type."
    assert z.TypeVec.cast.__doc__ == "Return a vec<N, size> or raise."
    assert z.TypeMat.cast.__doc__ == "Return the type mat<N, columns, rows> or raise."


@pytest.mark.parametrize("cls, given, kind", [(z.TypeVec, Type.INT32, "vec"),
                                              (z.TypeMat, z.TypeVec(Type.INT32, 2), "mat"),
                                              (z.TypeTuple, z.TypeVariant([Type.INT32]), "tuple"),
                                              (z.TypeVariant, z.TypeTuple([Type.INT32]), "variant")])
def test_cast_refuses_another_kind(cls, given, kind):
    with pytest.raises(z.ZorunError) as raised:
        cls.cast(given)
    assert raised.value.args[0].endswith(f":Zorun.Type{cls.__name__[4:]}:TypeErrors:110:expected {kind}, "
                                         f"got {given!r} [cast].")


@pytest.mark.parametrize("t", [z.TypeVec(Type.INT32, 2), z.TypeMat(Type.FLOAT, 2, 3),
                               z.TypeTuple([Type.STRING]), z.TypeVariant([Type.STRING, Type.INT32])])
def test_cast_shares_the_type(t):
    cls = type(t)
    assert cls.cast(t) == t and cls.cast(type=t) is not t and type(t.cast(t)) is cls


class Items:
    """A sequence that is no list or tuple."""

    def __init__(self, *items):
        self.items = items

    def __len__(self):
        return len(self.items)

    def __getitem__(self, index):
        if index >= len(self.items):
            raise IndexError(index)
        return self.items[index]


class BrokenItems(Items):
    def __getitem__(self, index):
        raise KeyError("broken item")


class Boasting(Items):
    """Claims far more items than it holds."""

    def __len__(self):
        return 2**62


def test_tuple_members():
    t = z.TypeTuple((Type.STRING, Type.DOUBLE))
    members = t.types()
    assert members == [Type.STRING, Type.DOUBLE] and members is not t.types()
    assert repr(t) == "tuple<string, double>" and t.type_code() == "tuple"
    assert z.TypeTuple([]).types() == [] and repr(z.TypeTuple([])) == "tuple<>"
    assert z.TypeTuple(Items(Type.INT32, Type.INT32)).types() == [Type.INT32, Type.INT32]
    assert z.TypeTuple(types=[Type.STRING, Type.DOUBLE]) == t != z.TypeTuple([Type.DOUBLE, Type.STRING])


def test_variant_members():
    v = z.TypeVariant(Items(Type.INT32, Type.STRING))
    assert v.types() == [Type.INT32, Type.STRING] and repr(v) == "int32|string"
    assert z.TypeTuple([Type.INT32, Type.STRING]) < v and v.type_code() == "variant"
    assert len(z.TypeVariant([z.TypeVec(Type.INT8, n) for n in range(1, 257)]).types()) == 256


@pytest.mark.parametrize("make, error, message", [
    (lambda: z.TypeTuple(5), TypeError, "types must be seq, not int"),
    (lambda: z.TypeTuple({1, 2}), TypeError, "types must be seq, not set"),
    (lambda: z.TypeTuple(iter([Type.INT32])), TypeError, "types must be seq, not list_iterator"),
    (lambda: z.TypeVariant(5), TypeError, "types must be a sequence, not int"),
    (lambda: z.TypeVariant({"a": Type.INT32}), TypeError, "types must be a sequence, not dict"),
    (lambda: z.TypeVariant([]), TypeError, "variant requires at least one type"),
    (lambda: z.TypeVariant(()), TypeError, "variant requires at least one type"),
    (lambda: z.TypeVariant(""), TypeError, "variant requires at least one type"),
    (lambda: z.TypeTuple("ab"), RuntimeError, "the type must be a Zorun type, not str"),
    (lambda: z.TypeVariant([Type.INT32, 7]), RuntimeError, "the type must be a Zorun type, not int"),
    (lambda: z.TypeTuple(BrokenItems(Type.INT32)), KeyError, "broken item"),
    (lambda: z.TypeTuple(Boasting(Type.INT32)), IndexError, 1),
    (lambda: z.TypeVariant(Boasting(Type.INT32, Type.STRING)), IndexError, 2),
])
def test_tuple_and_variant_refusals(make, error, message):
    with pytest.raises(error) as raised:
        make()
    assert raised.value.args[0] == message


@pytest.mark.parametrize("make, tail", [
    (lambda: z.TypeVariant([Type.INT32, Type.INT32]), ":TypeErrors:72:the type int32 is already used [make]."),
    (lambda: z.TypeVariant([Type.INT32] * 257), ":TypeErrors:71:variant types are limited to 256, got 257 ."),
    (lambda: z.TypeVariant([Type.INT32, Type.ANY_CONCEPT]),
     ":TypeErrors:1:expected key<any_concept>, got any_concept [make]."),
    (lambda: z.TypeTuple([Type.INT32, testing.wrap_type("Test::Shelf")]),
     ":TypeErrors:1:expected key<Test::Shelf>, got Test::Shelf [make]."),
])
def test_tuple_and_variant_core_refusals(make, tail):
    with pytest.raises(z.ZorunError) as raised:
        make()
    assert raised.value.args[0].endswith(tail)


def test_tuple_and_variant_docstrings():
    assert z.TypeTuple.__doc__ == "A class used to represent a tuple<T0, ...> type."
    assert z.TypeVariant.__text_signature__ == "(types)"
    assert z.TypeTuple.types.__doc__ == "Return the list of types."
    assert z.TypeVariant.cast.__doc__ == "Return a type variant<T0, ...> or raise."
