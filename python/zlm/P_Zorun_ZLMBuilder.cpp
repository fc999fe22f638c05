// zlzorun.ZLMBuilder and zlzorun.ZLMBuilderPart: the Python entry to the definition
// language. A builder collects source texts (appended, or read from a file or from the
// ZLM files of a folder) into one numbered text and parses it; a part names one source
// and the lines it occupies.
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

#include "zlm/parser/Zorun_ZLMHelper.h"

#include <filesystem>

namespace {

using P_Zorun::PyRef;

// Lets Python collect definition texts in a core ZLMBuilder and parse them. A builder starts empty
// from the constructor or already filled from assemble, and append adds to the same core object
// that content, parts, part and parse later read. Parsing passes that object to ZLMHelper and
// returns the three results as one tuple. Sources and line ranges come back as ZLMBuilderPart
// objects.
PyObject* zlmBuilderNew(PyTypeObject* type, PyObject*, PyObject*);
PyObject* zlmBuilderAssemble(PyObject*, PyObject* args, PyObject* kwargs);
PyObject* zlmBuilderAppend(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* zlmBuilderParse(PyObject* self, PyObject*);
PyObject* zlmBuilderPart(PyObject* self, PyObject* args, PyObject* kwargs);

// The one place where a core part becomes a Python object: parts applies it to each list element
// and part to its single result, so both give the same kind of object.
PyObject* zlmBuilderPartOf(const std::shared_ptr<Zorun::ZLMBuilderPart>& part) {
    return P_Zorun::wrapModelOrNone(part, P_Zorun_ZLMBuilderPart_new);
}

// Describes the builder class for P_Zorun::Class. The larger methods are only declared above,
// since their bodies need ZLMBuilderClass, which is named after this struct.
struct ZLMBuilderTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMBuilder, ZLMBuilderTraits> {
    static constexpr const char* name = "zlzorun.ZLMBuilder";
    static constexpr unsigned flags = 0;
    static constexpr const char* doc =
        "ZLMBuilder()\n--\n\nA class used to assemble a collection of ZLM Definitions from various\nsources.";
    static constexpr auto partsOf = [](const Zorun::ZLMBuilder& core) {
        return P_Zorun::encodeList(core.parts(), zlmBuilderPartOf);
    };
    static constexpr auto contentOf = [](const Zorun::ZLMBuilder& core) { return P_Zorun::encodeString(core.content()); };
    static constexpr auto lineOffsetOf = [](const Zorun::ZLMBuilder& core) {
        return P_Zorun::encodeUInt64(core.lineOffset());
    };
    // assemble is METH_STATIC because it creates a builder instead of using one. parse goes in
    // without withKeywords, as its two parameters already match the plain C method type.
    static inline PyMethodDef methods[] = {
        {"assemble", P_Zorun::withKeywords(zlmBuilderAssemble), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "assemble($module, path)\n--\n\nReturn a ZLMBuilder with the concatenated content of the ZLM files found\n"
         "at the path where the path is a file or a folder."},
        {"append", P_Zorun::withKeywords(zlmBuilderAppend), METH_VARARGS | METH_KEYWORDS,
         "append($self, source, content)\n--\n\nAppend a content from a source."},
        {"parse", zlmBuilderParse, METH_NOARGS,
         "parse($self)\n--\n\nParse and return (ZLMParseReport, ZLMDefinitions, Definitions)."},
        {"part", P_Zorun::withKeywords(zlmBuilderPart), METH_VARARGS | METH_KEYWORDS,
         "part($self, line)\n--\n\nReturn the part associated with the line number."},
        {"parts", reader<partsOf>, METH_NOARGS, "parts($self)\n--\n\nReturn the list of parts."},
        {"content", reader<contentOf>, METH_NOARGS, "content($self)\n--\n\nReturn the content."},
        {"line_offset", reader<lineOffsetOf>, METH_NOARGS, "line_offset($self)\n--\n\nReturn the line offset."},
        {nullptr, nullptr, 0, nullptr}};
    static void addSlots(std::vector<PyType_Slot>& slots) {
        slots.push_back({Py_tp_new, reinterpret_cast<void*>(&zlmBuilderNew)});
        slots.push_back({Py_tp_methods, methods});
    }
};

using ZLMBuilderClass = P_Zorun::Class<ZLMBuilderTraits>;

// Supplies no Py_tp_new slot of its own, unlike the builder. The parts made here come from
// P_Zorun_ZLMBuilderPart_new, through zlmBuilderPartOf.
struct ZLMBuilderPartTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMBuilderPart, ZLMBuilderPartTraits> {
    static constexpr const char* name = "zlzorun.ZLMBuilderPart";
    static constexpr const char* doc =
        "A class used to represent a part of the assembled definitions.\n\nNote: Not directly instantiable.\n";
    static constexpr auto sourceOf = [](const Zorun::ZLMBuilderPart& core) { return P_Zorun::encodeString(core.source); };
    static constexpr auto lineStartOf = [](const Zorun::ZLMBuilderPart& core) {
        return P_Zorun::encodeUInt64(core.line_start);
    };
    static constexpr auto lineEndOf = [](const Zorun::ZLMBuilderPart& core) {
        return P_Zorun::encodeUInt64(core.line_end);
    };
    static inline PyMethodDef methods[] = {
        {"source", reader<sourceOf>, METH_NOARGS, "source($self)\n--\n\nReturn the source."},
        {"line_start", reader<lineStartOf>, METH_NOARGS, "line_start($self)\n--\n\nReturn the line start."},
        {"line_end", reader<lineEndOf>, METH_NOARGS, "line_end($self)\n--\n\nReturn the line end."},
        {nullptr, nullptr, 0, nullptr}};
};

// The constructor reads no arguments.
PyObject* zlmBuilderNew(PyTypeObject* type, PyObject*, PyObject*) {
    return ZLMBuilderClass::construct(type, [] { return Zorun::ZLMBuilder::make(); });
}

// A static method receives no instance, so the first parameter is left unnamed.
PyObject* zlmBuilderAssemble(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"path", nullptr};
    const char* path = nullptr;
    // "s" accepts only a str, so a pathlib.Path is a TypeError. The pointer refers to UTF-8 text
    // owned by that str and is not to be freed or kept after the call.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s:assemble", const_cast<char**>(keywords), &path)) {
        return nullptr;
    }
    // The return type is spelled out because the body returns both nullptr and a PyObject*, from
    // which a lambda cannot deduce one type.
    return P_Zorun::guardObject([&]() -> PyObject* {
        // status follows symbolic links and throws for a path it cannot examine.
        if (!std::filesystem::exists(std::filesystem::status(path))) {
            // Reached for a path that was examined and found missing; files and folders both pass
            // the test above.
            PyErr_Format(PyExc_OSError, "%s doesn't exists", path);
            return nullptr;
        }
        return P_Zorun_ZLMBuilder_new(Zorun::ZLMHelper::assemble(path));
    });
}

PyObject* zlmBuilderAppend(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"source", "content", nullptr};
    // Both pointers borrow from the argument strings, which are sure to live only as long as this
    // call.
    const char* source = nullptr;
    const char* content = nullptr;
    // "s" refuses a str holding a NUL character (ValueError) rather than cutting it.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "ss:append", const_cast<char**>(keywords), &source, &content)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        ZLMBuilderClass::held(self)->append(source, content);
        Py_RETURN_NONE;
    });
}

PyObject* zlmBuilderParse(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        // The report exists before parsing and is passed in, while the two definitions pointers
        // start null and may still be null afterwards.
        auto report = Zorun::ZLMParseReport::make();
        std::shared_ptr<Zorun::ZLMDefinitions> zlmDefinitions;
        std::shared_ptr<Zorun::Definitions> definitions;
        Zorun::ZLMHelper::parse(ZLMBuilderClass::held(self), report, zlmDefinitions, definitions);
        // Each result goes into a PyRef as soon as it is made, so an early return below releases
        // those already created. The move empties report, which must not be used after this line.
        PyRef reportObject(P_Zorun_ZLMParseReport_new(std::move(report)));
        if (!reportObject) {
            return nullptr;
        }
        // Missing definitions become None, a valid result, whereas a null object means that
        // wrapping failed with the error set. Py_NewRef is needed because PyRef gives up one
        // reference, and the other branch hands it a new one too.
        PyRef zlmObject(zlmDefinitions ? P_Zorun_ZLMDefinitions_new(std::move(zlmDefinitions)) : Py_NewRef(Py_None));
        if (!zlmObject) {
            return nullptr;
        }
        PyRef definitionsObject(definitions ? P_Zorun_DefinitionsConst_new(std::move(definitions))
                                            : Py_NewRef(Py_None));
        if (!definitionsObject) {
            return nullptr;
        }
        // PyTuple_Pack takes its own references, so get() is right here and the PyRefs still drop
        // theirs. The tuple has three items whether or not definitions were produced.
        return PyTuple_Pack(3, reportObject.get(), zlmObject.get(), definitionsObject.get());
    });
}

// "K" takes the line as an unsigned 64-bit number without overflow check, so a
// negative line wraps to a line no part holds.
PyObject* zlmBuilderPart(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"line", nullptr};
    // Must be unsigned long long, the type "K" writes. A line of -1 arrives as
    // 18446744073709551615.
    unsigned long long line = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "K:part", const_cast<char**>(keywords), &line)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return zlmBuilderPartOf(ZLMBuilderClass::held(self)->part(line)); });
}

}  // namespace

// Placed after the anonymous namespace because P_Zorun_ZLMClasses.h declares
// P_Zorun_ZLMBuilder_new and the related functions with external linkage, and the code above calls
// them through those declarations.
P_ZORUN_ZLM_CLASS_FUNCTIONS(ZLMBuilder)
P_ZORUN_ZLM_CLASS_FUNCTIONS(ZLMBuilderPart)
