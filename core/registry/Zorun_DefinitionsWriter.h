#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/streams/Zorun_StreamWriting.h"
#include "core/types/Zorun_TypeWriter.h"

#include <memory>
#include <unordered_set>

namespace Zorun {

class Attachment;
class Type;

// Writes a registry in its binary form onto any stream: the count and the entries of
// Definitions::types(), then the count and the records of its attachments. A user
// type's definition is written once per call, where its runtime id first occurs;
// every later reference is the code and the runtime id.
class DefinitionsWriter {
public:
    // Appends the form to the stream. PanicErrors code 0 ("writeType", component
    // "Zorun.DefinitionsWriter") for a type code above 32; the stream's and the value
    // writer's errors pass through, and what was written stays written.
    static void write(const DefinitionsConst& definitions, const std::shared_ptr<StreamWriting>& stream);

private:
    explicit DefinitionsWriter(const std::shared_ptr<StreamWriting>& stream)
        : stream_(stream), writeDefinition_([this](const std::shared_ptr<Type>& type) { writeDefinitionType(type); }) {}
    DefinitionsWriter(const DefinitionsWriter&) = delete;
    DefinitionsWriter& operator=(const DefinitionsWriter&) = delete;

    // One type entry (the binary type form) and, recursively, the entries nested in it.
    void writeType(const std::shared_ptr<Type>& type);
    // What follows the code of a definition type: the runtime id, then the definition
    // when it is the first occurrence.
    void writeDefinitionType(const std::shared_ptr<Type>& type);
    // Name-space uuid and name, the name, the documentation.
    void writeHead(const TypeName& typeName, const std::string& documentation);
    void writeAttachment(const Attachment& attachment);

    const std::shared_ptr<StreamWriting>& stream_;
    const TypeWriter::DefinitionWriting writeDefinition_;
    std::unordered_set<UUId> written_;
};

}  // namespace Zorun
