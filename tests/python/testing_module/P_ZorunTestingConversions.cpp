// Hooks onto the conversion layer: the typed decoder, the deduction, the checked entry
// points, the deep encoder and decoder, the encoders and the wrap functions, each
// called over a table of ready-made core types found by their text ("int8",
// "vector<int32>", "map<string, int64>", "Test::Color", ...). Results that are values
// come back wrapped in the stand-in value classes.
#include "P_ZorunTesting.h"

#include "python/runtime/P_ZorunDeepDecoder.h"
#include "python/runtime/P_ZorunEncoderDeep.h"
#include "python/runtime/P_Zorun_Checks.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/attachments/Zorun_AttachmentGettingFunction.h"
#include "core/attachments/Zorun_AttachmentMutatingFunction.h"
#include "core/foundation/Zorun_Error.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"

#include <map>
#include <stdexcept>

namespace {

using P_Zorun::guardObject;
using TypePointer = std::shared_ptr<Zorun::Type>;

// The id is a constant, so the namespace is the same in every run. Its name is what puts the
// "Test::" in front of the user types' texts.
const Zorun::NameSpace& testingNameSpace() {
    static const Zorun::NameSpace nameSpace(Zorun::UUId("6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a001"), "Test");
    return nameSpace;
}

// The types by their text, the user types among them registered in one registry,
// where the deep decoder finds the concepts of keys.
struct TestingTypes {
    // The key is the type's own representation, so a hook must be given exactly that text, spacing
    // included.
    std::map<std::string, TypePointer> byText;
    // The table is handed out as const, but that protects only the pointer: the registry behind it
    // can still be changed, and create_membership relies on this.
    std::shared_ptr<Zorun::Definitions> definitions = Zorun::Definitions::make();
};

// Builds the table in order of dependence: plain types, containers of them, then user types, then
// keys. A type that a later one is built from is kept in a local variable, and a new entry has to
// come after whatever it uses.
TestingTypes makeTestingTypes() {
    using namespace Zorun;
    TestingTypes table;
    // The key is computed safely from the pointer although it is moved in the same statement:
    // std::move is only a cast, and the pointer is emptied inside the assignment, after both sides
    // are evaluated. A second type with the same text would replace the first.
    const auto add = [&table](TypePointer type) { table.byText[type->representation()] = std::move(type); };
    const TypePointer primitives[] = {
        TypeVoid::instance(),   TypeBool::instance(),     TypeUInt8::instance(),  TypeUInt16::instance(),
        TypeUInt32::instance(), TypeUInt64::instance(),   TypeInt8::instance(),   TypeInt16::instance(),
        TypeInt32::instance(),  TypeInt64::instance(),    TypeFloat::instance(),  TypeDouble::instance(),
        TypeBlobId::instance(), TypeCommitId::instance(), TypeUUId::instance(),   TypeString::instance(),
        TypeBlob::instance(),   TypeAny::instance(),      TypeAnyConcept::instance()};
    for (const TypePointer& type : primitives) {
        add(type);
    }
    const TypePointer int32 = TypeInt32::instance();
    const TypePointer int64 = TypeInt64::instance();
    const TypePointer text = TypeString::instance();
    add(TypeVec::make(TypeFloat::instance(), 3));
    add(TypeVec::make(TypeDouble::instance(), 3));
    add(TypeVec::make(TypeUInt8::instance(), 3));
    add(TypeVec::make(TypeFloat::instance(), 2));
    // The 3 by 2 and 2 by 3 matrices both hold six elements, so only their shape tells them apart;
    // the square one reads the same with its dimensions swapped.
    add(TypeMat::make(int32, 3, 2));
    add(TypeMat::make(int32, 2, 3));
    add(TypeMat::make(int32, 2, 2));
    add(TypeTuple::make({TypeBool::instance(), text}));
    add(TypeTuple::make({int32, text}));
    // The tuple without elements is the smallest case; a vector of it is added further down.
    add(TypeTuple::make({}));
    add(TypeOptional::make(int64));
    add(TypeOptional::make(int32));
    add(TypeOptional::make(TypeDouble::instance()));
    // With an optional inside an optional, an empty outer value and an outer value holding an
    // empty inner one are two different states.
    add(TypeOptional::make(TypeOptional::make(int64)));
    add(TypeOptional::make(TypeVoid::instance()));
    add(TypeVector::make(int32));
    add(TypeVector::make(int64));
    add(TypeVector::make(text));
    add(TypeVector::make(TypeUUId::instance()));
    add(TypeVector::make(TypeAny::instance()));
    add(TypeVector::make(TypeTuple::make({int32, text})));
    add(TypeVector::make(TypeVector::make(int64)));
    add(TypeSet::make(int32));
    add(TypeSet::make(text));
    add(TypeSet::make(TypeAny::instance()));
    add(TypeSet::make(TypeVector::make(int32)));
    add(TypeMap::make(text, int64));
    add(TypeMap::make(text, int32));
    add(TypeMap::make(TypeUUId::instance(), int32));
    add(TypeMap::make(TypeAny::instance(), int32));
    add(TypeXArray::make(int32));
    add(TypeVariant::make({TypeBool::instance(), int64}));
    add(TypeVariant::make({text, int64}));
    add(TypeVariant::make({TypeFloat::instance(), TypeDouble::instance()}));
    // This pair of alternatives is entered in both orders, here and on the next line, so a result
    // that depends on which alternative comes first can be told from one that doesn't.
    add(TypeVariant::make({TypeDouble::instance(), int64}));
    add(TypeVariant::make({int64, TypeDouble::instance()}));
    add(TypeVariant::make({text, TypeUUId::instance()}));

    // The descriptor only collects the cases. The type to put in the table is the one
    // createEnumeration returns, after the cases have been added.
    const std::shared_ptr<TypeEnumerationDescriptor> colors = TypeEnumerationDescriptor::make("Color", "");
    colors->addCase("Red", "");
    colors->addCase("Green", "");
    const std::shared_ptr<Definitions>& definitions = table.definitions;
    const auto color = definitions->createEnumeration(testingNameSpace(), colors);
    add(color);
    add(TypeVector::make(color));
    const std::shared_ptr<TypeEnumerationDescriptor> shades = TypeEnumerationDescriptor::make("Shade", "");
    shades->addCase("Dark", "");
    shades->addCase("Light", "");
    add(definitions->createEnumeration(testingNameSpace(), shades));

    const std::shared_ptr<TypeStructureDescriptor> point = TypeStructureDescriptor::make("Point", "");
    // The two fields of this structure are declared by a value, 0, where those of the other
    // structures are declared by a type.
    point->addField("x", ValueInt32::make(0), "");
    point->addField("y", ValueInt32::make(0), "");
    // Kept in a variable because the Frame structure below has a field of this type.
    const auto pointType = definitions->createStructure(testingNameSpace(), point);
    add(pointType);
    const std::shared_ptr<TypeStructureDescriptor> scene = TypeStructureDescriptor::make("Scene", "");
    scene->addField("camera", TypeVec::make(TypeFloat::instance(), 3), "");
    scene->addField("name", text, "");
    add(definitions->createStructure(testingNameSpace(), scene));
    const std::shared_ptr<TypeStructureDescriptor> drawer = TypeStructureDescriptor::make("Drawer", "");
    drawer->addField("items", TypeVector::make(int32), "");
    drawer->addField("tag", TypeAny::instance(), "");
    drawer->addField("choice", TypeVariant::make({TypeBool::instance(), int64}), "");
    drawer->addField("counts", TypeMap::make(text, int64), "");
    drawer->addField("labels", TypeSet::make(text), "");
    drawer->addField("maybe", TypeOptional::make(int64), "");
    drawer->addField("spots", TypeXArray::make(int32), "");
    // Kept in a variable because the attachment created near the end of this function uses it as
    // its document type.
    const auto drawerType = definitions->createStructure(testingNameSpace(), drawer);
    add(drawerType);
    // For the composite value classes: a structure whose field names hide methods and
    // that holds another structure, and the containers of their tests.
    const std::shared_ptr<TypeStructureDescriptor> frame = TypeStructureDescriptor::make("Frame", "");
    frame->addField("cast", int32, "");
    frame->addField("origin", pointType, "");
    frame->addField("tags", TypeVector::make(text), "");
    add(definitions->createStructure(testingNameSpace(), frame));
    add(TypeTuple::make({int64, text}));
    add(TypeTuple::make({TypeVector::make(int64), text}));
    add(TypeVariant::make({int64, TypeOptional::make(text)}));
    add(TypeVariant::make({text, int32, int64}));
    add(TypeVariant::make({int64, TypeAny::instance()}));
    add(TypeVector::make(TypeVec::make(TypeFloat::instance(), 3)));
    add(TypeVector::make(TypeTuple::make({})));
    add(TypeVector::make(TypeVariant::make({int64, TypeAny::instance()})));
    add(TypeXArray::make(TypeVector::make(int64)));
    add(TypeXArray::make(TypeAny::instance()));
    add(TypeVec::make(TypeFloat::instance(), 4));
    add(TypeVec::make(TypeInt8::instance(), 2));

    const auto item = definitions->createConcept(testingNameSpace(), "Item", "");
    // The extra argument is the parent, so Book is a kind of Item, while Pen has no parent. Of the
    // three, only Book becomes a member of the club Shelf.
    const auto book = definitions->createConcept(testingNameSpace(), "Book", item, "");
    const auto pen = definitions->createConcept(testingNameSpace(), "Pen", "");
    const auto shelf = definitions->createClub(testingNameSpace(), "Shelf", "");
    definitions->createMembership(shelf, book);
    // A braced list in a range-for needs elements of one type, so the concepts go through the loop
    // and the club is added on its own.
    for (const auto& conceptType : {item, book, pen}) {
        add(conceptType);
    }
    add(shelf);
    // This club gets no member here, so it stays empty until create_membership is called on it.
    add(definitions->createClub(testingNameSpace(), "Crate", "Holds whatever is put in it."));
    // A hierarchy three levels deep with a sibling, and a club whose member is the middle
    // level: Animal > Mammal > {Dog, Cat}, Pets holding Mammal.
    const auto animal = definitions->createConcept(testingNameSpace(), "Animal", "");
    const auto mammal = definitions->createConcept(testingNameSpace(), "Mammal", animal, "");
    const auto dog = definitions->createConcept(testingNameSpace(), "Dog", mammal, "");
    const auto cat = definitions->createConcept(testingNameSpace(), "Cat", mammal, "");
    const auto pets = definitions->createClub(testingNameSpace(), "Pets", "");
    definitions->createMembership(pets, mammal);
    for (const auto& conceptType : {animal, mammal, dog, cat}) {
        add(conceptType);
    }
    add(pets);
    // The one attachment of the registry, for the opcodes of the tests: notes of an item
    // (of a book too), each a drawer.
    definitions->createAttachment(testingNameSpace(), "Notes", item, drawerType, "");
    // Only the concepts and clubs named here have a key type in the table. Pen, Animal, Dog, Cat
    // and Crate have none, so a test that needs a key of one of them needs a new line here.
    add(TypeKey::make(pets));
    add(TypeKey::make(mammal));
    add(TypeKey::make(item));
    add(TypeKey::make(book));
    add(TypeKey::make(shelf));
    add(TypeKey::make(TypeAnyConcept::instance()));
    return table;
}

// The table is built once, on the first call, and shared by all the hooks, so types and registry
// are the same objects throughout the process. If building it throws, the static stays
// uninitialised and the next call tries again.
const TestingTypes& testingTypes() {
    static const TestingTypes table = makeTestingTypes();
    return table;
}

// The type of that text; std::out_of_range when the table has none.
TypePointer testingType(const char* text) {
    const auto& byText = testingTypes().byText;
    const auto found = byText.find(text);
    if (found == byText.end()) {
        throw std::out_of_range(std::string("no test type ") + text);
    }
    return found->second;
}

// (outcome, the path's steps afterwards); null with the Python error set when the
// outcome could not be made.
PyObject* testingOutcomeWithPath(const P_Zorun::PyRef& outcome, const P_ZorunDecoder::Path& path) {
    // An empty outcome means that its encoder failed and left a Python error, which returning null
    // passes on.
    if (!outcome) {
        return nullptr;
    }
    const P_Zorun::PyRef steps(P_Zorun::encodeStrings(path));
    if (!steps) {
        return nullptr;
    }
    // PyTuple_Pack takes references of its own, so the two PyRefs can drop theirs on return.
    return PyTuple_Pack(2, outcome.get(), steps.get());
}

PyObject* testingDecode(PyObject*, PyObject* args) {
    const char* typeText = nullptr;
    PyObject* object = nullptr;
    // The text points into the Python string and the object is borrowed; the argument tuple keeps
    // both alive for the length of the call. The "s" format refuses a string with an embedded NUL.
    if (!PyArg_ParseTuple(args, "sO", &typeText, &object)) {
        return nullptr;
    }
    return guardObject([&] { return P_Zorun::wrapValue(P_Zorun::checkValue(object, testingType(typeText))); });
}

// (value or error text, the path afterwards) of a decode under the path
// ["outer", "root"], by the typed decoder or, with deep set, the deep decoder.
PyObject* testingDecodeUnderPath(PyObject*, PyObject* args) {
    // The decode runs on a path that already has two steps, and the path is read back whatever the
    // outcome. A decoder that takes off each step it puts on leaves exactly ["outer", "root"];
    // anything more or less shows up in the second element of the result.
    const char* typeText = nullptr;
    PyObject* object = nullptr;
    int deep = 0;
    if (!PyArg_ParseTuple(args, "sOp", &typeText, &object, &deep)) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        P_ZorunDecoder::Path path{"outer", "root"};
        P_Zorun::PyRef outcome;
        try {
            // An unknown type text throws std::out_of_range, which neither handler below catches,
            // so a mistyped test fails as a call instead of returning an outcome.
            const TypePointer type = testingType(typeText);
            const std::shared_ptr<Zorun::Value> value =
                deep ? P_ZorunDeepDecoder::decode(path, object, type, testingTypes().definitions)
                     : P_ZorunDecoder::decode(path, object, type);
            outcome = P_Zorun::PyRef(P_Zorun::encodeString(value->representation()));
        } catch (const Zorun::Error& error) {
            outcome = P_Zorun::PyRef(P_Zorun::encodeString(error.message()));
        } catch (const P_Zorun::PythonErrorRaised&) {
            // The exception says that a Python error is already set. It has to be cleared before a
            // normal result is returned, since the interpreter raises SystemError for a result
            // with an error pending. The fixed text does not keep which error it was.
            PyErr_Clear();
            outcome = P_Zorun::PyRef(P_Zorun::encodeString("Python error"));
        }
        return testingOutcomeWithPath(outcome, path);
    });
}

PyObject* testingDeduce(PyObject*, PyObject* object) {
    return guardObject([&] {
        // No type text is involved here: the type is deduced from the object alone, starting from
        // an empty path.
        P_ZorunDecoder::Path path;
        return P_Zorun::wrapValue(P_Zorun::deduceValue(path, object));
    });
}

PyObject* testingDumps(PyObject*, PyObject* args, PyObject* kwargs) {
    // The array is parallel to the format below and must end with null. The parameter after "|" is
    // optional, so json keeps its initial 0 when it is left out.
    static const char* keywords[] = {"type", "object", "json", nullptr};
    const char* typeText = nullptr;
    PyObject* object = nullptr;
    int json = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "sO|p", const_cast<char**>(keywords), &typeText, &object,
                                     &json)) {
        return nullptr;
    }
    return guardObject([&] {
        return P_ZorunEncoderDeep::encode(P_Zorun::checkValue(object, testingType(typeText)), json != 0);
    });
}

PyObject* testingLoads(PyObject*, PyObject* args) {
    const char* typeText = nullptr;
    PyObject* object = nullptr;
    if (!PyArg_ParseTuple(args, "sO", &typeText, &object)) {
        return nullptr;
    }
    // The registry passed along is the one the table's user types were created in. With another
    // one, the concepts of keys would be looked up among definitions that don't match the
    // requested type.
    return guardObject([&] {
        P_ZorunDecoder::Path path;
        return P_Zorun::wrapValue(
            P_ZorunDeepDecoder::decode(path, object, testingType(typeText), testingTypes().definitions));
    });
}

// (the argument texts or the error's message, the path afterwards) of checkArguments
// under the root "call.f", for a prototype of the (name, type text) parameters.
PyObject* testingCheckArguments(PyObject*, PyObject* args) {
    PyObject* arguments = nullptr;
    Py_ssize_t start = 0;
    PyObject* parameterList = nullptr;
    if (!PyArg_ParseTuple(args, "OnO!", &arguments, &start, &PyList_Type, &parameterList)) {
        return nullptr;
    }
    // The return type is spelled out because the body returns both nullptr and a PyObject*, from
    // which a lambda can't deduce one type.
    return guardObject([&]() -> PyObject* {
        Zorun::FunctionPrototype::Parameters parameters;
        for (Py_ssize_t index = 0; index < PyList_GET_SIZE(parameterList); ++index) {
            const char* name = nullptr;
            const char* typeText = nullptr;
            // Each entry must be a tuple of two strings. On failure the Python error is already
            // set, so returning null is enough.
            if (!PyArg_ParseTuple(PyList_GET_ITEM(parameterList, index), "ss", &name, &typeText)) {
                return nullptr;
            }
            parameters.emplace_back(name, testingType(typeText));
        }
        const auto prototype = Zorun::FunctionPrototype::make("f", std::move(parameters), Zorun::TypeVoid::instance());
        // The root is one step whose text contains a dot, not the two steps "call" and "f".
        P_ZorunDecoder::Path path{"call.f"};
        P_Zorun::PyRef outcome;
        try {
            std::vector<std::string> texts;
            // The start index is signed when parsed and unsigned here, so callers must pass 0 or
            // more: -1 would become the largest size_t.
            for (const auto& value : P_Zorun::checkArguments(path, arguments, static_cast<std::size_t>(start), prototype)) {
                texts.push_back(value->representation());
            }
            outcome = P_Zorun::PyRef(P_Zorun::encodeStrings(texts));
        } catch (const Zorun::Error& error) {
            outcome = P_Zorun::PyRef(P_Zorun::encodeString(error.message()));
        } catch (const P_Zorun::PythonErrorRaised&) {
            // Unlike decode_under_path, which gives a fixed text, this outcome is the pending
            // exception itself, so a test can look at its type and message.
            outcome = P_Zorun::PyRef(takePendingException());
        }
        return testingOutcomeWithPath(outcome, path);
    });
}

// check(kind, object): the native result of the scalar helper of the kind.
PyObject* testingCheck(PyObject*, PyObject* args) {
    const char* kindText = nullptr;
    PyObject* object = nullptr;
    if (!PyArg_ParseTuple(args, "sO", &kindText, &object)) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        // Copied into a std::string so that the comparisons below look at the characters and not
        // at the pointers.
        const std::string kind = kindText;
        // Each branch takes the object through the native C++ result of its helper and back
        // through the encoder of the same kind, with no Zorun value object in between. The kind
        // must match exactly, so "Int8" reaches the throw at the end.
        if (kind == "bool") return P_Zorun::encodeBool(P_Zorun::checkBool(object));
        if (kind == "uint8") return P_Zorun::encodeUInt8(P_Zorun::checkUInt8(object));
        if (kind == "uint16") return P_Zorun::encodeUInt16(P_Zorun::checkUInt16(object));
        if (kind == "uint32") return P_Zorun::encodeUInt32(P_Zorun::checkUInt32(object));
        if (kind == "uint64") return P_Zorun::encodeUInt64(P_Zorun::checkUInt64(object));
        if (kind == "int8") return P_Zorun::encodeInt8(P_Zorun::checkInt8(object));
        if (kind == "int16") return P_Zorun::encodeInt16(P_Zorun::checkInt16(object));
        if (kind == "int32") return P_Zorun::encodeInt32(P_Zorun::checkInt32(object));
        if (kind == "int64") return P_Zorun::encodeInt64(P_Zorun::checkInt64(object));
        if (kind == "float") return P_Zorun::encodeFloat(P_Zorun::checkFloat(object));
        if (kind == "double") return P_Zorun::encodeDouble(P_Zorun::checkDouble(object));
        if (kind == "string") return P_Zorun::encodeString(P_Zorun::checkString(object));
        // This kind is returned as text, so it compares equal to a string and not to an id object.
        if (kind == "uuid") return P_Zorun::encodeString(P_Zorun::checkUUId(object).toString());
        throw std::out_of_range("no scalar helper " + kind);
    });
}

// check_kind(type, object): the kind helper of the type's kind, its result wrapped.
PyObject* testingCheckKind(PyObject*, PyObject* args) {
    const char* typeText = nullptr;
    PyObject* object = nullptr;
    if (!PyArg_ParseTuple(args, "sO", &typeText, &object)) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        using Zorun::TypeCode;
        const TypePointer type = testingType(typeText);
        // The type code picks the helper, and each cast is made only under the matching case, so
        // it narrows the pointer to the type it already has.
        switch (type->typeCode()) {
            case TypeCode::Vec:
                return P_Zorun::wrapValue(P_Zorun::checkValueVec(object, Zorun::TypeVec::cast(type)));
            case TypeCode::Mat:
                return P_Zorun::wrapValue(P_Zorun::checkValueMat(object, Zorun::TypeMat::cast(type)));
            case TypeCode::Tuple:
                return P_Zorun::wrapValue(P_Zorun::checkValueTuple(object, Zorun::TypeTuple::cast(type)));
            case TypeCode::Optional:
                return P_Zorun::wrapValue(P_Zorun::checkValueOptional(object, Zorun::TypeOptional::cast(type)));
            case TypeCode::Vector:
                return P_Zorun::wrapValue(P_Zorun::checkValueVector(object, Zorun::TypeVector::cast(type)));
            case TypeCode::Set:
                return P_Zorun::wrapValue(P_Zorun::checkValueSet(object, Zorun::TypeSet::cast(type)));
            case TypeCode::Map:
                return P_Zorun::wrapValue(P_Zorun::checkValueMap(object, Zorun::TypeMap::cast(type)));
            case TypeCode::Variant:
                return P_Zorun::wrapValue(P_Zorun::checkValueVariant(object, Zorun::TypeVariant::cast(type)));
            case TypeCode::XArray:
                return P_Zorun::wrapValue(P_Zorun::checkValueXArray(object, Zorun::TypeXArray::cast(type)));
            case TypeCode::Enumeration:
                return P_Zorun::wrapValue(
                    P_Zorun::checkValueEnumeration(object, Zorun::TypeEnumeration::cast(type)));
            case TypeCode::Structure:
                return P_Zorun::wrapValue(P_Zorun::checkValueStructure(object, Zorun::TypeStructure::cast(type)));
            case TypeCode::Any:
                // This helper takes no type, since "any" has no parameters to check the object
                // against.
                return P_Zorun::wrapValue(P_Zorun::checkValueAny(object));
            default:
                // Reached by the types without a helper of their own here, such as the scalars,
                // keys and concepts: "int8" gives "no kind helper for int8".
                throw std::out_of_range(std::string("no kind helper for ") + typeText);
        }
    });
}

// The ids of check_blob_id_set / check_commit_id_set as texts, in their order.
template <typename Ids>
PyObject* testingIdTexts(const Ids& ids) {
    std::vector<std::string> texts;
    for (const auto& id : ids) {
        texts.push_back(id.representation());
    }
    return P_Zorun::encodeStrings(texts);
}

PyObject* testingCheckBlobIdSet(PyObject*, PyObject* object) {
    return guardObject([&] { return testingIdTexts(P_Zorun::checkBlobIdSet(object)); });
}

PyObject* testingCheckCommitIdSet(PyObject*, PyObject* object) {
    return guardObject([&] { return testingIdTexts(P_Zorun::checkCommitIdSet(object)); });
}

PyObject* testingEncodeOrWrap(PyObject*, PyObject* args) {
    const char* typeText = nullptr;
    PyObject* object = nullptr;
    int encoded = 1;
    // The flag after "|" is optional and keeps its initial 1 when left out, so by default the
    // value is encoded where wrapOrEncodeValue does so.
    if (!PyArg_ParseTuple(args, "sO|p", &typeText, &object, &encoded)) {
        return nullptr;
    }
    return guardObject([&] {
        return P_Zorun::wrapOrEncodeValue(P_Zorun::checkValue(object, testingType(typeText)), encoded != 0);
    });
}

PyObject* testingEncodeTupleMatColumn(PyObject*, PyObject* args) {
    const char* typeText = nullptr;
    PyObject* object = nullptr;
    unsigned long long column = 0;
    // The "K" format does no overflow check, so a column of -1 arrives as 18446744073709551615.
    // The column is passed on without a range check of its own, and the type text has to name a
    // matrix.
    if (!PyArg_ParseTuple(args, "sOK", &typeText, &object, &column)) {
        return nullptr;
    }
    return guardObject([&] {
        const auto mat = P_Zorun::checkValueMat(object, Zorun::TypeMat::cast(testingType(typeText)));
        return P_Zorun::encodeTupleMatColumn(*mat, column);
    });
}

// (tp_hash form, hash() form) of a 64-bit hash.
PyObject* testingEncodeHash(PyObject*, PyObject* args) {
    unsigned long long hash = 0;
    if (!PyArg_ParseTuple(args, "K", &hash)) {
        return nullptr;
    }
    const P_Zorun::PyRef asInt(P_Zorun::encodeHashInt(hash));
    if (!asInt) {
        return nullptr;
    }
    // Arguments of a variadic call are not converted to what the format expects, so the cast is
    // needed to match "n". The "O" adds a reference of its own, and asInt then drops the first
    // one.
    return Py_BuildValue("(nO)", static_cast<Py_ssize_t>(P_Zorun::encodeHash(hash)), asInt.get());
}

PyObject* testingEncodeTypeCode(PyObject*, PyObject* args) {
    unsigned char code = 0;
    // The "b" format accepts 0 to 255 and raises OverflowError outside that range. Within it
    // nothing is compared with the enumerators, so a test can pass a number that names no type
    // code.
    if (!PyArg_ParseTuple(args, "b", &code)) {
        return nullptr;
    }
    return P_Zorun::encodeTypeCode(static_cast<Zorun::TypeCode>(code));
}

PyObject* testingBufferFormat(PyObject*, PyObject* args) {
    unsigned char dataType = 0;
    if (!PyArg_ParseTuple(args, "b", &dataType)) {
        return nullptr;
    }
    // The format is read up to its terminating NUL.
    return PyUnicode_FromString(P_Zorun::bufferFormat(dataType));
}

// encode_string(bytes): encodeString of the bytes, NUL and all.
PyObject* testingEncodeString(PyObject*, PyObject* args) {
    const char* bytes = nullptr;
    Py_ssize_t size = 0;
    // The size comes with the pointer, so b"a\0b" arrives as three bytes and does not end at the
    // NUL. The "#" form fills a Py_ssize_t when PY_SSIZE_T_CLEAN is defined ahead of Python.h.
    if (!PyArg_ParseTuple(args, "y#", &bytes, &size)) {
        return nullptr;
    }
    return P_Zorun::encodeStringView(bytes, static_cast<std::size_t>(size));
}

// The fixed results of the number, optional and collection encoders.
PyObject* testingEncodeSamples(PyObject*, PyObject*) {
    return guardObject([]() -> PyObject* {
        // The first two are the ends of their ranges, 2^64 - 1 and -2^7. The 0.1f is the float
        // nearest to 0.1, about 0.10000000149, so the result differs from Python's 0.1. The two
        // optionals keep an absent number apart from a present 0.
        const P_Zorun::PyRef samples[] = {
            P_Zorun::PyRef(P_Zorun::encodeUInt64(18446744073709551615ULL)),
            P_Zorun::PyRef(P_Zorun::encodeInt8(-128)),
            P_Zorun::PyRef(P_Zorun::encodeFloat(0.1f)),
            P_Zorun::PyRef(P_Zorun::encodeOptionalUInt64(std::nullopt)),
            P_Zorun::PyRef(P_Zorun::encodeOptionalUInt64(0)),
            P_Zorun::PyRef(P_Zorun::encodeStrings({})),
            P_Zorun::PyRef(P_Zorun::encodeStringSet({})),
            P_Zorun::PyRef(P_Zorun::encodeStrings({"a", "b"})),
            P_Zorun::PyRef(P_Zorun::encodeStringSet({"b", "a"})),
            P_Zorun::PyRef(P_Zorun::encodeUUIds({})),
        };
        // All the samples are checked before the tuple is made, and if one is missing the array's
        // PyRefs release the others on return.
        for (const P_Zorun::PyRef& sample : samples) {
            if (!sample) {
                return nullptr;
            }
        }
        // The count must equal the number of pointers that follow, as a variadic call can't check
        // it. A new sample needs a change in the array, in the count and in the argument list.
        return PyTuple_Pack(10, samples[0].get(), samples[1].get(), samples[2].get(), samples[3].get(),
                            samples[4].get(), samples[5].get(), samples[6].get(), samples[7].get(),
                            samples[8].get(), samples[9].get());
    });
}

// encode_ids(kind, texts): the id list or set encoder of the kind ("uuids",
// "uuid_set", "commit_ids", "blob_id_set", "commit_id_set") over the parsed texts.
PyObject* testingEncodeIds(PyObject*, PyObject* args) {
    const char* kindText = nullptr;
    PyObject* texts = nullptr;
    if (!PyArg_ParseTuple(args, "sO!", &kindText, &PyList_Type, &texts)) {
        return nullptr;
    }
    return guardObject([&]() -> PyObject* {
        // The texts are all converted first, so a list item that is not a string is refused before
        // the kind is looked at.
        std::vector<std::string> items;
        for (Py_ssize_t index = 0; index < PyList_GET_SIZE(texts); ++index) {
            items.push_back(P_Zorun::checkString(PyList_GET_ITEM(texts, index)));
        }
        const std::string kind = kindText;
        if (kind == "uuids" || kind == "uuid_set") {
            std::vector<Zorun::UUId> ids;
            for (const std::string& item : items) ids.emplace_back(item);
            // The list form keeps order and repetitions, while building the std::set sorts the ids
            // and merges equal ones: three texts of which two are equal give a list of three and a
            // set of two.
            return kind == "uuids" ? P_Zorun::encodeUUIds(ids)
                                   : P_Zorun::encodeUUIdSet(std::set<Zorun::UUId>(ids.begin(), ids.end()));
        }
        if (kind == "blob_id_set") {
            std::set<Zorun::BlobId> ids;
            for (const std::string& item : items) ids.insert(Zorun::BlobId::parse(item));
            return P_Zorun::encodeBlobIdSet(ids);
        }
        // Every kind not handled above gets here, an unknown one included, so the texts are parsed
        // as commit ids before an unknown kind is refused.
        std::vector<Zorun::CommitId> ids;
        for (const std::string& item : items) ids.push_back(Zorun::CommitId::parse(item));
        if (kind == "commit_ids") return P_Zorun::encodeCommitIds(ids);
        if (kind == "commit_id_set") return P_Zorun::encodeCommitIdSet(std::set<Zorun::CommitId>(ids.begin(), ids.end()));
        throw std::out_of_range("no id encoder " + kind);
    });
}

// (castType gave nothing, an error is pending) for the object.
PyObject* testingCastType(PyObject*, PyObject* object) {
    return guardObject([&] {
        // The cast is finished in its own statement before PyErr_Occurred is asked, because the
        // order in which the arguments of one call are evaluated is not fixed. The pair tells a
        // quiet "not a type" from one that leaves an error behind.
        const bool empty = !P_Zorun::castType(object);
        return Py_BuildValue("(OO)", empty ? Py_True : Py_False, PyErr_Occurred() ? Py_True : Py_False);
    });
}

// The representation of the value castValue finds, or None.
PyObject* testingCastValue(PyObject*, PyObject* object) {
    return guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::Value> value = P_Zorun::castValue(object);
        // Finding no value is a normal answer here, reported as None, whereas unwrap_value below
        // treats it as a failure.
        if (!value) {
            Py_RETURN_NONE;
        }
        return P_Zorun::encodeString(value->representation());
    });
}

PyObject* testingUnwrapType(PyObject*, PyObject* object) {
    return guardObject([&]() -> PyObject* {
        const TypePointer type = P_Zorun::unwrapType(object);
        // Null is returned without setting an error here, so this relies on unwrapType having set
        // one; a null result with no error pending makes the interpreter raise SystemError.
        if (!type) {
            return nullptr;
        }
        return P_Zorun::encodeString(type->representation());
    });
}

PyObject* testingUnwrapValue(PyObject*, PyObject* object) {
    return guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::Value> value = P_Zorun::unwrapValue(object);
        if (!value) {
            return nullptr;
        }
        return P_Zorun::encodeString(value->representation());
    });
}

PyObject* testingWrapType(PyObject*, PyObject* args) {
    const char* typeText = nullptr;
    if (!PyArg_ParseTuple(args, "s", &typeText)) {
        return nullptr;
    }
    return guardObject([&] { return P_Zorun::wrapType(testingType(typeText)); });
}

PyObject* testingWrapTypes(PyObject*, PyObject* args) {
    PyObject* texts = nullptr;
    if (!PyArg_ParseTuple(args, "O!", &PyList_Type, &texts)) {
        return nullptr;
    }
    return guardObject([&] {
        std::vector<TypePointer> types;
        for (Py_ssize_t index = 0; index < PyList_GET_SIZE(texts); ++index) {
            // If checkString returns a temporary string, it lives until the end of the full
            // expression, so the pointer from c_str() is valid during the lookup.
            types.push_back(testingType(P_Zorun::checkString(PyList_GET_ITEM(texts, index)).c_str()));
        }
        return P_Zorun::wrapTypes(types);
    });
}

// A function of either kind with a body that is never run.
template <typename Base, typename Interface>
class TestingAttachmentFunction final : public Base {
public:
    // Both kinds get the same prototype: the name "f", no parameters, a void result and an empty
    // description.
    TestingAttachmentFunction()
        : Base(Zorun::FunctionPrototype::make("f", {}, Zorun::TypeVoid::instance()), "") {}

    // Base and Interface have to be given as a matching pair: with the wrong interface this
    // signature overrides nothing, and the override keyword makes that a compile error.
    std::shared_ptr<Zorun::Value> implementation(const std::shared_ptr<Interface>&,
                                                 const std::vector<std::shared_ptr<Zorun::Value>>&) override {
        return Zorun::ValueVoid::make();
    }
};

// wrap_attachment_function(kind): wrapAttachmentFunction of an empty pointer ("none"),
// or of a getting or mutating function.
PyObject* testingWrapAttachmentFunction(PyObject*, PyObject* args) {
    const char* kindText = nullptr;
    if (!PyArg_ParseTuple(args, "s", &kindText)) {
        return nullptr;
    }
    return guardObject([&] {
        const std::string kind = kindText;
        // Stays empty for "none", which is tested last so that it alone passes through all the
        // branches without either creating a function or throwing.
        std::shared_ptr<Zorun::AttachmentFunction> function;
        if (kind == "getting") {
            function = std::make_shared<TestingAttachmentFunction<Zorun::AttachmentGettingFunction, Zorun::AttachmentGetting>>();
        } else if (kind == "mutating") {
            function =
                std::make_shared<TestingAttachmentFunction<Zorun::AttachmentMutatingFunction, Zorun::AttachmentMutating>>();
        } else if (kind != "none") {
            throw std::out_of_range("no attachment function " + kind);
        }
        return P_Zorun::wrapAttachmentFunction(function);
    });
}

// encode_attachments(count): encodeAttachments of that many attachments of Test::Item.
PyObject* testingEncodeAttachments(PyObject*, PyObject* args) {
    unsigned int count = 0;
    if (!PyArg_ParseTuple(args, "I", &count)) {
        return nullptr;
    }
    return guardObject([&] {
        std::vector<std::shared_ptr<Zorun::Attachment>> attachments;
        for (unsigned int index = 0; index < count; ++index) {
            // These are made directly and not through the definitions, so they do not join the
            // registry's own attachment. They share one name and differ by their newly created
            // ids. A count of 0 gives an empty list.
            attachments.push_back(Zorun::Attachment::make(Zorun::TypeName(testingNameSpace(), "Notes"),
                                                          testingType("Test::Item"), Zorun::TypeString::instance(),
                                                          Zorun::UUId::create(), ""));
        }
        return P_Zorun::encodeAttachments(attachments);
    });
}

PyObject* testingConceptRuntimeId(PyObject*, PyObject* args) {
    const char* typeText = nullptr;
    if (!PyArg_ParseTuple(args, "s", &typeText)) {
        return nullptr;
    }
    // The lookup is the general one, so the text of any type in the table is accepted, not only
    // that of a concept.
    return guardObject([&] { return P_Zorun::encodeString(testingType(typeText)->runtimeId().toString()); });
}

// create_membership(club, concept): adds the concept to the club in the test registry.
PyObject* testingCreateMembership(PyObject*, PyObject* args) {
    const char* clubText = nullptr;
    const char* conceptText = nullptr;
    if (!PyArg_ParseTuple(args, "ss", &clubText, &conceptText)) {
        return nullptr;
    }
    return guardObject([&] {
        // This changes the registry shared by all the hooks, and nothing here takes the membership
        // out again, so tests that run later in the same process see it too. A test that needs a
        // club without members must not share it with one that calls this.
        testingTypes().definitions->createMembership(Zorun::TypeClub::cast(testingType(clubText)),
                                                     Zorun::TypeConcept::cast(testingType(conceptText)));
        Py_RETURN_NONE;
    });
}

PyObject* testingTypeTexts(PyObject*, PyObject*) {
    return guardObject([] {
        std::vector<std::string> texts;
        // The map is ordered by its keys, so the texts come out sorted and without repetitions,
        // not in the order in which the types were added.
        for (const auto& entry : testingTypes().byText) {
            texts.push_back(entry.first);
        }
        return P_Zorun::encodeStrings(texts);
    });
}

// The flag decides what the interpreter passes: the object itself for METH_O, a tuple for
// METH_VARARGS, and a keyword dictionary as well with METH_KEYWORDS. It must agree with how the
// function reads its arguments. The one function with three parameters goes through withKeywords
// to fit the table's function type. The table must outlive the functions made from it.
PyMethodDef conversionMethods[] = {
    {"decode", testingDecode, METH_VARARGS, "decode(type, object): checkValue, wrapped."},
    {"decode_under_path", testingDecodeUnderPath, METH_VARARGS,
     "decode_under_path(type, object, deep): (outcome, path afterwards) under the path outer.root."},
    {"deduce", testingDeduce, METH_O, "deduce(object): deduceValue, wrapped."},
    {"dumps", P_Zorun::withKeywords(testingDumps), METH_VARARGS | METH_KEYWORDS,
     "dumps(type, object, json=False): the plain form of the decoded value."},
    {"loads", testingLoads, METH_VARARGS, "loads(type, object): the deep decoder's value, wrapped."},
    {"check", testingCheck, METH_VARARGS, "check(kind, object): the scalar helper's native result."},
    {"check_kind", testingCheckKind, METH_VARARGS, "check_kind(type, object): the kind helper's value, wrapped."},
    {"check_arguments", testingCheckArguments, METH_VARARGS,
     "check_arguments(arguments, start, [(name, type), ...]): (outcome, path afterwards) under call.f."},
    {"check_blob_id_set", testingCheckBlobIdSet, METH_O, "check_blob_id_set(object): the id texts in order."},
    {"check_commit_id_set", testingCheckCommitIdSet, METH_O, "check_commit_id_set(object): the id texts."},
    {"encode_or_wrap", testingEncodeOrWrap, METH_VARARGS, "encode_or_wrap(type, object, encoded=True)."},
    {"encode_tuple_mat_column", testingEncodeTupleMatColumn, METH_VARARGS,
     "encode_tuple_mat_column(type, object, column)."},
    {"encode_hash", testingEncodeHash, METH_VARARGS, "encode_hash(n): (tp_hash form, hash() form)."},
    {"encode_type_code", testingEncodeTypeCode, METH_VARARGS, "encode_type_code(code)."},
    {"buffer_format", testingBufferFormat, METH_VARARGS, "buffer_format(data_type)."},
    {"encode_string", testingEncodeString, METH_VARARGS, "encode_string(bytes)."},
    {"encode_samples", testingEncodeSamples, METH_NOARGS, "encode_samples(): fixed encoder results."},
    {"encode_ids", testingEncodeIds, METH_VARARGS, "encode_ids(kind, texts)."},
    {"cast_type", testingCastType, METH_O, "cast_type(object): (empty, error pending)."},
    {"cast_value", testingCastValue, METH_O, "cast_value(object): the held value's text or None."},
    {"unwrap_type", testingUnwrapType, METH_O, "unwrap_type(object)."},
    {"unwrap_value", testingUnwrapValue, METH_O, "unwrap_value(object)."},
    {"wrap_type", testingWrapType, METH_VARARGS, "wrap_type(type)."},
    {"wrap_types", testingWrapTypes, METH_VARARGS, "wrap_types(types)."},
    {"wrap_attachment_function", testingWrapAttachmentFunction, METH_VARARGS,
     "wrap_attachment_function(kind): of 'none', 'getting' or 'mutating'."},
    {"encode_attachments", testingEncodeAttachments, METH_VARARGS, "encode_attachments(count)."},
    {"concept_runtime_id", testingConceptRuntimeId, METH_VARARGS, "concept_runtime_id(type): its runtime id text."},
    {"type_texts", testingTypeTexts, METH_NOARGS, "type_texts(): the texts of the test types."},
    {"create_membership", testingCreateMembership, METH_VARARGS,
     "create_membership(club, concept): add the concept to the club of the test registry."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

// Hands out the same registry and not a copy, so the caller can't change it through this pointer
// but does see memberships added later.
std::shared_ptr<const Zorun::Definitions> testingDefinitions() { return testingTypes().definitions; }

// PyModule_AddFunctions returns 0 on success and -1 with an error set, so the comparison gives 1
// for success and 0 for failure.
int addTestingConversionFunctions(PyObject* module) { return PyModule_AddFunctions(module, conversionMethods) == 0; }
