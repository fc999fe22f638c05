#pragma once

// A small registry for the document-level commit tests: the name space "Shop", the
// concept Item, the structure Record (title, tags, scores, lines, file) and the
// attachment Shop::notes binding Record to the keys of Item; plus a commit database in
// memory that knows them.

#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueXArray.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun::CommitTesting {

struct CommitDocuments {
    CommitDocuments() {
        item = definitions->createConcept(shop, "Item", "");
        const auto descriptor = TypeStructureDescriptor::make("Record", "");
        descriptor->addField("title", TypeString::instance(), "");
        descriptor->addField("tags", TypeSet::make(TypeString::instance()), "");
        descriptor->addField("scores", TypeMap::make(TypeString::instance(), TypeInt32::instance()), "");
        descriptor->addField("lines", TypeXArray::make(TypeString::instance()), "");
        descriptor->addField("file", TypeBlobId::instance(), "");
        record = definitions->createStructure(shop, descriptor);
        notes = definitions->createAttachment(shop, "notes", item, record, "");
        titles = definitions->createAttachment(shop, "titles", item, TypeString::instance(), "");
    }

    // A new in-memory commit database holding the registry.
    std::shared_ptr<CommitDatabase> database() const {
        auto database = CommitDatabase::createInMemory();
        database->extendDefinitions(definitions);
        return database;
    }

    // The key of the instance whose id ends in the number.
    std::shared_ptr<ValueKey> key(std::uint8_t number) const {
        static const char* const digits = "0123456789abcdef";
        std::string text = "00000000-0000-4000-8000-0000000000";
        text += digits[number >> 4];
        text += digits[number & 15];
        return notes->createKey(UUId(text));
    }

    // A Record with the title and default other fields.
    std::shared_ptr<ValueStructure> document(const std::string& title) const {
        auto value = ValueStructure::make(record);
        value->set("title", ValueString::make(title));
        return value;
    }

    // The title of an optional Record, or "nil".
    static std::string titleOf(const std::shared_ptr<ValueOptional>& optional) {
        if (optional->isNil()) {
            return "nil";
        }
        return ValueString::cast(ValueStructure::cast(optional->unwrap())->at("title"))->text();
    }

    const NameSpace shop{UUId("5a0f3c1e-2b4d-4e6f-8a1b-3c5d7e9f0a2b"), "Shop"};
    const std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<TypeConcept> item;
    std::shared_ptr<TypeStructure> record;
    std::shared_ptr<Attachment> notes;
    std::shared_ptr<Attachment> titles;
};

}  // namespace Zorun::CommitTesting
