"""The integer, bool, float and double value classes: constructors and their refusals,
bounds and one past them, constants, try_parse, encoded and the float texts."""
import math

import pytest

import _zlzorun_testing as testing
import zlzorun
from conversion_support import check_parsed, decode_error

# (class name, type name, minimum, maximum, constructor keyword, decoder step, Type constant)
INTEGERS = [
    ("ValueUInt8", "uint8", 0, 255, "initial_value", None, "UINT8"),
    ("ValueUInt16", "uint16", 0, 65535, "value", "uint16", "UINT16"),
    ("ValueUInt32", "uint32", 0, 2**32 - 1, "initial_value", "uint32", "UINT32"),
    ("ValueUInt64", "uint64", 0, 2**64 - 1, "initial_value", "uint64", "UINT64"),
    ("ValueInt8", "int8", -128, 127, "initial_value", "int8", "INT8"),
    ("ValueInt16", "int16", -32768, 32767, "initial_value", "int16", "INT16"),
    ("ValueInt32", "int32", -(2**31), 2**31 - 1, "initial_value", "int32", "INT32"),
    ("ValueInt64", "int64", -(2**63), 2**63 - 1, "initial_value", "int64", "INT64"),
]
INTEGER_IDS = [row[0] for row in INTEGERS]


def path_of(name, step):
    root = f"P_Zorun_{name}.tp_new"
    return f"{root}.{step}" if step else root


@pytest.mark.parametrize("name, type_name, low, high, keyword, step, constant", INTEGERS, ids=INTEGER_IDS)
def test_integer_bounds_and_one_past(name, type_name, low, high, keyword, step, constant):
    cls = getattr(zlzorun, name)
    path = path_of(name, step)
    for number in [low, high]:
        value = cls(number)
        assert value.encoded() == number and type(value.encoded()) is int
        assert value == number and value.representation() == str(number)
        assert value.description() == f"{number}:{type_name}"
    unsigned = low == 0
    conversion = "UnsignedLongLong" if unsigned else "LongLong"
    wide = high >= 2**63 - 1
    for past in [low - 1, high + 1]:
        if wide or (unsigned and past < 0):
            expected = (10, f"Python As {conversion} failed while decoding '{path}'.")
        else:
            expected = (11, f"value is not in the range of '{type_name}' while decoding '{path}'.")
        assert decode_error(cls, past) == expected, past


@pytest.mark.parametrize("name, type_name, low, high, keyword, step, constant", INTEGERS, ids=INTEGER_IDS)
def test_integer_constructor_forms(name, type_name, low, high, keyword, step, constant):
    cls = getattr(zlzorun, name)
    other = "initial_value" if keyword == "value" else "value"
    assert cls(**{keyword: 7}) == 7
    with pytest.raises(TypeError):
        cls(**{other: 7})
    with pytest.raises(TypeError):
        cls(1, 2)
    for default in [cls(), cls(None)]:
        assert default == cls.ZERO == 0 and default is not cls.ZERO
    assert cls.ONE == 1 and type(cls.ONE) is cls
    assert cls(True) == 1
    path = path_of(name, step)
    assert decode_error(cls, 1.0) == (0, f"expected type 'long', got 'float' while decoding '{path}'.")
    assert decode_error(cls, "1") == (0, f"expected type 'long', got 'str' while decoding '{path}'.")
    assert cls.__doc__ == (f"A class used to represent a value of type {type_name}.\nSeamless with a Python int.\n\n"
                           f"Or use Value.create(Type.{constant} [, initial_value]).")
    assert cls.__text_signature__ == f"({keyword}=None)"
    article = "an"
    assert cls.try_parse.__doc__ == f"Return {article} {type_name} or None."
    assert cls.try_parse.__text_signature__ == "($self, string)"
    assert cls.encoded.__doc__ == "Return a Python int."


def test_integer_constructor_shares_an_object_of_its_class_and_refuses_others():
    given = testing.ValueInt8(5)
    assert testing.is_same(testing.ValueInt8(given), given)
    assert decode_error(zlzorun.ValueInt8, zlzorun.ValueInt16(5)) == (
        0, "expected type 'long', got 'zlzorun.ValueInt16' while decoding 'P_Zorun_ValueInt8.tp_new.int8'.")


@pytest.mark.parametrize("cls, text, expected", [
    (zlzorun.ValueInt8, "12abc", 12), (zlzorun.ValueInt8, " 42", 42), (zlzorun.ValueInt8, "+7", 7),
    (zlzorun.ValueInt8, "0x10", 0), (zlzorun.ValueInt8, "-128", -128), (zlzorun.ValueInt8, "", None),
    (zlzorun.ValueInt8, "abc", None), (zlzorun.ValueInt8, "128", None), (zlzorun.ValueInt8, "-129", None),
    (zlzorun.ValueUInt8, "-1", None), (zlzorun.ValueUInt8, "-0", None), (zlzorun.ValueUInt8, " -1", None),
    (zlzorun.ValueUInt8, "255", 255), (zlzorun.ValueUInt8, "256", None),
    (zlzorun.ValueUInt64, "18446744073709551615", 2**64 - 1), (zlzorun.ValueUInt64, "18446744073709551616", None),
    (zlzorun.ValueUInt64, "\t-5", None),
    (zlzorun.ValueInt64, "-9223372036854775808", -(2**63)), (zlzorun.ValueInt64, "9223372036854775808", None),
    (zlzorun.ValueUInt16, "65535", 65535), (zlzorun.ValueInt32, "-2147483649", None),
])
def test_integer_try_parse(cls, text, expected):
    check_parsed(cls, text, expected)


@pytest.mark.parametrize("cls", [zlzorun.ValueInt8, zlzorun.ValueBool, zlzorun.ValueDouble, zlzorun.ValueFloat])
def test_try_parse_argument_errors(cls):
    with pytest.raises(TypeError):
        cls.try_parse(5)
    with pytest.raises(ValueError):
        cls.try_parse("1\x00")
    assert cls().try_parse(string="1" if cls is not zlzorun.ValueBool else "true") is not None


def test_bool_constructor_constants_and_parse():
    for default in [zlzorun.ValueBool(), zlzorun.ValueBool(None), zlzorun.ValueBool(value=False)]:
        assert default == zlzorun.ValueBool.FALSE and default is not zlzorun.ValueBool.FALSE
    assert zlzorun.ValueBool(True) == zlzorun.ValueBool.TRUE == True  # noqa: E712
    assert zlzorun.ValueBool.FALSE < zlzorun.ValueBool.TRUE
    assert zlzorun.ValueBool.TRUE.encoded() is True and zlzorun.ValueBool.FALSE.encoded() is False
    assert zlzorun.ValueBool.TRUE.description() == "true:bool"
    assert (hash(zlzorun.ValueBool.TRUE), hash(zlzorun.ValueBool.FALSE)) == (1, 0)
    with pytest.raises(TypeError):
        zlzorun.ValueBool(initial_value=True)
    assert decode_error(zlzorun.ValueBool, 1) == (
        0, "expected type 'bool', got 'int' while decoding 'P_Zorun_ValueBool.tp_new'.")
    assert decode_error(lambda: zlzorun.ValueBool.TRUE == 1) == (
        0, "expected type 'bool', got 'int' while decoding 'checkValue'.")
    assert zlzorun.ValueBool.try_parse("true") == zlzorun.ValueBool.TRUE
    assert zlzorun.ValueBool.try_parse("false") == zlzorun.ValueBool.FALSE
    for text in ["True", " true", "true ", "1", "", "0"]:
        assert zlzorun.ValueBool.try_parse(text) is None, text
    assert zlzorun.ValueBool.__text_signature__ == "(value)"


REALS = [zlzorun.ValueFloat, zlzorun.ValueDouble]


@pytest.mark.parametrize("cls", REALS, ids=["float", "double"])
def test_real_constants(cls):
    constants = [(cls.ZERO, 0.0, "0.0"), (cls.ONE, 1.0, "1.0"), (cls.INF, math.inf, "inf"),
                 (cls.NEG_INF, -math.inf, "-inf")]
    for constant, number, text in constants:
        assert type(constant) is cls and constant.encoded() == number and repr(constant) == text
    assert math.isnan(cls.NAN.encoded()) and repr(cls.NAN) == "nan"
    assert cls.NAN == cls.NAN and cls.NAN == math.nan
    assert hash(cls.NAN) == hash(cls(-math.nan)) == (0x7FC00000 if cls is zlzorun.ValueFloat else 0x7FF8000000000000)
    assert cls.NAN < (-1e308 if cls is zlzorun.ValueDouble else -1e30)
    assert cls(-0.0) == cls.ZERO and hash(cls(-0.0)) == hash(cls.ZERO) == 0
    assert repr(cls(-0.0)) == "-0.0"
    assert cls(math.inf) == cls.INF and cls() is not cls.ZERO and cls(None) == cls.ZERO
    with pytest.raises(TypeError):
        cls(value=1.0)


def test_float_range_and_rounding():
    assert zlzorun.ValueFloat(3.4028234663852886e38).encoded() == 3.4028234663852886e38
    for past in [3.4028235e38, 1e39, -1e39]:
        assert decode_error(zlzorun.ValueFloat, past) == (
            11, "value is not in the range of 'float' while decoding 'P_Zorun_ValueFloat.tp_new.float'.")
    assert zlzorun.ValueFloat(1e-50) == zlzorun.ValueFloat.ZERO
    tenth = zlzorun.ValueFloat(0.1)
    assert tenth.encoded() == 0.10000000149011612 and repr(tenth) == "0.1"
    assert repr(zlzorun.ValueFloat(16777216.0)) == "16777216.0"
    assert zlzorun.ValueFloat(2) == 2.0
    assert decode_error(lambda: tenth == 1e39) == (
        11, "value is not in the range of 'float' while decoding 'checkValue.float'.")


def test_double_conversions_and_refusals():
    assert repr(zlzorun.ValueDouble(2)) == "2.0"
    assert decode_error(zlzorun.ValueDouble, True) == (
        0, "expected type 'float', got 'bool' while decoding 'P_Zorun_ValueDouble.tp_new.double'.")
    assert decode_error(zlzorun.ValueDouble, 10**400) == (
        10, "Python As double failed while decoding 'P_Zorun_ValueDouble.tp_new.double'.")
    assert decode_error(zlzorun.ValueFloat, zlzorun.ValueDouble(1.0))[1].startswith("expected type 'float', got "
                                                                                     "'zlzorun.ValueDouble'")
    assert decode_error(zlzorun.ValueDouble, zlzorun.ValueFloat(1.0))[1].startswith("expected type 'float', got "
                                                                                     "'zlzorun.ValueFloat'")
    assert decode_error(lambda: zlzorun.ValueDouble(1.0) == "1")[1] == (
        "expected type 'float', got 'str' while decoding 'checkValue.double'.")
    assert zlzorun.ValueDouble(1.0).description() == "1.0:double"


@pytest.mark.parametrize("number, text", [
    (123456789.5, "1.23457e+08"), (1e-7, "1e-07"), (3.14159265, "3.14159"), (1e20, "100000000000000000000.0"),
    (2.0**52, "4503599627370496.0"), (-2.5, "-2.5"),
])
def test_double_representation(number, text):
    assert repr(zlzorun.ValueDouble(number)) == text


@pytest.mark.parametrize("cls, text, expected", [
    (zlzorun.ValueDouble, "1.5abc", 1.5), (zlzorun.ValueDouble, "abc", None), (zlzorun.ValueDouble, "", None),
    (zlzorun.ValueDouble, " 2.5", 2.5), (zlzorun.ValueDouble, "0x10", 16.0), (zlzorun.ValueDouble, "1e400", None),
    (zlzorun.ValueDouble, "-inf", -math.inf), (zlzorun.ValueDouble, "1e39", 1e39),
    (zlzorun.ValueFloat, "1e39", None), (zlzorun.ValueFloat, "inf", math.inf), (zlzorun.ValueDouble, "inf", math.inf),
    (zlzorun.ValueFloat, "0.1", 0.10000000149011612),
])
def test_real_try_parse(cls, text, expected):
    check_parsed(cls, text, expected)


@pytest.mark.parametrize("cls", REALS, ids=["float", "double"])
def test_real_try_parse_nan_in_any_case(cls):
    for text in ["nan", "NaN", "NAN"]:
        assert cls.try_parse(text) == cls.NAN


def test_numbers_made_from_native_objects_outlive_their_neighbours_and_their_thread():
    import threading

    vector = zlzorun.ValueVector(zlzorun.TypeVector(zlzorun.Type.INT64))
    reals = zlzorun.ValueVector(zlzorun.TypeVector(zlzorun.Type.DOUBLE))

    def fill():
        for number in range(300):
            vector.append(number * 7 - 5)
            reals.append(number + 0.25)

    worker = threading.Thread(target=fill)
    worker.start()
    worker.join()
    kept = [vector.at(index, encoded=False) for index in (0, 63, 64, 299)]
    kept += [reals.at(index, encoded=False) for index in (1, 200)]
    vector.clear()
    reals.clear()
    for number in range(1000):  # new values take the room freed beside the kept ones
        vector.append(-number)
    assert [value.encoded() for value in kept] == [-5, 436, 443, 2088, 1.25, 200.25]
    assert [vector[index] for index in (0, 999)] == [0, -999]
