"""Writes the type stubs of the built extension module: every class with its bases,
methods, properties and constants, every module function and constant, each callable
with the parameters of its text signature and the first line of its docstring.

  make_stubs.py MODULE_FOLDER OUTPUT.pyi

The module is imported from MODULE_FOLDER. The parameters carry no types (the text
signatures have none), so an editor sees names, parameters and documentation and a
type checker sees every name that exists."""
import ast
import ctypes
import importlib
import inspect
import pathlib
import re
import sys
import types

MODULE = "zlzorun"
INDENT = "    "
# Attributes every class has from the interpreter, never written.
IMPLICIT = {"__dict__", "__doc__", "__module__", "__weakref__", "__text_signature__", "__qualname__",
            "__name__", "__slotnames__", "__firstlineno__", "__static_attributes__"}
SIMPLE_CONSTANTS = (bool, int, float, str, bytes)
# Keyword-only parameters that a constructor's argument parser takes beyond its text
# signature (a docstring whose text is fixed): {"Class.__new__": the parameters}.
EXTRA_PARAMETERS = {"CommitDatabaseServer.__new__": ["finish_grace_period"]}
BASETYPE_FLAG = 1 << 10  # Py_TPFLAGS_BASETYPE: the class can be subclassed


def first_line(obj):
    doc = inspect.getdoc(obj) if not isinstance(obj, type) else obj.__doc__
    if not doc:
        return None
    line = doc.strip().splitlines()[0].strip()
    return line or None


def docstring(obj, indent):
    line = first_line(obj)
    if line is None:
        return []
    return [indent + repr(line)]


def parameter_list(callable_, first):
    """The parameters of the callable's text signature, every default written as "...",
    with first ("self", "cls" or None) for the parameter the call binds (written "$self",
    "$type" or "$module" in the text signature, or left out there). Without a text
    signature: any arguments."""
    text = getattr(callable_, "__text_signature__", None)
    if text is None:
        return ", ".join(([first] if first else []) + ["*args", "**kwargs"])
    # The bound parameter, and the "/" when only it is positional-only.
    bound = re.match(r"\(\$\w+\s*(,\s*)?(/\s*(,\s*)?)?", text)
    if bound:
        text = "(" + text[bound.end():]
    try:
        arguments = ast.parse(f"def f{text}: pass").body[0].args
    except SyntaxError:  # a signature no parser reads, inspect's neither
        return parameter_list(None, first)
    arguments.defaults = [ast.Constant(...) for _ in arguments.defaults]
    arguments.kw_defaults = [None if default is None else ast.Constant(...) for default in arguments.kw_defaults]
    if first:
        (arguments.posonlyargs if arguments.posonlyargs else arguments.args).insert(0, ast.arg(first))
    return ast.unparse(arguments)


def function_lines(name, callable_, indent, first=None, decorator=None, extra=()):
    lines = [indent + decorator] if decorator else []
    params = parameter_list(callable_, first)
    if extra:
        params += ", *" * ("*" not in params) + "".join(f", {parameter}=..." for parameter in extra)
    doc = docstring(callable_, indent + INDENT)
    if doc:
        lines.append(f"{indent}def {name}({params}):")
        lines.extend(doc)
        lines.append(indent + INDENT + "...")
    else:
        lines.append(f"{indent}def {name}({params}): ...")
    return lines


def settable(descriptor):
    """Whether a getset descriptor has a setter: read from its PyGetSetDef, whose layout
    every supported interpreter shares (the set function follows name and get)."""
    definition = ctypes.c_void_p.from_address(id(descriptor) + 5 * ctypes.sizeof(ctypes.c_void_p)).value
    if not definition:
        return False
    return bool(ctypes.c_void_p.from_address(definition + 2 * ctypes.sizeof(ctypes.c_void_p)).value)


def annotation_of(value, module):
    if value is None:
        return "None"
    if isinstance(value, SIMPLE_CONSTANTS):
        return type(value).__name__
    cls = type(value)
    if cls.__module__ == module.__name__ and getattr(module, cls.__name__, None) is cls:
        return cls.__name__
    if cls.__module__ == "builtins":
        return cls.__name__
    return "Any"


def base_names(cls, module):
    names = []
    for base in cls.__bases__:
        if base is object:
            continue
        if getattr(module, base.__name__, None) is base:
            names.append(base.__name__)
        elif base.__module__ == "builtins":
            names.append(base.__name__)
        else:
            names.append(f"{base.__module__}.{base.__name__}")
    return names


def shape_differs(cls, base):
    """Whether the class's instances have a layout of their own, as the interpreter
    decides it (which makes the class a disjoint base)."""
    if sys.version_info >= (3, 12) or cls.__itemsize__ or base.__itemsize__:
        return cls.__basicsize__ != base.__basicsize__ or cls.__itemsize__ != base.__itemsize__
    pointer = ctypes.sizeof(ctypes.c_void_p)
    size = cls.__basicsize__
    if not base.__weakrefoffset__ and cls.__weakrefoffset__ + pointer == size:
        size -= pointer
    if not base.__dictoffset__ and cls.__dictoffset__ + pointer == size:
        size -= pointer
    if not base.__weakrefoffset__ and base.__weakrefoffset__ == size:
        size -= pointer
    return size != base.__basicsize__


def class_decorators(cls):
    if not cls.__flags__ & BASETYPE_FLAG:
        return ["@final"]
    if shape_differs(cls, cls.__base__) and not vars(cls).get("__slots__"):
        return ["@disjoint_base"]
    return []


def class_lines(name, cls, module, indent=""):
    bases = base_names(cls, module)
    lines = [indent + decorator for decorator in class_decorators(cls)]
    lines.append(f"{indent}class {name}({', '.join(bases)}):" if bases else f"{indent}class {name}:")
    body = indent + INDENT
    lines.extend(docstring(cls, body))
    members = []
    if "__new__" in vars(cls):
        # The constructor's parameters: the class's own text signature, else those of
        # its __new__.
        constructor = cls if cls.__text_signature__ is not None else vars(cls)["__new__"]
        members += function_lines("__new__", constructor, body, first="cls",
                                  extra=EXTRA_PARAMETERS.get(f"{name}.__new__", ()))
    for member_name, member in sorted(vars(cls).items()):
        if member_name in IMPLICIT:
            continue
        if isinstance(member, classmethod) or type(member).__name__ == "classmethod_descriptor":
            function = getattr(cls, member_name)
            members += function_lines(member_name, function, body, first="cls", decorator="@classmethod")
        elif isinstance(member, staticmethod):
            members += function_lines(member_name, getattr(cls, member_name), body, decorator="@staticmethod")
        elif isinstance(member, (types.MethodDescriptorType, types.WrapperDescriptorType,
                                 types.BuiltinFunctionType, types.FunctionType)):
            if member_name != "__new__":
                members += function_lines(member_name, member, body, first="self")
        elif isinstance(member, types.GetSetDescriptorType):
            members += [f"{body}@property"] + function_lines(member_name, member, body, first="self")
            if settable(member):
                members += [f"{body}@{member_name}.setter", f"{body}def {member_name}(self, value) -> None: ..."]
        elif isinstance(member, types.MemberDescriptorType):
            members.append(f"{body}{member_name}: Any")
        elif isinstance(member, type):
            if member.__name__ == member_name and getattr(module, member_name, None) is not member:
                members += class_lines(member_name, member, module, body)
            else:
                members.append(f"{body}{member_name}: type[{annotation_of_type(member, module)}]")
        elif member_name == "__hash__" and member is None:
            members.append(f"{body}__hash__: ClassVar[None]  # type: ignore[assignment]")
        else:
            members.append(f"{body}{member_name}: {annotation_of(member, module)}")
    if not members and len(lines) == 1:
        members.append(body + "...")
    return lines + members


def annotation_of_type(cls, module):
    if getattr(module, cls.__name__, None) is cls:
        return cls.__name__
    if cls.__module__ == "builtins":
        return cls.__name__
    return "Any"


def stub_text(module):
    lines = ['"""' + (first_line(module) or module.__name__) + '"""',
             "# Written by scripts/make_stubs.py from the built module.",
             "from typing import Any, ClassVar, final", "", "from typing_extensions import disjoint_base", ""]
    for name, value in sorted(vars(module).items()):
        if name.startswith("__") and name.endswith("__"):
            continue
        if isinstance(value, type):
            lines += [""] + class_lines(name, value, module) + [""]
        elif isinstance(value, types.BuiltinFunctionType):
            lines += function_lines(name, value, "")
        else:
            lines.append(f"{name}: {annotation_of(value, module)}")
    return "\n".join(lines).rstrip("\n") + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.path.insert(0, sys.argv[1])
    module = importlib.import_module(MODULE)
    pathlib.Path(sys.argv[2]).write_text(stub_text(module))


if __name__ == "__main__":
    main()
