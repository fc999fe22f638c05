// A document store in memory for the key helper and the key namer, which take one
// through zlzorun.AttachmentGetting: this copy of the binding's class, with the key
// helper, key namer, document node and HTML classes registered over it. key_store() returns the
// store of a small registry (Person > Employee, the naming attachment "name" keyed by
// Person) holding the name "Ann" for one employee.
#include "P_ZorunTesting.h"

#include "python/attachments/P_Zorun_AttachmentClasses.h"
#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_ValueClasses.h"

#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"

#include <map>
#include <utility>

namespace {

// Documents by attachment runtime id and key instance id.
class TestingKeyStore final : public Zorun::AttachmentGetting {
public:
    using Documents = std::map<std::pair<Zorun::UUId, Zorun::UUId>,
                               std::pair<std::shared_ptr<Zorun::ValueKey>, std::shared_ptr<Zorun::Value>>>;

    // Both arguments are moved into const members, so the store is fixed once built: the whole map
    // has to be filled before this call, and nothing can be added or removed later.
    TestingKeyStore(Zorun::DefinitionsConst definitions, Documents documents)
        : definitions_(std::move(definitions)), documents_(std::move(documents)) {}

    Zorun::DefinitionsConst definitions() const override { return definitions_; }

    // Scans the whole map and keeps the entries whose first id is the attachment's runtime id. The
    // set is made with the attachment's own key type, and an attachment without documents gives an
    // empty set, not null.
    std::shared_ptr<Zorun::ValueSet> keys(const std::shared_ptr<Zorun::Attachment>& attachment) const override {
        const std::shared_ptr<Zorun::ValueSet> keys = Zorun::ValueSet::make(attachment->keysType());
        for (const auto& [where, document] : documents_) {
            if (where.first == attachment->runtimeId()) {
                // The key object stored beside the document is added, since the map's own key
                // holds just two ids and not the concept that a ValueKey is made with.
                keys->add(document.first);
            }
        }
        return keys;
    }

    bool has(const std::shared_ptr<Zorun::Attachment>& attachment,
             const std::shared_ptr<Zorun::ValueKey>& key) const override {
        // Only ids are compared, not the key's type. A key typed for Employee therefore finds a
        // document stored under a key typed for Person when both have the same instance id, as
        // with Ann below.
        return documents_.count({attachment->runtimeId(), key->instanceId()}) != 0;
    }

    std::shared_ptr<Zorun::ValueOptional> get(const std::shared_ptr<Zorun::Attachment>& attachment,
                                              const std::shared_ptr<Zorun::ValueKey>& key) const override {
        const auto found = documents_.find({attachment->runtimeId(), key->instanceId()});
        if (found == documents_.end()) {
            // A missing document is an empty optional of the attachment's type, so callers get an
            // object to ask and never a null pointer from here.
            return Zorun::ValueOptional::make(attachment->optionalDocumentType());
        }
        // The map's value is a pair of key and document, so found->second.second is the document.
        return Zorun::ValueOptional::make(attachment->optionalDocumentType(), found->second.second);
    }

private:
    const Zorun::DefinitionsConst definitions_;
    const Documents documents_;
};

// (view, store, Person, Employee, Ann's key of Employee, a key of Employee without name)
PyObject* testingKeyStore(PyObject*, PyObject*) {
    return P_Zorun::guardObject([]() -> PyObject* {
        const std::shared_ptr<Zorun::Definitions> definitions = Zorun::Definitions::make();
        const Zorun::NameSpace staff(Zorun::UUId("6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a0c1"), "Staff");
        // Person comes first because Employee is made with it as parent, and the attachment below
        // needs it as the concept of its keys.
        const auto person = definitions->createConcept(staff, "Person", "");
        const auto employee = definitions->createConcept(staff, "Employee", person, "");
        const auto naming =
            definitions->createAttachment(staff, "name", person, Zorun::TypeString::instance(), "");
        const Zorun::UUId annId("6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a0d1");
        // Ann has two keys with one instance id. This one, typed for Employee, is handed to
        // Python; the next, typed for Person as the attachment's keys are, goes into the store.
        // Both name employee as the concept of the instance.
        const auto ann = Zorun::ValueKey::make(Zorun::TypeKey::make(employee), employee, annId);
        const auto annAsPerson = Zorun::ValueKey::make(Zorun::TypeKey::make(person), employee, annId);
        // This id ends in d2 where Ann's ends in d1, and no document is stored for it, so has()
        // answers false and get() gives an empty optional.
        const auto nobody = Zorun::ValueKey::make(Zorun::TypeKey::make(employee), employee,
                                                  Zorun::UUId("6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a0d2"));
        TestingKeyStore::Documents documents;
        documents[{naming->runtimeId(), annId}] = {annAsPerson, Zorun::ValueString::make("Ann")};
        std::shared_ptr<Zorun::AttachmentGetting> store =
            std::make_shared<TestingKeyStore>(definitions, std::move(documents));
        // "N" gives each new reference to the tuple without adding one, so nothing is left to
        // release here. The order is the one in which callers unpack the tuple.
        return Py_BuildValue("(NNNNNN)", P_Zorun_DefinitionsConst_new(Zorun::DefinitionsConst(definitions)),
                             P_Zorun_AttachmentGetting_new(std::move(store)),
                             P_Zorun_TypeConcept_new(std::shared_ptr<Zorun::TypeConcept>(person)),
                             P_Zorun_TypeConcept_new(std::shared_ptr<Zorun::TypeConcept>(employee)),
                             P_Zorun_ValueKey_new(std::shared_ptr<Zorun::ValueKey>(ann)),
                             P_Zorun_ValueKey_new(std::shared_ptr<Zorun::ValueKey>(nobody)));
    });
}

// Function objects keep pointers into this table, so it must live as long as the module, which a
// local array would not. The null entry ends it.
PyMethodDef keyFunctions[] = {
    {"key_store", testingKeyStore, METH_NOARGS,
     "key_store()\n--\n\n(definitions, store, Person, Employee, Ann's key, a key without name)."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

// Gives 1 when everything is registered and 0 at the first failure, which skips the rest.
// PyModule_AddFunctions reports success as 0, hence the comparison.
int addTestingKeyClasses(PyObject* module) {
    return P_Zorun_AttachmentGetting_register(module) && P_Zorun_KeyHelper_register(module) &&
           P_Zorun_KeyNamer_register(module) && P_Zorun_DocumentNode_register(module) &&
           P_Zorun_Html_register(module) && PyModule_AddFunctions(module, keyFunctions) == 0;
}
