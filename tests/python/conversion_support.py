"""What the conversion tests share: the parts of a core error's text form, and the
texts of a value wrapped in the test module's stand-in classes."""
import re

import pytest

import _zlzorun_testing as testing
import zlzorun

TEXT_FORM = re.compile(r"^\[[^\]]*\]:([^:]*):([^:]*):(-?\d+):(.*)$", re.S)


def core_error(call, *args, **kwargs):
    """(component, domain, code, message) of the ZorunError the call raises."""
    with pytest.raises(zlzorun.ZorunError) as raised:
        call(*args, **kwargs)
    assert type(raised.value) is zlzorun.ZorunError
    match = TEXT_FORM.match(raised.value.args[0])
    assert match, raised.value.args[0]
    return match.group(1), match.group(2), int(match.group(3)), match.group(4)


def decode_error(call, *args, **kwargs):
    """(code, message) of a decode error ("P_Zorun", "P_ZorunDecoderErrors") the call raises."""
    component, domain, code, message = core_error(call, *args, **kwargs)
    assert (component, domain) == ("P_Zorun", "P_ZorunDecoderErrors"), (component, domain, message)
    return code, message


def texts(value):
    """(type text, value text) of a wrapped value."""
    return testing.type_representation(value), value.representation()


def check_parsed(cls, text, expected, read=lambda value: value.encoded()):
    """try_parse of the class gives None for None, else an object of the class whose
    read form is expected."""
    parsed = cls.try_parse(text)
    if expected is None:
        assert parsed is None
    else:
        assert type(parsed) is cls and read(parsed) == expected
