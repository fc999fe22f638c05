/*
 * Decodes a type by recursive descent over a stream: a one-byte code comes first, then whatever
 * that code calls for. readType sorts the codes into those that need no further bytes, definition
 * types, and parameterised types, whose nested types are read before their sizes. Both read
 * overloads take this path; an extension replaces only the member counts and the definition types.
 * A reader object keeps references to its caller's arguments, so it serves one call and is not
 * meant to be stored.
 */
#include "core/types/Zorun_TypeReader.h"

#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"

namespace Zorun {

namespace {

const std::string TypeReaderComponent = "Zorun.TypeReader";
const std::string ReadTypeContext = "readType";

// Gives the kind named in the unregistered error. The caller passes only the four definition
// codes, so the default stands for a club. The strings are static because a reference to them is
// returned.
const std::string& readerRegistryKind(TypeCode code) {
    static const std::string enumeration = "TypeEnumeration";
    static const std::string structure = "TypeStructure";
    static const std::string concept_ = "TypeConcept";
    static const std::string club = "TypeClub";
    switch (code) {
        case TypeCode::Enumeration: return enumeration;
        case TypeCode::Structure: return structure;
        case TypeCode::Concept: return concept_;
        default: return club;
    }
}

}  // namespace

std::shared_ptr<Type> TypeReader::parameterlessType(TypeCode code) {
    switch (code) {
        case TypeCode::Void: return TypeVoid::instance();
        case TypeCode::Bool: return TypeBool::instance();
        case TypeCode::UInt8: return TypeUInt8::instance();
        case TypeCode::UInt16: return TypeUInt16::instance();
        case TypeCode::UInt32: return TypeUInt32::instance();
        case TypeCode::UInt64: return TypeUInt64::instance();
        case TypeCode::Int8: return TypeInt8::instance();
        case TypeCode::Int16: return TypeInt16::instance();
        case TypeCode::Int32: return TypeInt32::instance();
        case TypeCode::Int64: return TypeInt64::instance();
        case TypeCode::Float: return TypeFloat::instance();
        case TypeCode::Double: return TypeDouble::instance();
        case TypeCode::BlobId: return TypeBlobId::instance();
        case TypeCode::CommitId: return TypeCommitId::instance();
        case TypeCode::UUId: return TypeUUId::instance();
        case TypeCode::String: return TypeString::instance();
        case TypeCode::Blob: return TypeBlob::instance();
        case TypeCode::Any: return TypeAny::instance();
        case TypeCode::AnyConcept: return TypeAnyConcept::instance();
        default: return nullptr;
    }
}

std::shared_ptr<Type> TypeReader::read(const std::shared_ptr<StreamReading>& stream,
                                       const std::shared_ptr<const DefinitionsChecking>& definitions) {
    return TypeReader(stream, definitions, TypeReaderComponent, nullptr).readType(1);
}

std::shared_ptr<Type> TypeReader::read(const std::shared_ptr<StreamReading>& stream, const std::string& component,
                                       const Extension& extension, std::size_t depth) {
    // The reader stores a reference to the definitions pointer, so a pointer object has to exist
    // for as long as the read runs. It stays null because definition types go to the extension on
    // this path.
    static const std::shared_ptr<const DefinitionsChecking> noDefinitions;
    return TypeReader(stream, noDefinitions, component, &extension).readType(depth);
}

std::shared_ptr<Type> TypeReader::readType(std::size_t depth) {
    // Tested before the code is read, so a refused level consumes no bytes. With the outermost
    // type at depth 1, a type at depth 256 is still read and one at depth 257 throws.
    if (depth > MaximumDepth) {
        throw GeneralErrors::error(component_, "the type is nested deeper than " + std::to_string(MaximumDepth) +
                                                   " levels [readType].");
    }
    const auto code = static_cast<TypeCode>(stream_->readUInt8());
    // Any byte can arrive here, and the switches further on let their defaults stand for real
    // codes, so unknown bytes must stop at this point. Without the test, byte 200 would have
    // nestedTypeCount ask for one nested type and makeType then build a map from two.
    if (static_cast<std::uint8_t>(code) > static_cast<std::uint8_t>(TypeCode::AnyConcept)) {
        throw PanicErrors::unhandledTypeCode(component_, ReadTypeContext, code);
    }
    // Null is no error here; it means that the code is followed by more data.
    if (std::shared_ptr<Type> parameterless = parameterlessType(code)) {
        return parameterless;
    }
    switch (code) {
        case TypeCode::Enumeration:
        case TypeCode::Structure:
        case TypeCode::Concept:
        case TypeCode::Club:
            // Only the code byte has been consumed when the extension is called; reading the rest
            // of the entry is up to it. Without an extension, a runtime id follows the code.
            return extension_ ? extension_->definitionType(code, depth) : readDefinitionType(code);
        // The nested types are read in full before makeType reads anything, which is the order of
        // the bytes. A vec of three floats is the vec code, the float code and then 3 as a 64-bit
        // number.
        default: return makeType(code, readTypes(nestedTypeCount(code), depth));
    }
}

std::uint64_t TypeReader::nestedTypeCount(TypeCode code) {
    switch (code) {
        case TypeCode::Tuple:
        case TypeCode::Variant: return extension_ ? extension_->memberCount(code) : stream_->readUInt64();
        case TypeCode::Map: return 2;
        // The codes left are vec, mat, optional, vector, set, xarray and key, each over a single
        // type.
        default: return 1;
    }
}

std::shared_ptr<Type> TypeReader::makeType(TypeCode code, std::vector<std::shared_ptr<Type>> nested) {
    switch (code) {
        case TypeCode::Vec: {
            const std::uint64_t size = stream_->readUInt64();
            return TypeVec::make(std::move(nested.front()), size);
        }
        case TypeCode::Mat: {
            // Columns precede rows in the stream. Separate statements fix that order, since C++
            // does not specify the order in which the arguments of a call are evaluated.
            const std::uint64_t columns = stream_->readUInt64();
            const std::uint64_t rows = stream_->readUInt64();
            return TypeMat::make(std::move(nested.front()), columns, rows);
        }
        case TypeCode::Tuple: return TypeTuple::make(std::move(nested));
        case TypeCode::Variant: return TypeVariant::make(std::move(nested));
        case TypeCode::Optional: return TypeOptional::make(std::move(nested.front()));
        case TypeCode::Vector: return TypeVector::make(std::move(nested.front()));
        case TypeCode::Set: return TypeSet::make(std::move(nested.front()));
        case TypeCode::XArray: return TypeXArray::make(std::move(nested.front()));
        case TypeCode::Key: return TypeKey::make(std::move(nested.front()));
        // Only map is left, and nestedTypeCount asked for two types for it, so both elements
        // exist. They are passed in the order they were read.
        default: return TypeMap::make(std::move(nested[0]), std::move(nested[1]));
    }
}

std::vector<std::shared_ptr<Type>> TypeReader::readTypes(std::uint64_t count, std::size_t depth) {
    // The count may come from the stream: nothing is reserved for it, and every type
    // read consumes bytes, so a count larger than the data ends at the end of the data.
    std::vector<std::shared_ptr<Type>> types;
    for (std::uint64_t index = 0; index < count; ++index) {
        // Members of one type share a depth, so a tuple with a thousand members is no closer to
        // the limit than one with two; only nesting raises it.
        types.push_back(readType(depth + 1));
    }
    return types;
}

std::shared_ptr<Type> TypeReader::readDefinitionType(TypeCode code) {
    const UUId runtimeId = stream_->readUUId();
    // Only a concept may carry an invalid runtime id, which stands for the invalid concept. This
    // comes before the registry test, so such a concept can be read with no registry at all.
    if (code == TypeCode::Concept && !runtimeId.isValid()) {
        return TypeConcept::invalidConcept();
    }
    if (!definitions_) {
        // Reached only without an extension, where component_ is this same component.
        throw TypeErrors::unregistered(TypeReaderComponent, ReadTypeContext, runtimeId, readerRegistryKind(code));
    }
    switch (code) {
        case TypeCode::Enumeration: return definitions_->checkEnumeration(runtimeId);
        case TypeCode::Structure: return definitions_->checkStructure(runtimeId);
        case TypeCode::Concept: return definitions_->checkConcept(runtimeId);
        default: return definitions_->checkClub(runtimeId);
    }
}

}  // namespace Zorun
