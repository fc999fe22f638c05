#include "core/valuetools/Zorun_Fuzzer.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"
#include "core/valuetools/Zorun_MinimalStandardGenerator.h"

#include <stdexcept>
#include <string>

namespace Zorun {

namespace {

const std::string FuzzerComponent = "Zorun.Fuzzer";
const std::string FuzzerFuzzTypeContext = "fuzzType";
const std::string FuzzerLetters = "abcdefghijklmnopqrstuvwxyz";

// The ranges of the random numbers.
constexpr std::int64_t FuzzerUnsignedLeast = 1;
constexpr std::int64_t FuzzerUnsignedGreatest = 10;
constexpr std::int64_t FuzzerSignedLeast = -10;
constexpr std::int64_t FuzzerSignedGreatest = 10;
constexpr double FuzzerRealLeast = -10;
constexpr double FuzzerRealBound = 10;

// The two generators of the process, each seeded from the random source of the
// fuzzer that uses it first; the initialisation of a function-local static is safe
// against a race, their later use is not.
MinimalStandardGenerator& fuzzerTypeGenerator(std::random_device& randomDevice) {
    static MinimalStandardGenerator generator(static_cast<std::uint32_t>(randomDevice()));
    return generator;
}

MinimalStandardGenerator& fuzzerOptionalGenerator(std::random_device& randomDevice) {
    static MinimalStandardGenerator generator(static_cast<std::uint32_t>(randomDevice()));
    return generator;
}

// The candidate types of any values, in their fixed order.
std::vector<std::shared_ptr<Type>> fuzzerCandidateTypes(const Definitions& definitions) {
    std::vector<std::shared_ptr<Type>> types{
        TypeBool::instance(),  TypeUInt8::instance(), TypeUInt16::instance(), TypeUInt32::instance(),
        TypeUInt64::instance(), TypeInt8::instance(), TypeInt16::instance(),  TypeInt32::instance(),
        TypeInt64::instance(),  TypeFloat::instance(), TypeDouble::instance(), TypeUUId::instance(),
        TypeBlobId::instance(), TypeString::instance(), TypeBlob::instance(),
    };
    for (const std::shared_ptr<TypeEnumeration>& enumeration : definitions.enumerations()) {
        types.push_back(enumeration);
    }
    for (const std::shared_ptr<TypeStructure>& structure : definitions.structures()) {
        types.push_back(structure);
    }
    for (const std::shared_ptr<TypeConcept>& conceptType : definitions.concepts()) {
        types.push_back(TypeKey::make(conceptType));
    }
    for (const std::shared_ptr<TypeClub>& club : definitions.clubs()) {
        types.push_back(TypeKey::make(club));
    }
    types.push_back(TypeAnyConcept::keyType());
    return types;
}

const Definitions& fuzzerCheckedDefinitions(const DefinitionsConst& definitions) {
    if (!definitions) {
        throw ContainerErrors::unexpectedNullValue(FuzzerComponent, "make");
    }
    return *definitions;
}

}  // namespace

Fuzzer::Fuzzer(Token, DefinitionsConst definitions)
    : definitions_(std::move(definitions)), types_(fuzzerCandidateTypes(fuzzerCheckedDefinitions(definitions_))) {}

std::shared_ptr<Fuzzer> Fuzzer::make(DefinitionsConst definitions) {
    return std::make_shared<Fuzzer>(Token{}, std::move(definitions));
}

std::shared_ptr<Value> Fuzzer::fuzz(const std::shared_ptr<Type>& type, DefinitionsConst definitions,
                                    const std::optional<BlobId>& blobId) {
    const std::shared_ptr<Fuzzer> fuzzer = make(std::move(definitions));
    fuzzer->setBlobId(blobId);
    return fuzzer->fuzzType(type);
}

std::shared_ptr<Value> Fuzzer::fuzzType(const std::shared_ptr<Type>& type) {
    if (!type) {
        throw ContainerErrors::unexpectedNullValue(FuzzerComponent, FuzzerFuzzTypeContext);
    }
    switch (type->typeCode()) {
        case TypeCode::Void: return ValueVoid::make();
        case TypeCode::Bool: return fuzzBool();
        case TypeCode::UInt8: return fuzzUInt8();
        case TypeCode::UInt16: return fuzzUInt16();
        case TypeCode::UInt32: return fuzzUInt32();
        case TypeCode::UInt64: return fuzzUInt64();
        case TypeCode::Int8: return fuzzInt8();
        case TypeCode::Int16: return fuzzInt16();
        case TypeCode::Int32: return fuzzInt32();
        case TypeCode::Int64: return fuzzInt64();
        case TypeCode::Float: return fuzzFloat();
        case TypeCode::Double: return fuzzDouble();
        case TypeCode::BlobId: return fuzzBlobId();
        case TypeCode::CommitId: return fuzzCommitId();
        case TypeCode::UUId: return fuzzUUId();
        case TypeCode::String: return fuzzString();
        case TypeCode::Blob: return fuzzBlob();
        case TypeCode::Vec: return fuzzVec(TypeVec::cast(type));
        case TypeCode::Mat: return fuzzMat(TypeMat::cast(type));
        case TypeCode::Tuple: return fuzzTuple(TypeTuple::cast(type));
        case TypeCode::Optional: return fuzzOptional(TypeOptional::cast(type));
        case TypeCode::Vector: return fuzzVector(TypeVector::cast(type));
        case TypeCode::Set: return fuzzSet(TypeSet::cast(type));
        case TypeCode::Map: return fuzzMap(TypeMap::cast(type));
        case TypeCode::XArray: return fuzzXArray(TypeXArray::cast(type));
        case TypeCode::Any: return fuzzAny();
        case TypeCode::Variant: return fuzzVariant(TypeVariant::cast(type));
        case TypeCode::Enumeration: return fuzzEnumeration(TypeEnumeration::cast(type));
        case TypeCode::Structure: return fuzzStructure(TypeStructure::cast(type));
        case TypeCode::Key: return fuzzKey(TypeKey::cast(type));
        default: throw PanicErrors::unhandledType(FuzzerComponent, FuzzerFuzzTypeContext, type);
    }
}

std::shared_ptr<Value> Fuzzer::fuzzRandom() { return fuzzType(randomType()); }

std::shared_ptr<Type> Fuzzer::randomType() {
    MinimalStandardGenerator& generator = seeded_ ? *seeded_ : fuzzerTypeGenerator(randomDevice_);
    return types_[generator.uniformIndex(types_.size())];
}

void Fuzzer::reseed(std::uint32_t seed) noexcept { seeded_.emplace(seed); }

std::uint32_t Fuzzer::seed() { return seeded_ ? seeded_->next() : static_cast<std::uint32_t>(randomDevice_()); }

UUId Fuzzer::randomUUId() {
    if (!seeded_) {
        return UUId::create();
    }
    UUId::Bytes bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(seeded_->uniformIndex(256));
    }
    // Version 4, variant 10 (RFC 4122).
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return UUId(bytes);
}

std::uint64_t Fuzzer::pickIndex(std::uint64_t count) { return MinimalStandardGenerator(seed()).uniformIndex(count); }

template <TypeCode Code>
std::shared_ptr<Value> Fuzzer::fuzzInteger(std::int64_t low, std::int64_t high) {
    const std::int64_t number = MinimalStandardGenerator(seed()).uniformInteger(low, high);
    return ValueNumberOf<Code>::make(static_cast<NumberOf<Code>>(number));
}

std::shared_ptr<Value> Fuzzer::fuzzBool() { return ValueBool::make(MinimalStandardGenerator(seed()).uniformIndex(2) == 1); }

std::shared_ptr<Value> Fuzzer::fuzzUInt8() {
    return fuzzInteger<TypeCode::UInt8>(FuzzerUnsignedLeast, FuzzerUnsignedGreatest);
}

std::shared_ptr<Value> Fuzzer::fuzzUInt16() {
    return fuzzInteger<TypeCode::UInt16>(FuzzerUnsignedLeast, FuzzerUnsignedGreatest);
}

std::shared_ptr<Value> Fuzzer::fuzzUInt32() {
    return fuzzInteger<TypeCode::UInt32>(FuzzerUnsignedLeast, FuzzerUnsignedGreatest);
}

std::shared_ptr<Value> Fuzzer::fuzzUInt64() {
    return fuzzInteger<TypeCode::UInt64>(FuzzerUnsignedLeast, FuzzerUnsignedGreatest);
}

std::shared_ptr<Value> Fuzzer::fuzzInt8() { return fuzzInteger<TypeCode::Int8>(FuzzerSignedLeast, FuzzerSignedGreatest); }

std::shared_ptr<Value> Fuzzer::fuzzInt16() {
    return fuzzInteger<TypeCode::Int16>(FuzzerSignedLeast, FuzzerSignedGreatest);
}

std::shared_ptr<Value> Fuzzer::fuzzInt32() {
    return fuzzInteger<TypeCode::Int32>(FuzzerSignedLeast, FuzzerSignedGreatest);
}

std::shared_ptr<Value> Fuzzer::fuzzInt64() {
    return fuzzInteger<TypeCode::Int64>(FuzzerSignedLeast, FuzzerSignedGreatest);
}

std::shared_ptr<Value> Fuzzer::fuzzFloat() {
    return ValueFloat::make(MinimalStandardGenerator(seed()).uniformFloat(static_cast<float>(FuzzerRealLeast),
                                                                          static_cast<float>(FuzzerRealBound)));
}

std::shared_ptr<Value> Fuzzer::fuzzDouble() {
    return ValueDouble::make(MinimalStandardGenerator(seed()).uniformDouble(FuzzerRealLeast, FuzzerRealBound));
}

std::shared_ptr<Value> Fuzzer::fuzzBlobId() { return blobId_ ? ValueBlobId::make(*blobId_) : ValueBlobId::make(); }

std::shared_ptr<Value> Fuzzer::fuzzCommitId() { return ValueCommitId::make(); }

std::shared_ptr<Value> Fuzzer::fuzzUUId() { return ValueUUId::make(randomUUId()); }

std::shared_ptr<Value> Fuzzer::fuzzString() {
    std::string text;
    text.reserve(stringSize_);
    MinimalStandardGenerator generator(seed());
    for (std::uint64_t i = 0; i < stringSize_; ++i) {
        text.push_back(FuzzerLetters[generator.uniformIndex(FuzzerLetters.size())]);
    }
    return ValueString::make(std::move(text));
}

std::shared_ptr<Value> Fuzzer::fuzzBlob() {
    Blob bytes;
    bytes.reserve(blobSize_);
    MinimalStandardGenerator generator(seed());
    for (std::uint64_t i = 0; i < blobSize_; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(generator.uniformIndex(256)));
    }
    return ValueBlob::make(std::move(bytes));
}

std::shared_ptr<Value> Fuzzer::fuzzVec(const std::shared_ptr<TypeVec>& typeVec) {
    const std::shared_ptr<ValueVec> vec = ValueVec::make(typeVec);
    for (std::uint64_t index = 0; index < typeVec->size(); ++index) {
        vec->set(index, fuzzType(typeVec->elementType()));
    }
    return vec;
}

std::shared_ptr<Value> Fuzzer::fuzzMat(const std::shared_ptr<TypeMat>& typeMat) {
    const std::shared_ptr<ValueMat> mat = ValueMat::make(typeMat);
    for (std::uint64_t column = 0; column < typeMat->columns(); ++column) {
        for (std::uint64_t row = 0; row < typeMat->rows(); ++row) {
            mat->set(column, row, fuzzType(typeMat->elementType()));
        }
    }
    return mat;
}

std::shared_ptr<Value> Fuzzer::fuzzTuple(const std::shared_ptr<TypeTuple>& typeTuple) {
    std::vector<std::shared_ptr<Value>> elements;
    elements.reserve(typeTuple->types().size());
    for (const std::shared_ptr<Type>& memberType : typeTuple->types()) {
        elements.push_back(fuzzType(memberType));
    }
    return ValueTuple::make(typeTuple, std::move(elements));
}

std::shared_ptr<Value> Fuzzer::fuzzOptional(const std::shared_ptr<TypeOptional>& typeOptional) {
    MinimalStandardGenerator& generator = seeded_ ? *seeded_ : fuzzerOptionalGenerator(randomDevice_);
    if (generator.uniformIndex(2) == 1) {
        return ValueOptional::make(typeOptional, fuzzType(typeOptional->elementType()));
    }
    return ValueOptional::make(typeOptional);
}

std::shared_ptr<Value> Fuzzer::fuzzVector(const std::shared_ptr<TypeVector>& typeVector) {
    const std::shared_ptr<ValueVector> vector = ValueVector::make(typeVector, false, StreamBinaryCodec::instance());
    for (std::uint64_t i = 0; i < vectorSize_; ++i) {
        vector->append(fuzzType(typeVector->elementType()));
    }
    return vector;
}

std::shared_ptr<Value> Fuzzer::fuzzSet(const std::shared_ptr<TypeSet>& typeSet) {
    const std::shared_ptr<ValueSet> set = ValueSet::make(typeSet);
    for (std::uint64_t i = 0; i < setSize_; ++i) {
        set->add(fuzzType(typeSet->elementType()));
    }
    return set;
}

std::shared_ptr<Value> Fuzzer::fuzzMap(const std::shared_ptr<TypeMap>& typeMap) {
    const std::shared_ptr<ValueMap> map = ValueMap::make(typeMap);
    for (std::uint64_t i = 0; i < mapSize_; ++i) {
        // The key is drawn before its value.
        const std::shared_ptr<Value> key = fuzzType(typeMap->keyType());
        map->set(key, fuzzType(typeMap->elementType()));
    }
    return map;
}

std::shared_ptr<Value> Fuzzer::fuzzXArray(const std::shared_ptr<TypeXArray>& typeXArray) {
    const std::shared_ptr<ValueXArray> xarray = ValueXArray::make(typeXArray);
    for (std::uint64_t i = 0; i < xarraySize_; ++i) {
        xarray->append(fuzzType(typeXArray->elementType()));
    }
    return xarray;
}

std::shared_ptr<Value> Fuzzer::fuzzAny() { return ValueAny::make(fuzzRandom()); }

std::shared_ptr<Value> Fuzzer::fuzzVariant(const std::shared_ptr<TypeVariant>& typeVariant) {
    const std::shared_ptr<Type>& member = typeVariant->types()[pickIndex(typeVariant->types().size())];
    return ValueVariant::make(typeVariant, fuzzType(member));
}

std::shared_ptr<Value> Fuzzer::fuzzEnumeration(const std::shared_ptr<TypeEnumeration>& typeEnumeration) {
    const auto& cases = typeEnumeration->cases();
    // Refused before anything is drawn: there is no case to pick.
    if (cases.empty()) {
        throw std::out_of_range("the enumeration " + typeEnumeration->representation() +
                                " has no case [fuzzEnumeration]");
    }
    return ValueEnumeration::make(typeEnumeration, cases[pickIndex(cases.size())]);
}

std::shared_ptr<Value> Fuzzer::fuzzStructure(const std::shared_ptr<TypeStructure>& typeStructure) {
    const std::shared_ptr<ValueStructure> structure = ValueStructure::make(typeStructure);
    for (const std::shared_ptr<TypeStructureField>& field : typeStructure->fields()) {
        structure->set(field->name(), fuzzType(field->type()));
    }
    return structure;
}

std::shared_ptr<Value> Fuzzer::fuzzKey(const std::shared_ptr<TypeKey>& typeKey) {
    const std::shared_ptr<Type>& element = typeKey->elementType();
    switch (element->typeCode()) {
        case TypeCode::Concept: return ValueKey::make(typeKey, TypeConcept::cast(element), randomUUId());
        case TypeCode::Club: {
            const std::vector<std::shared_ptr<TypeConcept>> members = TypeClub::cast(element)->members();
            if (members.empty()) {
                return ValueKey::make(typeKey);
            }
            return ValueKey::make(typeKey, members[pickIndex(members.size())], randomUUId());
        }
        case TypeCode::AnyConcept: {
            const std::vector<std::shared_ptr<TypeConcept>> concepts = definitions_->concepts();
            if (concepts.empty()) {
                return ValueKey::make(typeKey, TypeConcept::invalidConcept(), randomUUId());
            }
            return ValueKey::make(typeKey, concepts[pickIndex(concepts.size())], randomUUId());
        }
        default: throw PanicErrors::unhandledType(FuzzerComponent, "fuzzKey", typeKey);
    }
}

}  // namespace Zorun
