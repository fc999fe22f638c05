// The constant names of a registry's definitions and their stores into, and removals
// from, a Python name space.
#include "python/registry/P_Zorun_DefinitionsConstants.h"

#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/paths/P_Zorun_PathClasses.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_DefinitionsInspector.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"

#include <functional>
#include <utility>
#include <vector>
#include <string>

namespace {

// The upper-case mode of the case conversion.
constexpr int constantsUpperCase = 1;

std::string constantsConvert(const std::string& text) { return Zorun::convertCase(text, constantsUpperCase); }

// "<NS>_<marker>_<NAME>" of a name space name, a marker and a definition name.
std::string constantsJoin(const std::string& nameSpaceName, char marker, const std::string& name) {
    return constantsConvert(nameSpaceName) + "_" + marker + "_" + constantsConvert(name);
}

// Called per constant, in publication order, with its name and the maker of its value
// (a new reference, or null with the Python error set); false stops the walk.
using ConstantVisitor = std::function<bool(const std::string& name, const std::function<PyObject*()>& value)>;

// The attachment's second part: the key type's name (prefixed by its name space's name
// when another attachment of the same name space and name has a key of the same name)
// and the attachment's name.
std::string constantsAttachmentPart(const Zorun::DefinitionsConst& definitions,
                                    const std::shared_ptr<Zorun::Attachment>& attachment) {
    const Zorun::TypeName& keyName = attachment->keyTypeName();
    const std::string keyPart = Zorun::DefinitionsInspector::isAttachmentNameShared(definitions, attachment)
                                    ? keyName.nameSpace().name() + keyName.name()
                                    : keyName.name();
    return constantsConvert(keyPart) + "_" + constantsConvert(attachment->typeName().name());
}

bool walkConstants(const Zorun::DefinitionsConst& definitions, const ConstantVisitor& visit) {
    for (const auto& conceptType : definitions->concepts()) {
        const Zorun::TypeName& name = conceptType->typeName();
        if (!visit(constantsJoin(name.nameSpace().name(), 'T', name.name()),
                   [&] { return P_Zorun::wrapType(conceptType); }) ||
            !visit(constantsJoin(name.nameSpace().name(), 'K', name.name()),
                   [&] { return P_Zorun::wrapType(Zorun::TypeKey::make(conceptType)); })) {
            return false;
        }
    }
    for (const auto& club : definitions->clubs()) {
        const Zorun::TypeName& name = club->typeName();
        if (!visit(constantsJoin(name.nameSpace().name(), 'T', name.name()), [&] { return P_Zorun::wrapType(club); }) ||
            !visit(constantsJoin(name.nameSpace().name(), 'K', name.name()),
                   [&] { return P_Zorun::wrapType(Zorun::TypeKey::make(club)); })) {
            return false;
        }
    }
    for (const auto& enumeration : definitions->enumerations()) {
        const Zorun::TypeName& name = enumeration->typeName();
        if (!visit(constantsJoin(name.nameSpace().name(), 'E', name.name()),
                   [&] { return P_Zorun::wrapType(enumeration); })) {
            return false;
        }
    }
    const std::vector<std::shared_ptr<Zorun::TypeStructure>> structures = definitions->structures();
    for (const auto& structure : structures) {
        const Zorun::TypeName& name = structure->typeName();
        if (!visit(constantsJoin(name.nameSpace().name(), 'S', name.name()),
                   [&] { return P_Zorun::wrapType(structure); })) {
            return false;
        }
    }
    for (const auto& attachment : definitions->attachments()) {
        const std::string name = constantsConvert(attachment->typeName().nameSpace().name()) + "_A_" +
                                 constantsAttachmentPart(definitions, attachment);
        if (!visit(name, [&] { return P_Zorun_Attachment_new(std::shared_ptr<Zorun::Attachment>(attachment)); })) {
            return false;
        }
    }
    for (const auto& structure : structures) {
        const Zorun::TypeName& name = structure->typeName();
        const std::string prefix = constantsJoin(name.nameSpace().name(), 'P', name.name()) + "_";
        for (const auto& field : structure->fields()) {
            if (!visit(prefix + constantsConvert(field->name()),
                       [&] { return P_Zorun_PathConst_new(Zorun::Path::fromField(field->name())); })) {
                return false;
            }
        }
    }
    return true;
}

// The target given, or the module "__main__" (borrowed, created when missing); null
// with the Python error set when it cannot be had.
PyObject* constantsTarget(PyObject* target) { return target != nullptr ? target : PyImport_AddModule("__main__"); }

// Binds constants into a dict (as items) or another object (as attributes), keeping
// what each name held before so that undo() restores the target as it was.
class ConstantsBinding {
public:
    explicit ConstantsBinding(PyObject* into) : into_(into), isDict_(PyDict_Check(into)) {}

    // Binds the value under the key; false with the Python error pending.
    bool bind(PyObject* key, PyObject* value) {
        P_Zorun::PyRef previous(isDict_ ? Py_XNewRef(PyDict_GetItemWithError(into_, key))
                                        : PyObject_GetAttr(into_, key));
        if (!previous) {
            if (!PyErr_Occurred() || (!isDict_ && PyErr_ExceptionMatches(PyExc_AttributeError))) {
                PyErr_Clear();
            } else {
                return false;
            }
        }
        if (store(key, value) != 0) {
            return false;
        }
        bound_.emplace_back(P_Zorun::PyRef(Py_NewRef(key)), std::move(previous));
        return true;
    }

    // Gives every name bound so far its former value back (or removes it), latest
    // first, keeping the pending Python error.
    void undo() noexcept {
        PyObject* type = nullptr;
        PyObject* value = nullptr;
        PyObject* traceback = nullptr;
        PyErr_Fetch(&type, &value, &traceback);
        for (auto entry = bound_.rbegin(); entry != bound_.rend(); ++entry) {
            const int status = entry->second ? store(entry->first.get(), entry->second.get())
                                             : (isDict_ ? PyDict_DelItem(into_, entry->first.get())
                                                        : PyObject_DelAttr(into_, entry->first.get()));
            if (status != 0) {
                PyErr_Clear();
            }
        }
        PyErr_Restore(type, value, traceback);
    }

private:
    int store(PyObject* key, PyObject* value) {
        return isDict_ ? PyDict_SetItem(into_, key, value) : PyObject_SetAttr(into_, key, value);
    }

    PyObject* const into_;
    const bool isDict_;
    std::vector<std::pair<P_Zorun::PyRef, P_Zorun::PyRef>> bound_;
};

}  // namespace

namespace P_Zorun {

PyObject* injectConstants(const Zorun::DefinitionsConst& definitions, PyObject* target) {
    PyObject* const into = constantsTarget(target);
    if (into == nullptr) {
        return nullptr;
    }
    // Every constant is made before the first is bound, so that a constant that cannot
    // be made binds none.
    std::vector<std::pair<PyRef, PyRef>> constants;
    const bool made = walkConstants(definitions, [&](const std::string& name, const std::function<PyObject*()>& make) {
        PyRef key(PyUnicode_FromStringAndSize(name.data(), static_cast<Py_ssize_t>(name.size())));
        if (!key) {
            return false;
        }
        PyRef value(make());
        if (!value) {
            return false;
        }
        constants.emplace_back(std::move(key), std::move(value));
        return true;
    });
    if (!made) {
        return nullptr;
    }
    ConstantsBinding binding(into);
    for (const auto& [key, value] : constants) {
        if (!binding.bind(key.get(), value.get())) {
            binding.undo();
            return nullptr;
        }
    }
    Py_RETURN_NONE;
}

PyObject* discardConstants(const Zorun::DefinitionsConst& definitions, PyObject* target) {
    PyObject* const from = constantsTarget(target);
    if (from == nullptr) {
        return nullptr;
    }
    const bool isDict = PyDict_Check(from);
    walkConstants(definitions, [&](const std::string& name, const std::function<PyObject*()>&) {
        const PyRef key(PyUnicode_FromStringAndSize(name.data(), static_cast<Py_ssize_t>(name.size())));
        if (key) {
            const int removed = isDict ? PyDict_DelItem(from, key.get()) : PyObject_DelAttr(from, key.get());
            if (removed != 0) {
                PyErr_Clear();
            }
        } else {
            PyErr_Clear();
        }
        return true;
    });
    Py_RETURN_NONE;
}

}  // namespace P_Zorun
