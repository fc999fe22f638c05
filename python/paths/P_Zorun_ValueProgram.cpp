// zlzorun.ValueProgram: a read-only view of a core program, the opcodes of a commit or of
// a mutable state indexed by document key and, for the documents it sets whole, by
// attachment. Look-ups of what the program lacks answer empty, never raise.
#include "python/paths/P_Zorun_OpcodeClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"
#include "python/values/P_Zorun_ValueUUId.h"

#include "core/types/Zorun_TypeConcept.h"

namespace P_ZorunValueProgram {

// Answers Python's questions about a core program: all its opcodes, those of one document, the
// keys of the documents set whole for an attachment, and whether a given key is among them. Each
// method first parses and checks its arguments, if it reads any, and then does the look-up inside
// guardObject. The core look-ups return a pointer that is null when nothing is found, and the
// methods turn that into a new empty list or set. The program is reached through the shared
// pointer held by the Python object and is not changed here.
struct ValueProgramTraits {
    using Held = std::shared_ptr<Zorun::ValueProgram>;
    static constexpr const char* name = "zlzorun.ValueProgram";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A class used to retreive opcodes.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

using ValueProgramClass = P_Zorun::Class<ValueProgramTraits>;

// The reference is valid as long as self is alive, which the caller of a method ensures for the
// length of the call.
const Zorun::ValueProgram& programOf(PyObject* self) noexcept { return *ValueProgramClass::held(self); }

// Refers into the value held by object, so use it while object is still referenced; the methods
// below do so within the call that received it.
const Zorun::UUId& programUUIdOf(PyObject* object) { return P_Zorun_ValueUUId_held(object)->id(); }

// Whatever arguments are given are ignored.
PyObject* programAllOpcodes(PyObject* self, PyObject*, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::wrapOpcodes(programOf(self).allOpcodes()); });
}

// The key of the document: the attachment given, the key value's instance and the
// runtime id of the instance's own concept.
PyObject* programOpcodes(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"attachment_runtime_id", "key", nullptr};
    P_Zorun::ClassArgument attachment(P_Zorun_ValueUUId_type(), "zlzorun.ValueUUId");
    PyObject* keyObject = nullptr;
    // The tests run from left to right and stop at the first failure, so keyObject has been set by
    // the parser before requireInstance looks at it. The text after the colon in the format is the
    // method name Python puts in its error messages.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!O:opcodes", const_cast<char**>(keywords),
                                     attachment.parserClass(), attachment.target(), &keyObject) ||
        !attachment.usable() ||
        !P_Zorun::requireInstance(keyObject, P_Zorun_ValueKey_check, "zlzorun.ValueKey", "opcodes", "key")) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // This copy of the shared pointer keeps the key value alive while its instance id and
        // concept are read below.
        const std::shared_ptr<Zorun::ValueKey> keyValue = P_Zorun_ValueKey_held(keyObject);
        // The same three parts, attachment, instance and concept, identify the document in an
        // opcode's own key, so all of them must match for the look-up to find it.
        const Zorun::ValueOpcodeKey key(programUUIdOf(attachment.object()), keyValue->instanceId(),
                                        keyValue->typeConcept()->runtimeId());
        const Zorun::ValueOpcodes* const opcodes = programOf(self).opcodes(key);
        // Null means the program has no opcodes under this key. The caller then gets a list of
        // length 0 instead of None and can loop over the result without a test.
        return opcodes != nullptr ? P_Zorun::wrapOpcodes(*opcodes) : PyList_New(0);
    });
}

PyObject* programDocumentSetKeys(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"attachment_runtime_id", nullptr};
    P_Zorun::ClassArgument attachment(P_Zorun_ValueUUId_type(), "zlzorun.ValueUUId");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:document_set_keys", const_cast<char**>(keywords),
                                     attachment.parserClass(), attachment.target()) ||
        !attachment.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const Zorun::ValueProgram::KeySet* const keys =
            programOf(self).documentSetKeys(programUUIdOf(attachment.object()));
        // PySet_New(nullptr) makes a new empty set, so an attachment without whole-document sets
        // gives the same kind of result as one that has them.
        return keys != nullptr ? P_Zorun::encodeOpcodeKeySet(*keys) : PySet_New(nullptr);
    });
}

PyObject* programHasDocumentSet(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"opcode_key", nullptr};
    // Takes a finished opcode key, unlike opcodes(), which builds one from its arguments. A key
    // taken from the set of document_set_keys() can therefore be passed here as it is.
    P_Zorun::ClassArgument key(P_Zorun_ValueOpcodeKey_type(), "zlzorun.ValueOpcodeKey");
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O!:has_document_set", const_cast<char**>(keywords),
                                     key.parserClass(), key.target()) ||
        !key.usable()) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return PyBool_FromLong(programOf(self).hasDocumentSet(P_Zorun_ValueOpcodeKey_held(key.object())) ? 1 : 0);
    });
}

void ValueProgramTraits::addSlots(std::vector<PyType_Slot>& slots) {
    constexpr int keywordFlags = METH_VARARGS | METH_KEYWORDS;
    // Static because the type keeps pointers into the table. all_opcodes has the keyword flags
    // too: with METH_NOARGS Python itself would reject the arguments that programAllOpcodes lets
    // pass.
    static PyMethodDef methods[] = {
        {"all_opcodes", P_Zorun::withKeywords(programAllOpcodes), keywordFlags,
         "all_opcodes($self)\n--\n\nReturn the list of all opcodes."},
        {"opcodes", P_Zorun::withKeywords(programOpcodes), keywordFlags,
         "opcodes($self, attachment_runtime_id, key)\n--\n\nReturn the list of opcodes associated with "
         "attachment_runtime_id\nand the key."},
        {"document_set_keys", P_Zorun::withKeywords(programDocumentSetKeys), keywordFlags,
         "document_set_keys($self, attachment_runtime_id)\n--\n\nReturn the set of ValueOpcodeKey of type "
         "'Document_Set' associated\nwith the attachment_runtime_id."},
        {"has_document_set", P_Zorun::withKeywords(programHasDocumentSet), keywordFlags,
         "has_document_set($self, opcode_key)\n--\n\nReturn True if an opcode 'Document_Set' is associated with "
         "the\nopcode_key."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace P_ZorunValueProgram

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueProgram, P_ZorunValueProgram::ValueProgramClass)

int P_Zorun_ValueProgram_register(PyObject* module) {
    return P_ZorunValueProgram::ValueProgramClass::registerIn(module);
}
