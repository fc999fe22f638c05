/*
 * Serialises a registry depth first. Each type entry goes through TypeWriter, which is handed
 * writeDefinitionType as its callback; that method in turn calls writeType for field and parent
 * types, so nested definitions land inside the entry that first needs them. The set of runtime ids
 * already written belongs to the one writer made by each write call, so it spans the type list and
 * the attachments after it. The order of the writes is the format itself: counts and flags
 * announce what follows.
 */
#include "core/registry/Zorun_DefinitionsWriter.h"

#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeWriter.h"
#include "core/values/Zorun_ValueWriter.h"

namespace Zorun {

namespace {
const std::string DefinitionsWriterComponent = "Zorun.DefinitionsWriter";
}

void DefinitionsWriter::write(const DefinitionsConst& definitions, const std::shared_ptr<StreamWriting>& stream) {
    DefinitionsWriter writer(stream);
    const std::vector<std::shared_ptr<Type>> types = definitions->types();
    stream->writeUInt64(types.size());
    for (const std::shared_ptr<Type>& type : types) {
        writer.writeType(type);
    }
    const std::vector<std::shared_ptr<Attachment>> attachments = definitions->attachments();
    stream->writeUInt64(attachments.size());
    for (const std::shared_ptr<Attachment>& attachment : attachments) {
        writer.writeAttachment(*attachment);
    }
}

void DefinitionsWriter::writeType(const std::shared_ptr<Type>& type) {
    TypeWriter::write(type, stream_, DefinitionsWriterComponent, writeDefinition_);
}

void DefinitionsWriter::writeHead(const TypeName& typeName, const std::string& documentation) {
    stream_->writeUUId(typeName.nameSpace().uuid());
    stream_->writeString(typeName.nameSpace().name());
    stream_->writeString(typeName.name());
    stream_->writeString(documentation);
}

// The id goes out before the test, so a repeated reference still names its type. For a structure
// with two fields of one enumeration, the first field writes the id, head and cases, the second
// the id alone.
void DefinitionsWriter::writeDefinitionType(const std::shared_ptr<Type>& type) {
    const UUId& runtimeId = type->runtimeId();
    stream_->writeUUId(runtimeId);
    if (written_.count(runtimeId) != 0) {
        return;
    }
    switch (type->typeCode()) {
        case TypeCode::Enumeration: {
            const auto& enumeration = static_cast<const TypeEnumeration&>(*type);
            writeHead(enumeration.typeName(), enumeration.documentation());
            stream_->writeUInt64(enumeration.cases().size());
            for (const std::shared_ptr<TypeEnumerationCase>& enumerationCase : enumeration.cases()) {
                stream_->writeString(enumerationCase->name());
                stream_->writeString(enumerationCase->documentation());
            }
            break;
        }
        case TypeCode::Structure: {
            const auto& structure = static_cast<const TypeStructure&>(*type);
            writeHead(structure.typeName(), structure.documentation());
            stream_->writeUInt64(structure.fields().size());
            for (const std::shared_ptr<TypeStructureField>& field : structure.fields()) {
                stream_->writeString(field->name());
                stream_->writeString(field->documentation());
                writeType(field->type());
                // The flag is written for every field, so a field without a default is a false
                // with nothing after it, and ValueWriter is not handed a null.
                stream_->writeBool(field->defaultValue() != nullptr);
                if (field->defaultValue()) {
                    ValueWriter::write(field->defaultValue(), stream_);
                }
            }
            break;
        }
        case TypeCode::Concept: {
            const auto& conceptType = static_cast<const TypeConcept&>(*type);
            writeHead(conceptType.typeName(), conceptType.documentation());
            stream_->writeBool(conceptType.parent() != nullptr);
            if (conceptType.parent()) {
                writeType(conceptType.parent());
            }
            break;
        }
        // Reached for a club; the cast relies on it, so another kind of definition type would need
        // its own case.
        default: {
            const auto& club = static_cast<const TypeClub&>(*type);
            writeHead(club.typeName(), club.documentation());
            const std::vector<std::shared_ptr<TypeConcept>> members = club.members();
            stream_->writeUInt64(members.size());
            for (const std::shared_ptr<TypeConcept>& member : members) {
                // Members are bare ids and are not added to written_, so a member's own definition
                // still goes out where its type entry first occurs.
                stream_->writeUUId(member->runtimeId());
            }
            break;
        }
    }
    // Recorded only after the body, by which time nested types have recorded theirs. The recursion
    // therefore relies on no definition containing itself.
    written_.insert(runtimeId);
}

// Key and document types share written_ with the type list, so a type defined there is only
// referenced here.
void DefinitionsWriter::writeAttachment(const Attachment& attachment) {
    stream_->writeUUId(attachment.typeName().nameSpace().uuid());
    stream_->writeString(attachment.typeName().nameSpace().name());
    stream_->writeString(attachment.typeName().name());
    writeType(attachment.keyType());
    writeType(attachment.documentType());
    stream_->writeString(attachment.documentation());
    stream_->writeUUId(attachment.runtimeId());
}

}  // namespace Zorun
