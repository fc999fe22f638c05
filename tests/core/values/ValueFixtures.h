/*
 * Builds a registry of sample types and, from it, a list of values whose index in the list equals
 * their type code. Tests make a ValueRegistry first and pass it to valuePerTypeCode, because the
 * enumeration, structure and key samples use types that it holds. The fixed ids keep the encoded
 * samples the same from run to run. Beside them stand a type and a value with a code outside the
 * list, for the paths that must deal with an unknown kind, and a helper that spells out a 64-bit
 * count as expected bytes.
 */
#pragma once

// A small registry and one value of each type code 0 to 29, with contents other than
// the defaults, shared by the tests of the value writer, reader, codecs and copies.

#include "SequenceFixtures.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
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
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Zorun::Testing {

// Fixed ids for the positions of the sample xarray; ids created afresh would change its bytes on
// each run.
inline const UUId FirstPosition("11111111-1111-4111-8111-111111111111");
inline const UUId SecondPosition("22222222-2222-4222-8222-222222222222");
inline const UUId InstanceId("0a0b0c0d-0e0f-4001-8203-040506070809");

// A type of a code that no kind has, standing for a corrupt type.
class UnknownKindType final : public Type {
public:
    // Code 40 lies beyond the last sample code, 29, so a switch over the known kinds finds no case
    // for it.
    UnknownKindType() : Type(static_cast<TypeCode>(40), UUId()) {}
    using Type::representation;
    // Overriding this one overload would hide the others of the base class, which the using
    // declaration brings back into view.
    std::string representation(const NameSpace&) const override { return "unknown"; }
};

// A value of that code.
class UnknownKindValue final : public Value {
public:
    TypeCode typeCode() const override { return static_cast<TypeCode>(40); }
    // Each call makes a new type object, so two results must not be compared by pointer.
    std::shared_ptr<Type> type() const override { return std::make_shared<UnknownKindType>(); }
    // Accepts whatever type is expected, so a test gets past the type check and on to the code
    // that looks at the type code.
    void checkType(const std::string&, const std::string&, const Type*) const override {}
    std::string representation() const override { return "?"; }
    std::string description() const override { return "?"; }
    std::string description(const NameSpace&) const override { return "?"; }
    std::uint64_t hash() const override { return 0; }
    // Not equal even to itself, and compare answers 0 in both directions. Such a value has no
    // consistent order and does not suit sets or map keys.
    bool equal(const std::shared_ptr<Value>&) const override { return false; }
    std::uint8_t compare(const std::shared_ptr<Value>&) const override { return 0; }
};

// The eight bytes of a little-endian uint64 (a count or a length), as hexadecimal
// pairs separated by blanks.
inline std::string count(std::uint64_t number) {
    std::string text;
    for (int byte = 0; byte < 8; ++byte) {
        // Room for a blank, two digits and the closing null, which is the longest piece written.
        char pair[4];
        std::snprintf(pair, sizeof pair, byte == 0 ? "%02X" : " %02X", static_cast<unsigned>(number & 0xff));
        text += pair;
        // Shifting after the byte is written moves the next higher one into the low eight bits, so
        // eight rounds use up the whole number.
        number >>= 8;
    }
    return text;
}

// A registry with the concepts Vehicle and its child Car, the club Fleet, and the
// enumeration and structure types the samples use.
struct ValueRegistry {
    // Members are initialized in the order they are declared. definitions has to stay first
    // because the others are created through it, and vehicle has to stay before car, which takes
    // it as parent.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<TypeConcept> vehicle = definitions->createConcept(Garden, "Vehicle", "");
    std::shared_ptr<TypeConcept> car = definitions->createConcept(Garden, "Car", vehicle, "");
    std::shared_ptr<TypeClub> fleet = definitions->createClub(Garden, "Fleet", "");
    // The lambda runs at once and returns the finished descriptor, so the cases are in place
    // before the type is created.
    std::shared_ptr<TypeEnumeration> color = definitions->createEnumeration(Garden, [] {
        const auto descriptor = TypeEnumerationDescriptor::make("Color", "");
        for (const char* name : {"Red", "Green", "Blue"}) {
            descriptor->addCase(name, "");
        }
        return descriptor;
    }());
    std::shared_ptr<TypeStructure> point = definitions->createStructure(Garden, [] {
        const auto descriptor = TypeStructureDescriptor::make("Point", "");
        descriptor->addField("x", TypeDouble::instance(), "");
        descriptor->addField("label", TypeString::instance(), "");
        return descriptor;
    }());
};

// The vector uses the generic store, so tests of packing start from an unpacked original. An empty
// list gives an empty vector.
inline std::shared_ptr<ValueVector> int32Vector(std::initializer_list<std::int32_t> numbers) {
    const auto vector = ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr);
    for (const std::int32_t number : numbers) {
        vector->append(int32Value(number));
    }
    return vector;
}

// One value of each type code, in code order, with contents other than the defaults.
inline std::vector<std::shared_ptr<Value>> valuePerTypeCode(const ValueRegistry& registry) {
    // The braces set all bytes to zero before single ones are changed. Marking byte 0 and byte 19
    // shows a reversed or shortened id, which equal bytes would hide.
    BlobId::Bytes blobBytes{};
    blobBytes[0] = 0xab;
    blobBytes[19] = 0x01;
    CommitId::Bytes commitBytes{};
    commitBytes[1] = 0xcd;

    const auto vec = ValueVec::make(TypeVec::make(TypeFloat::instance(), 3));
    for (std::uint64_t i = 0; i < 3; ++i) {
        vec->set(i, ValueFloat::make(1.5f + static_cast<float>(i)));
    }
    const auto mat = ValueMat::make(TypeMat::make(TypeInt16::instance(), 2, 3));
    // The matrix is filled by one running index over its 2 * 3 cells with the values -1 to -6, all
    // different, so a swapped cell is noticed. The index is unsigned and is turned into an int
    // before the subtraction.
    for (std::uint64_t i = 0; i < 6; ++i) {
        mat->set(i, ValueInt16::make(static_cast<std::int16_t>(-1 - static_cast<int>(i))));
    }
    const auto tuple = ValueTuple::make(TypeTuple::make({TypeInt8::instance(), TypeString::instance()}),
                                        {ValueInt8::make(-2), stringValue("t")});
    const auto optional = ValueOptional::make(TypeOptional::make(TypeString::instance()), stringValue("x"));
    const auto set = ValueSet::make(TypeSet::make(TypeString::instance()));
    // The entries go in as b, then a, against their sorted order, and so do those of the map
    // below. A form that depended on insertion would show.
    set->add(stringValue("b"));
    set->add(stringValue("a"));
    const auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeUInt8::instance()));
    map->set(stringValue("b"), uint8Value(2));
    map->set(stringValue("a"), uint8Value(1));
    const auto xarray = ValueXArray::make(TypeXArray::make(TypeInt32::instance()));
    xarray->insert(UUId::nil(), int32Value(7), FirstPosition);
    xarray->insert(UUId::nil(), int32Value(8), SecondPosition);
    // One position stays enabled and one is disabled, so the sample covers both states.
    xarray->disablePosition(SecondPosition);
    const auto stringVector = ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr);
    stringVector->append(stringValue("in"));
    const auto variant = ValueVariant::make(TypeVariant::make({TypeInt32::instance(), TypeString::instance()}),
                                            stringValue("v"));
    const auto structure = ValueStructure::make(registry.point);
    structure->set("x", doubleValue(-0.25));
    structure->set("label", stringValue("p"));
    // The key type is made for Vehicle while the key names the child concept Car, so the two
    // concepts differ and must not be mixed up.
    const auto key = ValueKey::make(TypeKey::make(registry.vehicle), registry.car, InstanceId);

    // The position in this list is the type code, from 0 for void to 29 for key. A new entry
    // belongs at the index of its code, or the codes printed by the tests no longer lead to the
    // right sample. Several numbers need their full width: 65000 does not fit a signed 16-bit
    // number, and the uint64 is the largest there is.
    return {
        ValueVoid::make(),
        ValueBool::trueValue(),
        ValueUInt8::make(200),
        ValueUInt16::make(65000),
        ValueUInt32::make(4000000000u),
        ValueUInt64::make(18446744073709551615ull),
        ValueInt8::make(-5),
        ValueInt16::make(-300),
        ValueInt32::make(-70000),
        ValueInt64::make(-9000000000ll),
        ValueFloat::make(1.5f),
        ValueDouble::make(-0.25),
        ValueBlobId::make(BlobId(blobBytes)),
        ValueCommitId::make(CommitId(commitBytes)),
        ValueUUId::make(InstanceId),
        stringValue("h\xC3\xA9llo"),
        ValueBlob::make(Blob{1, 2, 3}),
        vec,
        mat,
        tuple,
        optional,
        int32Vector({1, 2, 3}),
        set,
        map,
        xarray,
        ValueAny::make(stringVector),
        variant,
        ValueEnumeration::make(registry.color, std::string("Blue")),
        structure,
        key,
    };
}

}  // namespace Zorun::Testing
