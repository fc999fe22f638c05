"""Float16 converts the 16-bit storage word of a half float the way stored blob data
of type half was written: truncating, saturating at 0x7BFF, without subnormals."""
import math

import pytest

import zlzorun

Float16 = zlzorun.Float16
TINY = 6.103515625e-05  # 2**-14, the smallest normal half


@pytest.mark.parametrize(
    "word, value",
    [(0x3C00, 1.0), (0xC000, -2.0), (0x7BFF, 65504.0), (0x0400, TINY), (0x0001, TINY), (0x03FF, TINY),
     (0x8001, -TINY), (0x0000, 0.0), (0x3555, 0.333251953125), (0x7C00, math.inf), (0xFC00, -math.inf),
     (0x13C00, 1.0)],
)
def test_to_float(word, value):
    result = Float16.to_float(word)
    assert result == value and math.copysign(1.0, result) == math.copysign(1.0, value)


def test_to_float_of_signed_zero_and_nans():
    assert math.copysign(1.0, Float16.to_float(0x8000)) == -1.0
    assert math.isnan(Float16.to_float(0x7E00))
    assert math.isnan(Float16.to_float(-1))  # taken as 0xFFFF


@pytest.mark.parametrize(
    "value, word",
    [(1.0, 0x3C00), (-2.0, 0xC000), (65504.0, 0x7BFF), (65520.0, 0x7BFF), (1e6, 0x7BFF), (-1e6, 0xFBFF),
     (1e39, 0x7C00), (math.inf, 0x7C00), (-math.inf, 0xFC00), (math.nan, 0x7E00), (0.0, 0x0000),
     (-0.0, 0x8000), (1e-5, 0x0000), (-1e-5, 0x8000), (TINY, 0x0400), (TINY * 0.99, 0x0000), (0.1, 0x2E66),
     (2051.0, 0x6801), (1e-45, 0x0000)],
)
def test_from_float(value, word):
    assert Float16.from_float(value) == word


def test_every_normal_word_round_trips():
    for word in list(range(0x0400, 0x7C00)) + list(range(0x8400, 0xFC00)):
        assert Float16.from_float(Float16.to_float(word)) == word


def test_arguments_and_class():
    assert Float16.from_float(v=1) == 0x3C00
    assert Float16.to_float(v=0x3C00) == 1.0
    with pytest.raises(TypeError):
        Float16.from_float("1.0")
    with pytest.raises(TypeError):
        Float16.to_float(1.0)
    with pytest.raises(TypeError):
        Float16()
    assert Float16.__doc__ == "A class used to handle float16 representation.\n\nNote: Not directly instantiable.\n"
    assert Float16.to_float.__doc__ == "Return the float from an unsigned int representing a float16 storage."
