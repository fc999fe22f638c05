"""zlzorun.AttachmentFunctionPool, its functions view, and the callable attachment
functions, over the test module's pool "Testing" (echo, constant, nothing, Put)."""
import pytest

import _zlzorun_testing as testing
import zlzorun as z
from attachment_support import shop_registry


@pytest.fixture
def pool():
    return testing.function_pool(True)


@pytest.fixture
def states():
    definitions, _, _, attachments = shop_registry()
    database = z.Database.create_in_memory()
    database.extend_definitions(definitions.const())
    return database.attachment_getting(), testing.mutating_store(definitions.const()), attachments


def test_pool_identity_and_lookups(pool):
    assert type(pool) is z.AttachmentFunctionPool
    assert pool.uuid() == z.ValueUUId("0b6b5a3e-54f1-4a43-8d3a-0f0a8d1f9e21")
    assert pool.name() == "Testing" and pool.documentation() == "Functions of the tests."
    assert type(pool.query("echo")) is z.AttachmentGettingFunction
    assert type(pool.check(func_name="Put")) is z.AttachmentMutatingFunction
    assert pool.query("Echo") is None
    with pytest.raises(z.ZorunError) as raised:
        pool.check("missing")
    assert str(raised.value).endswith("unregistered function missing.")


def test_functions_view(pool):
    funcs = pool.funcs
    assert type(funcs) is z.AttachmentFunctionPoolFunctions
    assert len(funcs) == 4 and dir(funcs) == ["Put", "constant", "echo", "nothing"]
    assert type(funcs["echo"]) is z.AttachmentGettingFunction and type(funcs.Put) is z.AttachmentMutatingFunction
    assert funcs.echo is not funcs["echo"] and funcs.echo is not pool.check("echo")
    assert funcs.__doc__.startswith("A class used to represent the functions of a pool.")
    with pytest.raises(ValueError, match="'missing' is not a registered function"):
        funcs["missing"]
    with pytest.raises(TypeError, match="key must be str, not int"):
        funcs[3]
    with pytest.raises(AttributeError):
        funcs.missing
    with pytest.raises(z.ZorunError):
        funcs["\udc80"]
    del pool
    assert len(funcs) == 4


def test_an_empty_pool():
    empty = testing.function_pool(False)
    assert len(empty.funcs) == 0 and dir(empty.funcs) == [] and empty.query("f") is None
    with pytest.raises(ValueError, match="'f' is not a registered function"):
        empty.funcs["f"]


def test_functions_show_their_prototype_and_documentation(pool):
    echo, put, constant = pool.check("echo"), pool.check("Put"), pool.check("constant")
    assert echo.documentation() == "Say it back." and constant.documentation() == ""
    assert repr(echo) == "echo(attachment_getting: AttachmentGetting, text: string) -> string\nSay it back."
    assert repr(put) == "Put(attachment_mutating: AttachmentMutating, text: string) -> void\nStore the text."
    assert repr(constant) == "constant(attachment_getting: AttachmentGetting) -> uint64"
    with pytest.raises(TypeError):
        z.AttachmentGettingFunction()


def test_calls_decode_their_arguments_and_encode_their_results(pool, states):
    getting, mutating, attachments = states
    echo, constant, nothing, put = (pool.check(name) for name in ["echo", "constant", "nothing", "Put"])
    assert echo(getting, "hi") == "hi" and echo(mutating, "via mutating") == "via mutating"
    assert constant(getting) == 7 and nothing(getting) is None
    assert echo(getting, "kept", ignored=1) == "kept"
    assert put(mutating, "stored") is None
    (operation, _, _, value), = testing.mutation_log(mutating)
    assert operation == "set" and value == "stored"


def test_call_refusals(pool, states):
    getting, mutating, _ = states
    echo, constant, put = pool.check("echo"), pool.check("constant"), pool.check("Put")
    with pytest.raises(TypeError) as raised:
        constant()
    assert str(raised.value) == "constant(attachment_getting: AttachmentGetting) -> uint64: takes 1 argument(s) but 0 were given"
    with pytest.raises(TypeError, match="takes 2 argument"):
        echo(getting, text="keyword")
    with pytest.raises(TypeError, match="arg one must be attachmentMutating or attachmentGetting"):
        echo("state", "hi")
    with pytest.raises(TypeError, match="arg one must be attachmentMutating$"):
        put(getting, "text")
    with pytest.raises(z.ZorunError, match="call.echo.argument.text"):
        echo(getting, 5)
    assert testing.mutation_log(mutating) == []
