// zlzorun.Path: the builder of value paths. Components are appended in place by
// chainable methods and by /=; the static factories start a path with one component;
// const() hands out the read-only view of the same core path.
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/paths/P_Zorun_PathOperators.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_DecodeArguments.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/values/P_Zorun_ValueBlob.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueUUId.h"

#include "core/paths/Zorun_Path.h"

namespace P_ZorunPath {

// Builds and extends core paths on behalf of Python: an object holds a shared Zorun::Path, and
// P_Zorun::Class turns these traits into the class. Arguments are parsed first, with the Python
// error set on failure, and the core calls then run inside P_Zorun::guardObject. Appenders change
// the held path and return the same object, while the factories, copy, decode and read wrap a new
// path. const() shares the held path with a PathConst, so components appended afterwards show in
// that view too.
struct PathTraits {
    using Held = std::shared_ptr<Zorun::Path>;
    static constexpr const char* name = "zlzorun.Path";
    // No extra flag: unlike PathConst and PathComponent, this class may be called from Python,
    // which is what the Py_tp_new slot set in addSlots serves.
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "Path(path=None)\n--\n\nA class used to construct the location of a portion of a value.\n\n"
        "Use the static factory methods from_field(...), from_index(...), from_key(...),\n"
        "from_position(...) or from_unwrap() to start a path with one component.";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using PathClass = P_Zorun::Class<PathTraits>;

// The argument of one kind of component: how the parser reads it (format and target)
// and how it is appended to a core path. The format names no function; the caller
// appends ":<name>".
bool parseOne(PyObject* args, PyObject* kwargs, const char* format, const char* keyword, void* target,
              PyTypeObject* type = nullptr) {
    // One name and the closing null, by which the parser knows that there is a single argument,
    // given by position or under this keyword. The casts below only drop const for the C API's
    // signature.
    const char* keywords[] = {keyword, nullptr};
    // "O!" consumes two variadic arguments, the class and then the target, whereas "K", "O" and
    // "s" consume the target alone. The call has to match the format exactly, because the parser
    // cannot detect a missing or surplus pointer.
    if (type != nullptr) {
        return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), type, target) != 0;
    }
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), target) != 0;
}

// An index: an int taken modulo 2^64 (a bool counts as an int).
struct IndexArgument {
    // "K" writes an unsigned long long without an overflow check: -1 arrives as
    // 18446744073709551615 and 2^64 + 3 arrives as 3. The member's type has to stay the one the
    // format writes.
    unsigned long long index = 0;
    bool parse(PyObject* args, PyObject* kwargs, const char* format, const char* keyword) {
        return parseOne(args, kwargs, format, keyword, &index);
    }
};

// A key or entry value: any object the deducer turns into a value.
struct KeyArgument {
    // A borrowed reference: the call's arguments keep the object alive until the method returns,
    // so the struct must not outlive the call.
    PyObject* object = nullptr;
    bool parse(PyObject* args, PyObject* kwargs, const char* format, const char* keyword) {
        return parseOne(args, kwargs, format, keyword, &object);
    }
    // Runs when the component is appended, hence inside the caller's guard and not during parsing.
    // The decode path starts empty because the key is itself the root of what is decoded.
    std::shared_ptr<Zorun::Value> value() const {
        P_ZorunDecoder::Path decodePath;
        return P_Zorun::deduceValue(decodePath, object);
    }
};

// A name: a str without NUL characters, passed on in UTF-8.
struct NameArgument {
    // Points into the UTF-8 buffer cached by the str and is neither owned nor freed here; it stays
    // valid while the call's arguments hold that str. With "s", a str containing NUL fails with
    // ValueError and any other object with TypeError, so parse() returns false before the core is
    // reached.
    const char* name = nullptr;
    bool parse(PyObject* args, PyObject* kwargs, const char* format, const char* keyword) {
        return parseOne(args, kwargs, format, keyword, &name);
    }
};

// An object of a class of the module, checked by the parser.
template <PyTypeObject* (*Type)() noexcept>
struct ClassObjectArgument {
    // Borrowed as well. Once parse() has succeeded the object is an instance of Type(), which is
    // what the _held functions used by the append calls rely on.
    PyObject* object = nullptr;
    bool parse(PyObject* args, PyObject* kwargs, const char* format, const char* keyword) {
        PyTypeObject* const type = Type();
        // The parser would dereference the class given with "O!", so an unregistered one is
        // reported as an error here instead of being passed on as null.
        if (type == nullptr) {
            PyErr_SetString(PyExc_RuntimeError, "the class of the argument is not registered");
            return false;
        }
        return parseOne(args, kwargs, format, keyword, &object, type);
    }
};

// The kinds of component with an appender and a factory. X(Kind, argument, parser
// format, appender name, appender keyword, factory keyword, core call appending to
// path from argument); the factory is from_<appender name>.
#define P_ZORUN_PATH_COMPONENT_KINDS(X)                                                                      \
    X(Index, IndexArgument, "K", "index", "value", "index", path.index(argument.index))                     \
    X(Element, IndexArgument, "K", "element", "index", "index", path.element(argument.index))              \
    X(Key, KeyArgument, "O", "key", "value", "key", path.key(argument.value()))                            \
    X(Entry, KeyArgument, "O", "entry", "key", "value", path.entry(argument.value()))                      \
    X(Field, NameArgument, "s", "field", "name", "name", path.field(argument.name))                        \
    X(Position, ClassObjectArgument<P_Zorun_ValueUUId_type>, "O!", "position", "value", "position",        \
      path.position(P_Zorun_ValueUUId_held(argument.object)->id()))

// One kind: the formats and keywords of its appender and factory, and the core call.
#define P_ZORUN_PATH_COMPONENT_KIND(Tag, ArgumentType, Format, Name, AppenderKeyword, FactoryKeyword, Append) \
    struct Tag##Kind {                                                                                       \
        using Argument = ArgumentType;                                                                       \
        static constexpr const char* appenderFormat = Format ":" Name;                                      \
        static constexpr const char* appenderKeyword = AppenderKeyword;                                     \
        static constexpr const char* factoryFormat = Format ":from_" Name;                                  \
        static constexpr const char* factoryKeyword = FactoryKeyword;                                       \
        static void append(Zorun::Path& path, const Argument& argument) { Append; }                          \
    };
// Adjacent literals join into the parser formats. For Index, "K" ":" "index" gives "K:index" and
// the factory gets "K:from_index"; the part after the colon is the function name in the parser's
// messages. Appender and factory keywords may differ: index(value=2) but from_index(index=2),
// entry(key=...) but from_entry(value=...). Renaming either one changes the Python interface.
P_ZORUN_PATH_COMPONENT_KINDS(P_ZORUN_PATH_COMPONENT_KIND)
#undef P_ZORUN_PATH_COMPONENT_KIND
#undef P_ZORUN_PATH_COMPONENT_KINDS

// path(other) appends every component of a PathConst; it has no factory.
struct PathKind {
    using Argument = ClassObjectArgument<P_Zorun_PathConst_type>;
    // The class check admits a PathConst and refuses a Path, since neither class is an instance of
    // the other: p.path(q.const()) works where p.path(q) raises TypeError.
    static constexpr const char* appenderFormat = "O!:path";
    static constexpr const char* appenderKeyword = "other";
    static void append(Zorun::Path& path, const Argument& argument) {
        path.append(P_Zorun_PathConst_held(argument.object));
    }
};

// An appender: appends the component to this path and returns this object.
template <typename Kind>
PyObject* appendComponent(PyObject* self, PyObject* args, PyObject* kwargs) {
    // Parsing stays outside the guard because it reports failure by a set Python error and a false
    // result, not by an exception. Nothing has been appended at that point.
    typename Kind::Argument argument;
    if (!argument.parse(args, kwargs, Kind::appenderFormat, Kind::appenderKeyword)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The append comes before the new reference is taken, so an exception from the deducer or
        // the core leaves no reference to give back.
        Kind::append(*PathClass::held(self), argument);
        // The caller owns the result of a method, so self needs a reference of its own. Returning
        // the same object is what lets p.field("a").index(2) extend one path twice.
        return Py_NewRef(self);
    });
}

// A static factory: a new path holding the one component.
template <typename Kind>
PyObject* pathFromComponent(PyObject*, PyObject* args, PyObject* kwargs) {
    typename Kind::Argument argument;
    if (!argument.parse(args, kwargs, Kind::factoryFormat, Kind::factoryKeyword)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // Starts from the same empty path as Path() and uses the same append as the appender, so
        // from_index(2) and Path().index(2) build equal paths.
        std::shared_ptr<Zorun::Path> path = Zorun::Path::make();
        Kind::append(*path, argument);
        return PathClass::wrap(std::move(path));
    });
}

// Written by hand because the component takes no argument, while the kinds above are built around
// parsing one.
PyObject* pathUnwrap(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        PathClass::held(self)->unwrap();
        return Py_NewRef(self);
    });
}

PyObject* pathFromUnwrap(PyObject*, PyObject*) {
    return P_Zorun::guardObject([] { return PathClass::wrap(Zorun::Path::fromUnwrap()); });
}

// The path argument is optional. usable() is asked only after parsing has succeeded, as || stops
// at the first failure, and either failure ends the call without creating an object.
PyObject* pathConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"path", nullptr};
    P_Zorun::ClassArgument source(P_Zorun_PathConst_type(), "zlzorun.PathConst");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O!:Path", const_cast<char**>(keywords), source.parserClass(),
                                     source.target()) ||
        !source.usable()) {
        return nullptr;
    }
    return PathClass::construct(type, [&] {
        // The source's path is copied, in contrast to const(), which shares it: appending to the
        // new Path leaves the path behind the given PathConst as it was. Without an argument
        // object() is null and the new path is empty.
        return source.object() != nullptr ? P_Zorun_PathConst_held(source.object())->copy() : Zorun::Path::make();
    });
}

PyObject* pathCopy(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return PathClass::wrap(PathClass::held(self)->copy()); });
}

PyObject* pathConst(PyObject* self, PyObject*) {
    // _new takes its pointer by rvalue, so a second shared pointer is made for it to consume. This
    // object keeps its own and both then refer to one core path.
    return P_Zorun::guardObject([&] { return P_Zorun_PathConst_new(std::shared_ptr<Zorun::Path>(PathClass::held(self))); });
}

PyObject* pathRepresentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeString(PathClass::held(self)->representation()); });
}

// The repr slot passes no argument tuple; the forwarded null stands for the parameter that
// pathRepresentation ignores. repr(p) and p.representation() therefore agree.
PyObject* pathRepr(PyObject* self) { return pathRepresentation(self, nullptr); }

PyObject* pathDecode(PyObject*, PyObject* args, PyObject* kwargs) {
    P_Zorun::BlobDecodeArguments arguments;
    // Blob and definitions are required and checked by class; after "|$" the codec is optional and
    // accepted by keyword only.
    if (!arguments.parse(args, kwargs, "O!O!|$O!:decode")) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        // The span is only a view of the bytes in the Python blob, which the call's arguments keep
        // alive. The core receives its own copy, built from the two iterators.
        const std::span<const std::uint8_t> bytes = P_Zorun_ValueBlob_bytes(arguments.blob());
        return PathClass::wrap(
            Zorun::Path::decode(Zorun::Blob(bytes.begin(), bytes.end()), arguments.codec(), arguments.definitions()));
    });
}

PyObject* pathRead(PyObject*, PyObject* args, PyObject* kwargs) {
    P_Zorun::StreamDecodeArguments arguments;
    if (!arguments.parse(args, kwargs, "O!O!:read")) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return PathClass::wrap(Zorun::Path::read(arguments.reading(), arguments.definitions())); });
}

// Python calls a binary operator slot with the Path on either side, so left need not be a Path.
// That is why the shared helper is handed the instance test along with the function that wraps the
// result.
PyObject* pathDivide(PyObject* left, PyObject* right) {
    return P_Zorun::dividePaths(left, right, P_Zorun_Path_check, P_Zorun_Path_new);
}

// p /= q for a Path q, p /= name for a str: appended in place; anything else falls
// back to /.
PyObject* pathDivideInPlace(PyObject* self, PyObject* right) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::Path>& path = PathClass::held(self);
        // check() has three results, 1, 0 and -1 with an error set, so it goes through isInstance
        // instead of being used as a condition directly, where -1 would count as true.
        if (P_Zorun::isInstance(PathClass::check(right))) {
            path->append(PathClass::held(right));
        } else if (PyUnicode_Check(right)) {
            path->field(P_Zorun::pathFieldOperand(right));
        } else {
            // A PathConst ends up here too, as it is no instance of Path. Python then tries the /
            // operator, which can bind the name to a different object.
            Py_RETURN_NOTIMPLEMENTED;
        }
        // Python binds the left-hand name to whatever this slot returns, so self has to come back
        // with a new reference for p to remain the same object.
        return Py_NewRef(self);
    });
}

PyObject* pathCompare(PyObject* self, PyObject* other, int operation) {
    return P_Zorun::comparePaths(self, other, operation, P_Zorun_Path_check);
}

void PathTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    constexpr int factoryFlags = keywordFlags | METH_STATIC;
    // Static because the class's method descriptors keep pointing at these entries after addSlots
    // has returned. METH_NOARGS entries take two parameters and keyword entries three, so flags
    // and function signature have to change together.
    static PyMethodDef methods[] = {
        {"from_unwrap", pathFromUnwrap, METH_NOARGS | METH_STATIC,
         "from_unwrap($self)\n--\n\nCreate and return a Path with an unwrap component."},
        {"from_index", P_Zorun::withKeywords(pathFromComponent<IndexKind>), factoryFlags,
         "from_index($module, index)\n--\n\nCreate a return a Path with an index component."},
        {"from_key", P_Zorun::withKeywords(pathFromComponent<KeyKind>), factoryFlags,
         "from_key($module, key)\n--\n\nCreate and return a Path with a key component."},
        {"from_position", P_Zorun::withKeywords(pathFromComponent<PositionKind>), factoryFlags,
         "from_position($module, position)\n--\n\nCreate and return a Path with a position component."},
        {"from_field", P_Zorun::withKeywords(pathFromComponent<FieldKind>), factoryFlags,
         "from_field($module, name)\n--\n\nCreate and return a Path with a field component."},
        {"from_entry", P_Zorun::withKeywords(pathFromComponent<EntryKind>), factoryFlags,
         "from_entry($module, value)\n--\n\nCreate and return a Path with an entry component."},
        {"from_element", P_Zorun::withKeywords(pathFromComponent<ElementKind>), factoryFlags,
         "from_element($module, index)\n--\n\nCreate and return a Path with an element component at index."},
        {"unwrap", pathUnwrap, METH_NOARGS,
         "unwrap($self)\n--\n\nAppend an unwrap directive component and return self."},
        {"index", P_Zorun::withKeywords(appendComponent<IndexKind>), keywordFlags,
         "index($self, value)\n--\n\nAppend an index component and return self."},
        {"key", P_Zorun::withKeywords(appendComponent<KeyKind>), keywordFlags,
         "key($self, value)\n--\n\nAppend a key component and return self."},
        {"position", P_Zorun::withKeywords(appendComponent<PositionKind>), keywordFlags,
         "position($self, value)\n--\n\nAppend a position component and return self."},
        {"field", P_Zorun::withKeywords(appendComponent<FieldKind>), keywordFlags,
         "field($self, name)\n--\n\nAppend a field component and return self."},
        {"entry", P_Zorun::withKeywords(appendComponent<EntryKind>), keywordFlags,
         "entry($self, key)\n--\n\nAppend an entry component and return self."},
        {"element", P_Zorun::withKeywords(appendComponent<ElementKind>), keywordFlags,
         "element($self, index)\n--\n\nAppend an element component and return self."},
        {"path", P_Zorun::withKeywords(appendComponent<PathKind>), keywordFlags,
         "path($self, other)\n--\n\nAppend path components and return self."},
        {"copy", pathCopy, METH_NOARGS, "copy($self)\n--\n\nReturn a copy."},
        {"const", pathConst, METH_NOARGS, "const($self)\n--\n\nReturn the PathConst interface."},
        {"representation", pathRepresentation, METH_NOARGS,
         "representation($self)\n--\n\nReturn a string representation."},
        {"decode", P_Zorun::withKeywords(pathDecode), factoryFlags,
         "decode($module, blob, definitions, *, stream_codec_instancing=None)\n--\n\n"
         "Return a Path by decoding the blob with a StreamBinaryCodec if not\nspecified."},
        {"read", P_Zorun::withKeywords(pathRead), factoryFlags,
         "read($module, stream_reading, definitions)\n--\n\nRead and return a Path."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&pathConstruct)});
    // This slot and Py_tp_new belong to the builder alone; what Path has in common with PathConst
    // is added by addPathSlots below.
    slots.push_back({Py_nb_inplace_true_divide, reinterpret_cast<void*>(&pathDivideInPlace)});
    P_Zorun::addPathSlots(slots, methods, pathRepr, pathCompare, pathDivide);
}

}  // namespace P_ZorunPath

// Supplies the functions declared in P_Zorun_PathClasses.h through which other classes create,
// test and open a Path. _type follows by hand.
P_ZORUN_HELD_CLASS_FUNCTIONS(Path, P_ZorunPath::PathClass)

PyTypeObject* P_Zorun_Path_type() noexcept { return P_ZorunPath::PathClass::type(); }

// Until this has run, P_Zorun_Path_type() returns null, a case its users have to test for.
int P_Zorun_Path_register(PyObject* module) { return P_ZorunPath::PathClass::registerIn(module); }
