#pragma once

#include "core/streams/Zorun_StreamReading.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/model/Zorun_ZLMFunctionPrototype.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class StreamDecoding;
class ZLMAttachmentFunctionPool;
class ZLMClub;
class ZLMDefinitions;
class ZLMEnumeration;
class ZLMFunctionPool;
class ZLMLiteral;
class ZLMStructureField;
class ZLMType;
class ZLMTypeReference;

// Reads ZLM definitions back from the binary form that ZLMDefinitionsWriter writes,
// over any stream codec. The stream comes from outside: counts are checked against
// the bytes left when the stream is a decoder over a blob, no list is given more room
// up front than the data can fill, and type expressions and list literals nested
// deeper than MaximumDepth are refused.
class ZLMDefinitionsReader {
public:
    // The deepest nesting of type expressions, and of list literals, that is read.
    static constexpr std::size_t MaximumDepth = 256;

    // New definitions read from the stream's position; the stream is left after the
    // last value read. Throws ZLMErrors (component "Zorun.ZLMDefinitionsReader"): code 2
    // for a non-reference where only a reference may stand, code 1 for a reference
    // domain above 6, code 0 for a type code above 10, a literal kind above 1 or a
    // literal domain above 7, code 30 beyond MaximumDepth; code 3 of byName for an
    // unknown primitive name; StreamErrors code 2 for a count larger than the bytes
    // left; the stream's own errors pass through.
    static std::shared_ptr<ZLMDefinitions> read(const std::shared_ptr<StreamReading>& stream);

private:
    explicit ZLMDefinitionsReader(const std::shared_ptr<StreamReading>& stream);

    // A count, refused when the decoder has fewer bytes left (every item takes one).
    std::uint64_t readCount(const std::string& context);
    // Room to reserve for a checked count: no more than the data could hold.
    std::size_t roomFor(std::uint64_t count) const;
    TypeName readTypeName();
    std::shared_ptr<ZLMClub> readClub();
    std::shared_ptr<ZLMEnumeration> readEnumeration();
    std::vector<std::shared_ptr<ZLMStructureField>> readStructureFields();
    // A list of pools: count, then per pool its uuid, name, functions and documentation.
    template <typename Pool, typename ReadFunction>
    std::vector<std::shared_ptr<Pool>> readPools(const std::string& context, const ReadFunction& readFunction);
    std::vector<std::shared_ptr<ZLMFunctionPool>> readFunctionPools();
    std::vector<std::shared_ptr<ZLMAttachmentFunctionPool>> readAttachmentFunctionPools();
    std::shared_ptr<ZLMFunctionPrototype> readFunctionPrototype();
    // A place where only a named type may stand: code 10, then the reference body.
    std::shared_ptr<ZLMTypeReference> readOneTypeReference();
    std::shared_ptr<ZLMTypeReference> readTypeReferenceBody();
    std::shared_ptr<ZLMType> readType(std::size_t depth);
    std::vector<std::shared_ptr<ZLMType>> readTypes(std::size_t depth, const std::string& context);
    std::shared_ptr<ZLMLiteral> readLiteral(std::size_t depth);

    StreamReading& stream_;
    const StreamDecoding* const decoding_;
};

}  // namespace Zorun
