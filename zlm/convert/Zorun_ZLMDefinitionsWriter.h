#pragma once

#include "core/streams/Zorun_StreamWriting.h"
#include "core/types/Zorun_TypeName.h"

#include <memory>
#include <vector>

namespace Zorun {

class ZLMDefinitions;
class ZLMFunctionPrototype;
class ZLMLiteral;
class ZLMType;
class ZLMTypeReference;

// Writes ZLM definitions in their binary form onto any stream: the seven lists in
// model order, each a count and its records; no header, no version.
class ZLMDefinitionsWriter {
public:
    // Appends the form to the stream. ZLMErrors (component "Zorun.ZLMDefinitionsWriter")
    // code 1 for a reference domain above 6 or a literal domain above 7, code 0 for a
    // missing or unknown literal or type expression. What was written before an error
    // stays in the stream; the stream's own errors pass through.
    static void write(const ZLMDefinitions& definitions, const std::shared_ptr<StreamWriting>& stream);

private:
    explicit ZLMDefinitionsWriter(StreamWriting& stream) : stream_(stream) {}

    void writeTypeName(const TypeName& typeName);
    // The reference as a whole type expression: code 10, its type name and domain.
    void writeReference(const ZLMTypeReference& reference);
    void writePrototype(const ZLMFunctionPrototype& prototype);
    // A list of pools: count, then per pool its uuid, name, functions and documentation.
    template <typename Pool, typename WriteFunction>
    void writePools(const std::vector<std::shared_ptr<Pool>>& pools, const WriteFunction& writeFunction);
    // One type expression, its code and its parts, recursively.
    void writeType(const std::shared_ptr<ZLMType>& type);
    // One literal, its kind and its parts, recursively.
    void writeLiteralBase(const std::shared_ptr<ZLMLiteral>& literal);

    StreamWriting& stream_;
};

}  // namespace Zorun
