// The eleven classes of the type expressions of the definition language,
// zlzorun.ZLMTypeKey ... zlzorun.ZLMTypeXArray and zlzorun.ZLMTypeReference: read-only
// views of the core expressions, whose nested expressions come back through
// wrapZLMType.
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/zlm/P_Zorun_ZLMClasses.h"

#include "core/foundation/Zorun_Formatting.h"

namespace {

// What the methods read of the core expressions.
constexpr auto zlmElementTypeOf = [](const auto& core) { return P_Zorun::wrapZLMType(core.element_type); };
// Only the map has a key type among the classes below; it is an expression of its own and is
// wrapped in the same way as the element type.
constexpr auto zlmKeyTypeOf = [](const auto& core) { return P_Zorun::wrapZLMType(core.key_type); };
// Hands over the whole list at once, because the members of a tuple or variant may each be a
// different kind of expression.
constexpr auto zlmTypesOf = [](const auto& core) { return P_Zorun::wrapZLMTypes(core.types); };
// Columns, rows and size are numbers of the expression itself, so they are encoded directly and
// end the descent that the type readers continue.
constexpr auto zlmColumnsOf = [](const auto& core) { return P_Zorun::encodeUInt64(core.columns); };
constexpr auto zlmRowsOf = [](const auto& core) { return P_Zorun::encodeUInt64(core.rows); };
constexpr auto zlmSizeOf = [](const auto& core) { return P_Zorun::encodeUInt64(core.size); };
constexpr auto zlmTypeNameOf = [](const auto& core) { return P_Zorun::encodeTypeName(core.type_name); };
// Turns the enumerator into its name, so that Python code compares text and not the numeric value
// of a core enumerator.
constexpr auto zlmDomainOf = [](const auto& core) {
    return P_Zorun::encodeString(Zorun::typeReferenceDomainName(core.domain));
};

// The null name marks the end of a method table for CPython; each table below that lacks it would
// be read past its end.
constexpr PyMethodDef zlmMethodsEnd = {nullptr, nullptr, 0, nullptr};

// A class whose one method element_type() has the doc Self::elementTypeDoc.
template <typename Core, typename Self>
struct ZLMTypeOfElementTraits : P_Zorun::ZLMModelTraits<Core, Self> {
    // The base depends on the template parameters, so reader has to be qualified and marked with
    // "template"; the non-template structs below can write plain reader. Self is still incomplete
    // when this base is instantiated. That works because the initializer of a static member of a
    // template is instantiated only when the member is used, and by then Self::elementTypeDoc
    // exists.
    static inline PyMethodDef methods[] = {
        {"element_type", P_Zorun::ZLMModelTraits<Core, Self>::template reader<zlmElementTypeOf>, METH_NOARGS,
         Self::elementTypeDoc},
        zlmMethodsEnd};
};

// A class whose one method types() lists its members.
template <typename Core, typename Self>
struct ZLMTypeOfTypesTraits : P_Zorun::ZLMModelTraits<Core, Self> {
    // Each instantiation has a table of its own, with reader bound to its own core type, so tuple
    // and variant share this text but not the functions behind it.
    static inline PyMethodDef methods[] = {
        {"types", P_Zorun::ZLMModelTraits<Core, Self>::template reader<zlmTypesOf>, METH_NOARGS,
         "types($self)\n--\n\nReturn the list of types."},
        zlmMethodsEnd};
};

// The four wordings of the docs of element_type().
constexpr const char* ZLMElementTypeDocTypeThe = "element_type($self)\n--\n\nReturn type the element.";
// All the wordings begin with the same signature line, which CPython strips into
// __text_signature__. Only the sentence after it differs, and that is what help() shows.
constexpr const char* ZLMElementTypeDocTheTypeOfThe = "element_type($self)\n--\n\nReturn the type of the element.";
constexpr const char* ZLMElementTypeDocTheTypeOf = "element_type($self)\n--\n\nReturn the type of element.";
constexpr const char* ZLMElementTypeDocTypeOf = "element_type($self)\n--\n\nReturn type of element.";

// The derived struct gives only texts; the table comes from the base. Here it resolves to one
// entry, element_type, with the wording picked by elementTypeDoc. Leaving that constant out would
// break the build once the table is used.
struct ZLMTypeKeyTraits : ZLMTypeOfElementTraits<Zorun::ZLMTypeKey, ZLMTypeKeyTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeKey";
    static constexpr const char* doc =
        "A class used to represent the type key<element_type>.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* elementTypeDoc = ZLMElementTypeDocTypeThe;
};

// The element type may itself be nested. For optional<vector<string>>, element_type() gives a
// ZLMTypeVector, whose element_type() in turn gives the reference to string.
struct ZLMTypeOptionalTraits : ZLMTypeOfElementTraits<Zorun::ZLMTypeOptional, ZLMTypeOptionalTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeOptional";
    static constexpr const char* doc =
        "A class used to represent the type optional<element_type>.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* elementTypeDoc = ZLMElementTypeDocTheTypeOfThe;
};

struct ZLMTypeSetTraits : ZLMTypeOfElementTraits<Zorun::ZLMTypeSet, ZLMTypeSetTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeSet";
    static constexpr const char* doc =
        "A class used to represent the type set<element_type>.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* elementTypeDoc = ZLMElementTypeDocTheTypeOf;
};

// A vector states no length, in contrast to ZLMTypeVec below, whose size is part of the type.
struct ZLMTypeVectorTraits : ZLMTypeOfElementTraits<Zorun::ZLMTypeVector, ZLMTypeVectorTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeVector";
    static constexpr const char* doc =
        "A class used to represent the type vector<element_type>.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* elementTypeDoc = ZLMElementTypeDocTypeOf;
};

struct ZLMTypeXArrayTraits : ZLMTypeOfElementTraits<Zorun::ZLMTypeXArray, ZLMTypeXArrayTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeXArray";
    static constexpr const char* doc =
        "A class used to represent the type xarray<element_type>.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* elementTypeDoc = ZLMElementTypeDocTypeOf;
};

// For tuple<string, uint8> types() lists two views; the position in the list is the position in
// the tuple, so the order matters to callers.
struct ZLMTypeTupleTraits : ZLMTypeOfTypesTraits<Zorun::ZLMTypeTuple, ZLMTypeTupleTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeTuple";
    static constexpr const char* doc =
        "A class used to represent the type tuple<T0, ...>.\n\nNote: Not directly instantiable.\n";
};

// Has the same shape as the tuple, so the Python class is what tells a script whether the types
// stand side by side or are alternatives.
struct ZLMTypeVariantTraits : ZLMTypeOfTypesTraits<Zorun::ZLMTypeVariant, ZLMTypeVariantTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeVariant";
    static constexpr const char* doc =
        "A class used to represent the type variant<T0, ...>.\n\nNote: Not directly instantiable.\n";
};

// Derives from ZLMModelTraits directly, since the one-method base has no room for the key type,
// and so it writes out its own table.
struct ZLMTypeMapTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMTypeMap, ZLMTypeMapTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeMap";
    static constexpr const char* doc =
        "A class used to represent the type map<key_type, element_type>.\n\nNote: Not directly instantiable.\n";
    static inline PyMethodDef methods[] = {
        {"key_type", reader<zlmKeyTypeOf>, METH_NOARGS, "key_type($self)\n--\n\nReturn the type of the key."},
        {"element_type", reader<zlmElementTypeOf>, METH_NOARGS, ZLMElementTypeDocTheTypeOfThe},
        zlmMethodsEnd};
};

// Columns come before rows, as in the notation: mat<float, 4, 3> has columns() 4 and rows() 3.
// Swapping the two readers would go unnoticed for square matrices.
struct ZLMTypeMatTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMTypeMat, ZLMTypeMatTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeMat";
    static constexpr const char* doc =
        "A class used to represent the type mat<element_type, columns, rows>.\n\nNote: Not directly instantiable.\n";
    static inline PyMethodDef methods[] = {
        {"element_type", reader<zlmElementTypeOf>, METH_NOARGS, ZLMElementTypeDocTheTypeOf},
        {"columns", reader<zlmColumnsOf>, METH_NOARGS, "columns($self)\n--\n\nReturn the number of columns."},
        {"rows", reader<zlmRowsOf>, METH_NOARGS, "rows($self)\n--\n\nReturn the number of rows."},
        zlmMethodsEnd};
};

// For vec<float, 3> the size is 3 and the element type is the view of float; both are part of the
// type and not of a value.
struct ZLMTypeVecTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMTypeVec, ZLMTypeVecTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeVec";
    static constexpr const char* doc =
        "A class used to represent the type vec<element_type, size>.\n\nNote: Not directly instantiable.\n";
    static inline PyMethodDef methods[] = {
        {"element_type", reader<zlmElementTypeOf>, METH_NOARGS, ZLMElementTypeDocTheTypeOf},
        {"size", reader<zlmSizeOf>, METH_NOARGS, "size($self)\n--\n\nReturn the size."},
        zlmMethodsEnd};
};

// This is the leaf of the expressions: it has no nested type, only a name and a domain, so a
// script that walks an expression stops here.
struct ZLMTypeReferenceTraits : P_Zorun::ZLMModelTraits<Zorun::ZLMTypeReference, ZLMTypeReferenceTraits> {
    static constexpr const char* name = "zlzorun.ZLMTypeReference";
    static constexpr const char* doc =
        "A class used to represent a reference to a type.\n\nNote: Not directly instantiable.\n";
    static inline PyMethodDef methods[] = {
        {"type_name", reader<zlmTypeNameOf>, METH_NOARGS, "type_name($self)\n--\n\nReturn a TypeName."},
        {"domain", reader<zlmDomainOf>, METH_NOARGS, "domain($self)\n--\n\nReturn the domain."},
        zlmMethodsEnd};
};

}  // namespace

// Applied outside the unnamed namespace so that the functions it defines can have external
// linkage. The traits are found by class name, so the name of a struct above must stay the class
// name followed by Traits.
P_ZORUN_ZLM_TYPE_CLASSES(P_ZORUN_ZLM_CLASS_FUNCTIONS)
