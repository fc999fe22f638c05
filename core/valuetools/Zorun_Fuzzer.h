#pragma once

#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_Value.h"
#include "core/valuetools/Zorun_MinimalStandardGenerator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace Zorun {

class Type;
class TypeEnumeration;
class TypeMap;
class TypeMat;
class TypeStructure;
class TypeTuple;
class TypeVariant;
class TypeVec;

// Random values of any type a registry can describe, for fuzzing: small numbers, short
// lower-case strings, short blobs and containers, keys over the registry's concepts,
// and any values over a fixed list of candidate types. Every number comes from a
// minimal-standard generator: scalars, whole strings and blobs, and the picks of
// enumerations, variants and keys each seed a fresh one from one 32-bit read of the
// system's random source; the candidate-type pick and the optional presence draw use
// two generators shared by the whole process, seeded on first use. Once reseeded, a
// fuzzer draws everything (those seeds, both picks and the uuids) from one generator of
// its own, so that the same seed and the same calls give the same values. Not safe for
// calls on two threads at once. Errors carry the component "Zorun.Fuzzer".
class Fuzzer {
    struct Token {};

public:
    // Called by make only.
    Fuzzer(Token, DefinitionsConst definitions);

    // A new fuzzer over the registry (moved in); its candidate list is built now: the
    // fifteen primitives bool, uint8 to uint64, int8 to int64, float, double, uuid,
    // blob_id, string, blob, then the registry's enumerations, structures, a key type
    // over each concept and each club, and last key<any_concept>. The sizes start at 3,
    // the blob id option absent. ContainerErrors code 0 ("make") for a null registry;
    // std::random_device's error when the random source cannot be opened.
    static std::shared_ptr<Fuzzer> make(DefinitionsConst definitions);
    // fuzzType of the type by a fuzzer made over the registry with the blob id option.
    static std::shared_ptr<Value> fuzz(const std::shared_ptr<Type>& type, DefinitionsConst definitions,
                                       const std::optional<BlobId>& blobId);

    // From now on every draw comes from a minimal-standard generator seeded with the
    // seed and owned by this fuzzer: the seeds of the fresh generators, the candidate-type
    // and optional draws, and the bytes of every uuid (a version-4 id).
    void reseed(std::uint32_t seed) noexcept;
    // Whether reseed was called.
    bool isSeeded() const noexcept { return seeded_.has_value(); }

    // A new random value of the type, built recursively with the make and mutation
    // operations of the value classes. Throws ContainerErrors code 0 ("fuzzType") for a
    // null type, PanicErrors code 0 ("fuzzType") for concept, club, any_concept and any
    // unknown code, std::out_of_range for an enumeration without case; the errors of
    // the value operations and of allocation (a size too large) pass through.
    std::shared_ptr<Value> fuzzType(const std::shared_ptr<Type>& type);
    // A random value of a type drawn by randomType, not wrapped in an any.
    std::shared_ptr<Value> fuzzRandom();
    // A candidate type drawn uniformly from types() with the shared type generator.
    std::shared_ptr<Type> randomType();
    // The candidate types, fixed at construction.
    const std::vector<std::shared_ptr<Type>>& types() const noexcept { return types_; }

    // The sizes: elements appended to a vector or an xarray, insertions into a set,
    // assignments into a map, characters of a string, bytes of a blob. A setter stores
    // the count as given; it takes effect from the next value.
    std::uint64_t vectorSize() const noexcept { return vectorSize_; }
    void setVectorSize(std::uint64_t size) noexcept { vectorSize_ = size; }
    std::uint64_t setSize() const noexcept { return setSize_; }
    void setSetSize(std::uint64_t size) noexcept { setSize_ = size; }
    std::uint64_t mapSize() const noexcept { return mapSize_; }
    void setMapSize(std::uint64_t size) noexcept { mapSize_ = size; }
    std::uint64_t xarraySize() const noexcept { return xarraySize_; }
    void setXArraySize(std::uint64_t size) noexcept { xarraySize_ = size; }
    std::uint64_t stringSize() const noexcept { return stringSize_; }
    void setStringSize(std::uint64_t size) noexcept { stringSize_ = size; }
    std::uint64_t blobSize() const noexcept { return blobSize_; }
    void setBlobSize(std::uint64_t size) noexcept { blobSize_ = size; }
    // The id every blob_id value holds when present; the invalid id otherwise.
    const std::optional<BlobId>& blobId() const noexcept { return blobId_; }
    void setBlobId(const std::optional<BlobId>& blobId) noexcept { blobId_ = blobId; }

    // The generators of fuzzType, one per kind. bool: a uniform 0 or 1, 1 true. The
    // unsigned integers: 1 to 10; the signed ones: -10 to 10; float and double: -10
    // (inclusive) to 10 (exclusive). blob_id: the option or the invalid id; commit_id:
    // the invalid id; uuid: a fresh random id. string: stringSize letters a to z; blob:
    // blobSize bytes 0 to 255 (both reserve their whole length first, so an impossible
    // length fails at once with std::length_error or std::bad_alloc).
    std::shared_ptr<Value> fuzzBool();
    std::shared_ptr<Value> fuzzUInt8();
    std::shared_ptr<Value> fuzzUInt16();
    std::shared_ptr<Value> fuzzUInt32();
    std::shared_ptr<Value> fuzzUInt64();
    std::shared_ptr<Value> fuzzInt8();
    std::shared_ptr<Value> fuzzInt16();
    std::shared_ptr<Value> fuzzInt32();
    std::shared_ptr<Value> fuzzInt64();
    std::shared_ptr<Value> fuzzFloat();
    std::shared_ptr<Value> fuzzDouble();
    std::shared_ptr<Value> fuzzBlobId();
    std::shared_ptr<Value> fuzzCommitId();
    std::shared_ptr<Value> fuzzUUId();
    std::shared_ptr<Value> fuzzString();
    std::shared_ptr<Value> fuzzBlob();
    // vec and mat: every number replaced by a random one (mat columns outermost); tuple:
    // one random value per member; optional: present on a 1 from the shared optional
    // generator; vector (generic store, binary codec), set, map and xarray: their size
    // of appends, insertions (an equal member is not added again), assignments (a key
    // drawn again replaces its entry) or appends at new positions; any: a random value
    // of a random candidate type; variant: a member picked uniformly; enumeration: a case
    // picked uniformly (std::out_of_range, before any draw, when there is none);
    // structure: every field in order; key: an instance of the concept, of a member of
    // the club (the default key when it has none), or of a registry concept (the invalid
    // concept when there is none) for any_concept, with a fresh instance id.
    std::shared_ptr<Value> fuzzVec(const std::shared_ptr<TypeVec>& typeVec);
    std::shared_ptr<Value> fuzzMat(const std::shared_ptr<TypeMat>& typeMat);
    std::shared_ptr<Value> fuzzTuple(const std::shared_ptr<TypeTuple>& typeTuple);
    std::shared_ptr<Value> fuzzOptional(const std::shared_ptr<TypeOptional>& typeOptional);
    std::shared_ptr<Value> fuzzVector(const std::shared_ptr<TypeVector>& typeVector);
    std::shared_ptr<Value> fuzzSet(const std::shared_ptr<TypeSet>& typeSet);
    std::shared_ptr<Value> fuzzMap(const std::shared_ptr<TypeMap>& typeMap);
    std::shared_ptr<Value> fuzzXArray(const std::shared_ptr<TypeXArray>& typeXArray);
    std::shared_ptr<Value> fuzzAny();
    std::shared_ptr<Value> fuzzVariant(const std::shared_ptr<TypeVariant>& typeVariant);
    std::shared_ptr<Value> fuzzEnumeration(const std::shared_ptr<TypeEnumeration>& typeEnumeration);
    std::shared_ptr<Value> fuzzStructure(const std::shared_ptr<TypeStructure>& typeStructure);
    std::shared_ptr<Value> fuzzKey(const std::shared_ptr<TypeKey>& typeKey);

private:
    // One 32-bit read of the random source (or of the seeded generator), the seed of a
    // fresh generator.
    std::uint32_t seed();
    // A fresh random uuid: UUId::create, or one from the seeded generator.
    UUId randomUUId();
    // A uniform integer in low to high from a freshly seeded generator, as the number
    // value of the code.
    template <TypeCode Code>
    std::shared_ptr<Value> fuzzInteger(std::int64_t low, std::int64_t high);
    // A uniform index below count from a freshly seeded generator.
    std::uint64_t pickIndex(std::uint64_t count);

    const DefinitionsConst definitions_;
    std::optional<BlobId> blobId_;
    std::uint64_t vectorSize_ = 3;
    std::uint64_t setSize_ = 3;
    std::uint64_t mapSize_ = 3;
    std::uint64_t xarraySize_ = 3;
    std::uint64_t stringSize_ = 3;
    std::uint64_t blobSize_ = 3;
    std::random_device randomDevice_;
    std::optional<MinimalStandardGenerator> seeded_;
    const std::vector<std::shared_ptr<Type>> types_;
};

}  // namespace Zorun
