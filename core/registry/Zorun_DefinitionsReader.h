#pragma once

#include "core/registry/Zorun_Definitions.h"
#include "core/streams/Zorun_StreamReading.h"
#include "core/types/Zorun_TypeCode.h"
#include "core/types/Zorun_TypeReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class StreamDecoding;
class Type;

// Rebuilds a registry from the binary form that DefinitionsWriter writes, through the
// registry's own creation operations, so every registration rule holds for what is
// read, and checks that every rebuilt type and attachment has the runtime id the
// stream announced. Input from outside is distrusted: nesting is bounded, every count
// is bounded by the bytes that remain when the stream knows them, and structure fields
// are refused as the descriptor's checked forms refuse them.
class DefinitionsReader {
public:
    // Type entries nested deeper than this are refused.
    static constexpr std::size_t MaximumDepth = TypeReader::MaximumDepth;

    // A new registry read from the stream's current position. Throws PanicErrors code
    // 1 ("readType") for a code above 32, TypeErrors code 86 (component
    // "Zorun.DefinitionsReader") for a rebuilt definition whose runtime id differs from
    // the stream's, StreamErrors code 2 for a count larger than the bytes that remain,
    // GeneralErrors code 0 for entries nested deeper than MaximumDepth, the descriptor's
    // field errors (43 void, 1 concept, club or any_concept, 42 a default value of a
    // kind that takes none), and lets the errors of the registry, the makers, the value
    // reader and the stream through. Nothing is returned on failure.
    static std::shared_ptr<Definitions> read(const std::shared_ptr<StreamReading>& stream);

private:
    explicit DefinitionsReader(const std::shared_ptr<StreamReading>& stream);

    // One type entry at the given nesting depth (1 at the top level), its containers
    // read as the type reader reads them.
    std::shared_ptr<Type> readType(std::size_t depth);
    // The body of a definition type entry whose code was just read.
    std::shared_ptr<Type> readDefinitionType(TypeCode code, std::size_t depth);
    std::shared_ptr<Type> readEnumeration();
    std::shared_ptr<Type> readStructure(std::size_t depth);
    std::shared_ptr<Type> readConcept(std::size_t depth);
    std::shared_ptr<Type> readClub();
    void readAttachment();
    // The name space of a definition's head.
    NameSpace readNameSpace();
    // A count of items that each take at least one byte; StreamErrors code 2 with the
    // context when it exceeds the bytes that remain in a decoder.
    std::uint64_t readCount(const std::string& context);

    const std::shared_ptr<StreamReading>& stream_;
    // The stream as a decoder, whose remaining bytes are known; null for other streams.
    const StreamDecoding* const decoding_;
    const std::shared_ptr<Definitions> definitions_;
    // Member counts bounded by the bytes that remain, definitions read in place.
    const TypeReader::Extension typeExtension_;
};

}  // namespace Zorun
