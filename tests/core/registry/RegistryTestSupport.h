/*
 * Gives tests short ways to build descriptors and to spell out the bytes they expect. The
 * descriptor functions fill a freshly made descriptor in list order and return it under shared
 * ownership. The byte builder appends to one buffer through chained calls, so the order of the
 * calls is the order of the bytes.
 */
#pragma once

// Name spaces, a small registry and byte helpers shared by the registry tests.

#include "core/foundation/Zorun_Blob.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun::Testing {

// Fixed uuids keep encoded bytes the same from run to run, and inline gives all sources that
// include the header one shared object.
inline const NameSpace Geo(UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Geo");
inline const NameSpace Blog(UUId("0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f"), "Blog");
inline const NameSpace Tools(UUId("a0a1a2a3-b4b5-4c6c-8d7d-e8e9eaebeced"), "Tools");

inline std::shared_ptr<TypeEnumerationDescriptor> enumerationDescriptor(const std::string& name,
                                                                         std::initializer_list<const char*> cases) {
    auto descriptor = TypeEnumerationDescriptor::make(name, "");
    for (const char* caseName : cases) {
        descriptor->addCase(caseName, "");
    }
    return descriptor;
}

inline std::shared_ptr<TypeStructureDescriptor> structureDescriptor(
    const std::string& name, std::initializer_list<std::pair<const char*, std::shared_ptr<Type>>> fields) {
    auto descriptor = TypeStructureDescriptor::make(name, "");
    for (const auto& [fieldName, type] : fields) {
        descriptor->addField(fieldName, type, "");
    }
    return descriptor;
}

// Bytes of the binary codec: little-endian numbers, strings as a uint64 length and
// their bytes, uuids as their 16 bytes.
class Bytes {
public:
    Bytes& u8(std::uint8_t value) {
        blob_.push_back(value);
        return *this;
    }
    // Shifts of 0, 8 and on to 56 put the lowest byte first: 0x0102 gives 02 01 and then six zero
    // bytes.
    Bytes& u64(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) {
            blob_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
        return *this;
    }
    Bytes& boolean(bool value) { return u8(value ? 1 : 0); }
    // The length counts bytes, without a terminator: "Geo" takes 8 + 3 bytes, an empty string just
    // eight zeros.
    Bytes& text(const std::string& value) {
        u64(value.size());
        blob_.insert(blob_.end(), value.begin(), value.end());
        return *this;
    }
    Bytes& uuid(const UUId& id) {
        // One local array serves both iterators, which must belong to the same object.
        const UUId::Bytes bytes = id.bytes();
        blob_.insert(blob_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // The head of a definition: name-space uuid and name, name, documentation.
    Bytes& head(const NameSpace& nameSpace, const std::string& name, const std::string& documentation) {
        return uuid(nameSpace.uuid()).text(nameSpace.name()).text(name).text(documentation);
    }
    // Refers to the member, so the result must not outlive this object, such as a temporary the
    // calls were chained on.
    const Blob& blob() const noexcept { return blob_; }

private:
    Blob blob_;
};

}  // namespace Zorun::Testing
