// zlzorun.DocumentNode: one node of the tree view of the documents stored for a key,
// with its key, attachment, document, path, value, display texts, flags, parent and
// children, so that a tree display can be driven from Python.
#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/html/P_Zorun_DocumentNodeClass.h"
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/runtime/P_Zorun_CheckedArgument.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/runtime/P_Zorun_ZLMModelClass.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/html/Zorun_DocumentBuilder.h"
#include "core/paths/Zorun_Path.h"

namespace {

using Node = Zorun::DocumentNode;
using P_Zorun::encodeBool;
using P_Zorun::encodeString;

// Declared ahead because the method table in the traits refers to it, while its body comes after
// the class.
PyObject* documentNodeCreateDocuments(PyObject*, PyObject* args, PyObject* kwargs);

// The accessors and predicates in the class's order: name, doc and the result built
// from `node`.
#define P_ZORUN_DOCUMENT_NODE_METHODS(X)                                                                         \
    X(type, "Return the type of node.", encodeString(Zorun::documentNodeTypeName(node.type)))                    \
    X(key, "Return the key.", P_Zorun_ValueKey_new(std::shared_ptr<Zorun::ValueKey>(node.key)))                 \
    X(attachment, "Return the attachment.", P_Zorun_Attachment_new(std::shared_ptr<Zorun::Attachment>(node.attachment))) \
    X(document, "Return the document.", P_Zorun::wrapValue(node.document))                                      \
    X(path, "Return the path.", P_Zorun_PathConst_new(std::shared_ptr<Zorun::Path>(node.path)))                 \
    X(value, "Return the value.", P_Zorun::wrapValue(node.value))                                               \
    X(uuid, "Return the uuid.", P_Zorun::encodeUUId(node.uuid))                                                 \
    X(string_component, "Return the string component.", encodeString(node.stringComponent))                    \
    X(string_component_tooltip, "Return the string component tooltip.", encodeString(node.stringComponentTooltip)) \
    X(string_value, "Return the string_value.", encodeString(node.stringValue))                                \
    X(string_value_tooltip, "Return the string value tooltip.", encodeString(node.stringValueTooltip))         \
    X(string_path, "Return the string path.", encodeString(node.stringPath))                                   \
    X(string_type, "Return the string type.", encodeString(node.stringType))                                   \
    X(is_container, "Return True it's a container.", encodeBool(node.isContainer))                             \
    X(is_readonly, "Return True if it's readonly.", encodeBool(node.isReadonly))                               \
    X(is_editable, "Return True if it's editable.", encodeBool(node.isEditable()))                             \
    X(is_expandable, "Return True the node is expandable.", encodeBool(node.isExpandable()))                   \
    X(is_primitive, "Return True the node is a primitive.", encodeBool(node.isPrimitive()))                    \
    X(is_boolean, "Return True the node is a boolean.", encodeBool(node.isBoolean()))                          \
    X(is_numeric, "Return True the node is a number.", encodeBool(node.isNumeric()))                           \
    X(is_integer, "Return True the node is an integer.", encodeBool(node.isInteger()))                         \
    X(is_uint8, "Return True the node is an uint8.", encodeBool(node.isUInt8()))                               \
    X(is_uint16, "Return True the node is an uint16.", encodeBool(node.isUInt16()))                            \
    X(is_uint32, "Return True the node is an uint32.", encodeBool(node.isUInt32()))                            \
    X(is_uint64, "Return True the node is an uint64.", encodeBool(node.isUInt64()))                            \
    X(is_int8, "Return True the node is an int8.", encodeBool(node.isInt8()))                                  \
    X(is_int16, "Return True the node is an int16.", encodeBool(node.isInt16()))                               \
    X(is_int32, "Return True the node is an int32.", encodeBool(node.isInt32()))                               \
    X(is_int64, "Return True the node is an int64.", encodeBool(node.isInt64()))                               \
    X(is_real, "Return True the node is real.", encodeBool(node.isReal()))                                     \
    X(is_float, "Return True the node is a float.", encodeBool(node.isFloat()))                                \
    X(is_double, "Return True the node is a double.", encodeBool(node.isDouble()))                             \
    X(is_string, "Return True the node is a string.", encodeBool(node.isString()))                             \
    X(is_uuid, "Return True the node is an uuid.", encodeBool(node.isUUId()))                                  \
    X(is_blob_id, "Return True the node is a blob_id.", encodeBool(node.isBlobId()))                           \
    X(is_enumeration, "Return True the node is an enumeration.", encodeBool(node.isEnumeration()))             \
    X(is_collection, "Return True the node is a collection.", encodeBool(node.isCollection()))                 \
    X(is_key, "Return True the node is a key.", encodeBool(node.isKey()))                                      \
    X(parent, "Return the parent or None.", P_Zorun::wrapModelOrNone(node.parent.lock(), P_Zorun_DocumentNode_new)) \
    X(children, "Return the list of child.", P_Zorun_DocumentNodes_new(node.children))

// First use of the table: each row becomes a lambda without captures that takes a node and returns
// the row's result. The row is_key gives documentNode_is_key, which returns
// encodeBool(node.isKey()). The parameter must be called node, since the result expressions in the
// rows use that name; the doc text is dropped here.
#define P_ZORUN_DOCUMENT_NODE_READER(Name, Doc, Result) \
    constexpr auto documentNode_##Name = [](const Node& node) { return Result; };
// Expanded before the traits because the method table takes these lambdas as template arguments,
// for which they must already exist as constants. Rows such as key and path copy the shared
// pointer first: the makers want one they can take over, and the node has to keep its own. The
// parent is a weak pointer, so its row locks it; once the last owner of the parent is gone the
// lock yields null, and a child kept alone in Python does not keep its parent alive.
P_ZORUN_DOCUMENT_NODE_METHODS(P_ZORUN_DOCUMENT_NODE_READER)
#undef P_ZORUN_DOCUMENT_NODE_READER

struct DocumentNodeTraits : P_Zorun::ZLMModelTraits<Node, DocumentNodeTraits> {
    static constexpr const char* name = "zlzorun.DocumentNode";
    static constexpr const char* doc =
        "A class used to represent a node in the tree representation of a value.\n\nNote: Not directly instantiable.\n";
// Second use of the same table, which keeps names, docs and readers in step: a new accessor needs
// one new row and nothing else. The row is_key becomes the entry "is_key" with
// reader<documentNode_is_key>, and its doc starts with "is_key($self)" and the "--" line, the form
// from which Python takes the text signature.
#define P_ZORUN_DOCUMENT_NODE_ENTRY(Name, Doc, Result) \
    {#Name, reader<documentNode_##Name>, METH_NOARGS, #Name "($self)\n--\n\n" Doc},
    // The accessors come first, in row order, then the one static method, then the null entry
    // where Python stops reading. The table is a static member because the type refers to it for
    // its whole life.
    static inline PyMethodDef methods[] = {
        P_ZORUN_DOCUMENT_NODE_METHODS(P_ZORUN_DOCUMENT_NODE_ENTRY)
#undef P_ZORUN_DOCUMENT_NODE_ENTRY
        {"create_documents", P_Zorun::withKeywords(documentNodeCreateDocuments),
         METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "create_documents($module, key, attachment_getting)\n--\n\n"
         "Return a list of documents as a hierarchy of DocumentNode."},
        {nullptr, nullptr, 0, nullptr}};
};

#undef P_ZORUN_DOCUMENT_NODE_METHODS

using DocumentNodeClass = P_Zorun::Class<DocumentNodeTraits>;

// Both arguments are type-checked while parsing, so the held objects can be read from them
// afterwards without another test. The result holds the top nodes; deeper ones are reached through
// children().
PyObject* documentNodeCreateDocuments(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"key", "attachment_getting", nullptr};
    // A borrowed reference: the caller's arguments keep the key alive during the call, so it is
    // never released here.
    PyObject* key = nullptr;
    // "O!" needs the class object at parse time, so the class is fetched before the parser runs.
    P_Zorun::ClassArgument getting(P_Zorun_AttachmentGetting_type(), "zlzorun.AttachmentGetting");
    // The order of the variadic arguments follows the format: "O&" consumes the converter and then
    // its target, "O!" the class and then its target. The compiler cannot check this, so format,
    // keywords and arguments must change together. The text after the colon is the function name
    // in the parser's error messages. usable() comes after the parser in the condition, so it is
    // asked once parsing has succeeded.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O&O!:create_documents", const_cast<char**>(keywords),
                                     &P_Zorun::checkedArgument<P_Zorun_ValueKey_check, P_Zorun::ValueKeyClassName>,
                                     &key, getting.parserClass(), getting.target()) ||
        !getting.usable()) {
        return nullptr;
    }
    // The vector from the builder is a temporary that lives until the list is finished. By then
    // each Python object shares ownership of its node, so the tree outlasts the vector.
    return P_Zorun::guardObject([&] {
        return P_Zorun_DocumentNodes_new(Zorun::DocumentBuilder::createDocuments(
            P_Zorun_ValueKey_held(key), P_Zorun_AttachmentGetting_held(getting.object())));
    });
}

}  // namespace

// Makes a new Python object on every call, even for a node that is already wrapped. Two calls of
// children() thus give different Python objects over the same core nodes, and identity in Python
// says nothing about identity of nodes.
PyObject* P_Zorun_DocumentNode_new(std::shared_ptr<Node>&& node) { return DocumentNodeClass::wrap(std::move(node)); }
int P_Zorun_DocumentNode_check(PyObject* object) { return DocumentNodeClass::check(object); }
// Returns the pointer by value, so the caller becomes an owner and may use the node after the
// Python object is gone.
std::shared_ptr<Node> P_Zorun_DocumentNode_held(PyObject* object) { return DocumentNodeClass::held(object); }
// Serves both create_documents and the children accessor. The nodes are wrapped one level deep:
// grandchildren get their Python objects when children() is called on a child, so a large tree
// costs nothing until it is walked. A node without children gives an empty list.
PyObject* P_Zorun_DocumentNodes_new(const std::vector<std::shared_ptr<Node>>& nodes) {
    return P_Zorun::encodeList(nodes, [](const auto& node) { return P_Zorun::wrapModelOrNone(node, P_Zorun_DocumentNode_new); });
}
int P_Zorun_DocumentNode_register(PyObject* module) { return DocumentNodeClass::registerIn(module); }
