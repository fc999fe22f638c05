"""zlzorun.ValueMat: the identity and decoded construction, element and column access
by subscript and by method, index decoding, and the errors of each form."""
import pytest

import zlzorun as z
from zlzorun import Type
from conversion_support import core_error, decode_error

T = z.TypeMat(Type.INT32, 2, 3)
ROWS = [[1, 2, 3], [4, 5, 6]]
PAIR = "Zorun.ValueMat:ContainerErrors:-2:"


def mat():
    return z.ValueMat(T, ROWS)


def test_identity():
    assert z.ValueMat(z.TypeMat(Type.DOUBLE, 3, 3)).to_tuple() == ((1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0))
    assert z.ValueMat(T).to_tuple() == ((1, 0, 0), (0, 1, 0)) == z.ValueMat(T, None).to_tuple()
    assert z.ValueMat(z.TypeMat(Type.UINT8, 0, 0)).to_tuple() == ()


def test_decoded_construction_and_reads():
    values = mat()
    assert values[1, 0] == 4 and values[0] == (1, 2, 3) and values.to_tuple() == ((1, 2, 3), (4, 5, 6))
    assert len(values) == values.size() == 6 and values.columns() == 2 and values.rows() == 3
    assert values.at(1, 2) == 6 and type(values.at(0, 0)) is int
    assert type(values.at(0, 0, encoded=False)) is z.ValueInt32
    assert values[z.ValueUInt64(1), 1] == 5 and values[z.ValueUInt64(0)] == (1, 2, 3)
    assert values.type_code() == "mat" and values.type() == T and values.type_mat() == T
    assert type(values.type_mat()) is z.TypeMat
    assert repr(values) == "[(1, 2, 3), (4, 5, 6)]"
    assert values.description() == "[(1, 2, 3), (4, 5, 6)]:mat<int32, 2, 3>"


def test_unsigned_and_floating_elements_read_as_python_numbers():
    unsigned = z.ValueMat(z.TypeMat(Type.UINT64, 1, 1), [[2**64 - 1]])
    assert unsigned[0] == (2**64 - 1,) and unsigned.to_tuple() == ((2**64 - 1,),)
    floats = z.ValueMat(z.TypeMat(Type.FLOAT, 1, 2), [[0.5, -1.0]])
    assert floats[0] == (0.5, -1.0) and type(floats[0, 0]) is float


@pytest.mark.parametrize("initial, message", [
    ([[1, 2], [3, 4]], "expected seq of size 3, got 2 while decoding 'P_Zorun_ValueMat.tp_new.mat'."),
    ([[1, 2, 3]], "expected seq of size 2, got 1 while decoding 'P_Zorun_ValueMat.tp_new.mat'."),
    (5, "expected type 'seq type', got 'int' while decoding 'P_Zorun_ValueMat.tp_new.mat'."),
])
def test_construction_decode_errors(initial, message):
    assert decode_error(z.ValueMat, T, initial)[1] == message


def test_construction_copies_a_mat_of_the_same_type_and_refuses_another():
    source = mat()
    copy = z.ValueMat(T, source)
    copy[0, 0] = 9
    assert source[0, 0] == 1
    cast = z.ValueMat.cast(source)
    cast[0, 0] = 8
    assert source[0, 0] == 8
    with pytest.raises(TypeError, match=r"^expect type mat<int32, 2, 3> for initial_value, got mat<int32, 3, 2>$"):
        z.ValueMat(T, z.ValueMat(z.TypeMat(Type.INT32, 3, 2)))


@pytest.mark.parametrize("call, error_class, message", [
    (lambda v: v[2], IndexError, "Mat column out of range"),
    (lambda v: v[0, 3], IndexError, PAIR + "Index (0, 3) is out of range [at]."),
    (lambda v: v.at(0, 3), IndexError, PAIR + "Index (0, 3) is out of range [at]."),
    (lambda v: v.at(-1, 0), IndexError, PAIR + "Index (18446744073709551615, 0) is out of range [at]."),
    (lambda v: v.set(2, 0, 1), IndexError, PAIR + "Index (2, 0) is out of range [set]."),
    (lambda v: v.__setitem__((0, 3), 1), IndexError, PAIR + "Index (0, 3) is out of range [set]."),
    (lambda v: v.__setitem__(5, [7, 8, 9]), IndexError, PAIR + "Index (5, 0) is out of range [set]."),
    (lambda v: v[0, 1, 2], ValueError, "the key must be (column, row)"),
    (lambda v: v[()], ValueError, "the key must be (column, row)"),
    (lambda v: v.__setitem__((0, 1, 2), 5), TypeError, "the key must be (column, row)"),
    (lambda v: v.__setitem__(1, [7, 8]), TypeError, "expected 3 elements, got 2"),
    (lambda v: v.__delitem__((0, 0)), TypeError, "object doesn't support item deletion"),
])
def test_access_errors_leave_the_mat_unchanged(call, error_class, message):
    values = mat()
    with pytest.raises(error_class) as raised:
        call(values)
    # The binding's own texts alone, the core's errors in their full text form.
    assert str(raised.value) == message or str(raised.value).endswith("]:" + message)
    assert values.to_tuple() == ((1, 2, 3), (4, 5, 6))


@pytest.mark.parametrize("call, path", [
    (lambda v: v[-1, 0], "checkValue.uint64"),
    (lambda v: v["a"], "checkValue.uint64"),
    (lambda v: v.set(0, 0, 1.5), "checkValue.int32"),
    (lambda v: v.__setitem__((0, 0), "x"), "checkValue.int32"),
    (lambda v: v.__setitem__(0, [1, "x", 3]), "checkValue.vector.at(1).int32"),
    (lambda v: v == 5, "checkValue.mat"),
])
def test_decode_errors(call, path):
    values = mat()
    assert decode_error(call, values)[1].endswith(f"while decoding '{path}'.")
    assert values.to_tuple() == ((1, 2, 3), (4, 5, 6))


def test_writes():
    values = mat()
    assert values.set(0, 0, 7) is None and values[0, 0] == 7
    assert values.set(column=0, row=1, value=z.ValueInt32(8)) is None and values.at(0, 1) == 8
    values[1, 2] = 9
    values[1] = [7, 8, 9]
    values[0] = (0, 0, 0)
    assert values.to_tuple() == ((0, 0, 0), (7, 8, 9))
    with pytest.raises(TypeError):
        values.set("0", 0, 1)
    with pytest.raises(TypeError):
        values.at(0.0, 0)


def test_a_mat_is_not_iterable():
    with pytest.raises(TypeError, match="not iterable"):
        for _ in mat():
            pass


def test_comparison_hash_and_copy():
    values = mat()
    assert values == ROWS and values != [[1, 2, 3], [4, 5, 7]] and values < [[1, 2, 3], [4, 5, 7]]
    assert hash(values) == values.hash() == hash(mat())
    copy = values.copy()
    copy[0, 0] = 5
    assert values[0, 0] == 1 and type(copy) is z.ValueMat
    assert core_error(lambda: values == z.ValueMat(z.TypeMat(Type.INT32, 3, 2)))[1:3] == ("TypeErrors", 110)


def test_docs_and_signatures():
    assert z.ValueMat.__text_signature__ == "(type_mat [, initial_value])"
    assert z.ValueMat.set.__text_signature__ == "($self, column, row, value)"
    assert z.ValueMat.at.__text_signature__ == "($self, column, row, *, encoded=True)"
    names = [name for name in vars(z.ValueMat) if not name.startswith("__")]
    assert names == ["type_code", "type", "representation", "description", "hash", "type_mat", "columns", "rows",
                     "cast", "copy", "size", "set", "at", "to_tuple"]
