/*
 * Builds test inputs in two steps: type() draws a type, and value() walks that type and builds a
 * value to match it, recursing through members, elements and fields. Two budgets bound the work:
 * depth limits how far types nest, while room limits how many elements the growing containers get
 * and when an Any stops drawing new types. All draws come from one generator, so what a call gives
 * depends on the draws made before it. The registry supplies the enumeration, structure and key
 * types, and must outlive the object, which keeps only a reference to it.
 */
#pragma once

// Seeded random types (nested to a depth) and random values of them, of every type
// code, for holding the codecs against their tree oracle: numbers drawn from the edges
// (the ends of each integer range, -0.0, NaN, the infinities, subnormals, doubles whose
// shortest form is long) as often as from the whole range, strings of control
// characters, escapes, non-ASCII text and now and then a byte that is not UTF-8.

#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeEnumerationCase.h"
#include "core/types/Zorun_TypeVariant.h"
#include "values/ValueFixtures.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Zorun::Testing {

class JsonRandomValues {
public:
    JsonRandomValues(std::uint64_t seed, const ValueRegistry& registry) : random_(seed), registry_(registry) {
        // Record is defined in the registry's own definitions, so the type is there wherever those
        // definitions are passed to a decoder. Its fields are declared out of alphabetical order,
        // and they cover an integer, a vector of structures, an Any and an Optional.
        const auto descriptor = TypeStructureDescriptor::make("Record", "");
        descriptor->addField("zeta", TypeInt64::instance(), "");
        descriptor->addField("alpha", TypeVector::make(registry.point), "");
        descriptor->addField("mid", TypeAny::instance(), "");
        descriptor->addField("Beta", TypeOptional::make(TypeString::instance()), "");
        record_ = registry.definitions->createStructure(Garden, descriptor);
    }

    // Whether strings may hold bytes that are not UTF-8.
    void allowInvalidText(bool allow) { invalidText_ = allow; }

    const std::shared_ptr<TypeStructure>& record() const { return record_; }

    std::shared_ptr<Type> type(int depth) {
        // leaf() names picks 0 to 11 and gives a number for the other ten. Above depth 0 eleven
        // composite kinds are added, so a third of the draws nest: pick 25 is 25 - 22 = 3, an
        // Optional. These counts must stay in step with the two switches.
        const int leaves = 22;
        const int kinds = depth > 0 ? leaves + 11 : leaves;
        const int pick = below(kinds);
        if (pick < leaves) {
            return leaf(pick);
        }
        switch (pick - leaves) {
            case 0: return TypeVec::make(number(), 1 + below(4));
            case 1: return TypeMat::make(number(), 1 + below(3), 1 + below(3));
            case 2: {
                std::vector<std::shared_ptr<Type>> members;
                // Zero to three members, so the empty tuple is drawn too.
                for (int index = below(4); index > 0; --index) {
                    members.push_back(type(depth - 1));
                }
                return TypeTuple::make(std::move(members));
            }
            case 3: return TypeOptional::make(type(depth - 1));
            case 4: return TypeVector::make(type(depth - 1));
            case 5: return TypeSet::make(type(depth - 1));
            case 6: return TypeMap::make(type(depth - 1), type(depth - 1));
            case 7: return TypeXArray::make(type(depth - 1));
            case 8: return TypeVariant::make({TypeString::instance(), number(), TypeVector::make(type(depth - 1))});
            case 9: return record_;
            default: return TypeAny::instance();
        }
    }

    std::shared_ptr<Value> value(const std::shared_ptr<Type>& type) { return valueAt(type, 3); }

    // A double from the edges or from the whole range of bits.
    double edgeDouble() {
        // max() and the last entry are the same double, as are denorm_min() and 5e-324, so these
        // two are drawn twice as often as the other entries.
        static const double edges[] = {0.0,
                                       -0.0,
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::lowest(),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::denorm_min(),
                                       0.1,
                                       1.0 / 3.0,
                                       1e16,
                                       1e17,
                                       123456789012345678.0,
                                       1e-4,
                                       1e-5,
                                       2.5e-7,
                                       9007199254740993.0,
                                       5e-324,
                                       1.7976931348623157e308};
        if (below(2) == 0) {
            return edges[below(std::size(edges))];
        }
        // The other half of the draws takes 64 random bits as a double, which can give NaN and
        // infinities as well. memcpy does this without breaking the aliasing rules.
        const std::uint64_t bits = random_();
        double number = 0;
        std::memcpy(&number, &bits, sizeof number);
        return number;
    }

    // A text of the pieces: printable ASCII, every control character, the escapes,
    // two-, three- and four-byte characters, and (when allowed) a stray byte.
    std::string text() {
        // Each piece is a whole character, so joining them in any order stays valid UTF-8.
        static const char* const pieces[] = {"a", "Z", " ", "\"", "\\", "/", "\x7f", "\xC3\xA9", "\xE2\x82\xAC",
                                             "\xF0\x9D\x84\x9E", "\xEF\xBF\xBF", "\xED\x9F\xBF", "\xF4\x8F\xBF\xBF"};
        static const char* const invalid[] = {"\xFF", "\x80", "\xC3", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80"};
        std::string result;
        for (int count = below(6); count > 0; --count) {
            // Of the 20 picks, 0 to 2 give a control character. Pick 3 gives an invalid piece one
            // time in eight when that is allowed, so about 1 piece in 160, and otherwise ends in
            // the valid branch. below(8) is drawn only when invalid text is allowed, so the
            // setting also changes the draws that follow.
            const int pick = below(20);
            if (pick < 3) {
                result.push_back(static_cast<char>(below(0x20)));
            } else if (pick == 3 && invalidText_ && below(8) == 0) {
                result += invalid[below(std::size(invalid))];
            } else {
                result += pieces[below(std::size(pieces))];
            }
        }
        return result;
    }

private:
    // Gives 0 to count - 1. count must not be zero, since the modulo would divide by it.
    int below(std::size_t count) { return static_cast<int>(random_() % count); }

    std::shared_ptr<Type> number() {
        static const std::vector<std::shared_ptr<Type>> numbers = {
            TypeUInt8::instance(), TypeUInt16::instance(), TypeUInt32::instance(), TypeUInt64::instance(),
            TypeInt8::instance(),  TypeInt16::instance(),  TypeInt32::instance(),  TypeInt64::instance(),
            TypeFloat::instance(), TypeDouble::instance()};
        return numbers[below(numbers.size())];
    }

    std::shared_ptr<Type> leaf(int pick) {
        switch (pick) {
            case 0: return TypeVoid::instance();
            case 1: return TypeBool::instance();
            case 2: return TypeBlobId::instance();
            case 3: return TypeCommitId::instance();
            case 4: return TypeUUId::instance();
            // Two picks lead to a string, which makes it twice as likely as the other named
            // leaves.
            case 5:
            case 6: return TypeString::instance();
            case 7: return TypeBlob::instance();
            case 8: return registry_.color;
            case 9: return registry_.point;
            case 10: return TypeKey::make(registry_.vehicle);
            case 11: return TypeKey::make(registry_.fleet);
            default: return number();
        }
    }

    template <typename Integer>
    Integer integer() {
        // Half of the draws are an end of the range, a quarter for each end; for unsigned types
        // the lower one is 0. The rest keep the low bits of a random word.
        if (below(2) == 0) {
            return below(2) == 0 ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
        }
        return static_cast<Integer>(random_());
    }

    UUId uuid() {
        // Filled with random bytes as they come, with no version or variant bits set.
        UUId::Bytes bytes{};
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random_());
        }
        return UUId(bytes);
    }

    template <typename Id>
    Id digest() {
        // Works for an id type that has a Bytes array and a constructor from it, as BlobId and
        // CommitId do.
        typename Id::Bytes bytes{};
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random_());
        }
        return Id(bytes);
    }

    std::shared_ptr<Value> valueAt(const std::shared_ptr<Type>& type, int room) {
        // The element count for containers of free size: 0 to 3, and 0 once room is used up. It is
        // drawn before the switch, so even a Bool spends a draw on it while room is left. Vec,
        // Mat, Tuple and Structure still build their parts without room, since their shape demands
        // them, so room can go below zero; hence the tests with > and <=. The recursion ends
        // because a type is finite and Any stops drawing new ones.
        const int count = room > 0 ? below(4) : 0;
        switch (type->typeCode()) {
            case TypeCode::Void: return ValueVoid::make();
            case TypeCode::Bool: return ValueBool::make(below(2) == 0);
            case TypeCode::UInt8: return ValueUInt8::make(integer<std::uint8_t>());
            case TypeCode::UInt16: return ValueUInt16::make(integer<std::uint16_t>());
            case TypeCode::UInt32: return ValueUInt32::make(integer<std::uint32_t>());
            case TypeCode::UInt64: return ValueUInt64::make(integer<std::uint64_t>());
            case TypeCode::Int8: return ValueInt8::make(integer<std::int8_t>());
            case TypeCode::Int16: return ValueInt16::make(integer<std::int16_t>());
            case TypeCode::Int32: return ValueInt32::make(integer<std::int32_t>());
            case TypeCode::Int64: return ValueInt64::make(integer<std::int64_t>());
            case TypeCode::Float: return ValueFloat::make(static_cast<float>(edgeDouble()));
            case TypeCode::Double: return ValueDouble::make(edgeDouble());
            case TypeCode::BlobId: return ValueBlobId::make(digest<BlobId>());
            case TypeCode::CommitId: return ValueCommitId::make(digest<CommitId>());
            case TypeCode::UUId: return ValueUUId::make(uuid());
            case TypeCode::String: return ValueString::make(text());
            case TypeCode::Blob: {
                Blob bytes(static_cast<std::size_t>(below(7)));
                for (std::uint8_t& byte : bytes) {
                    byte = static_cast<std::uint8_t>(random_());
                }
                return ValueBlob::make(std::move(bytes));
            }
            case TypeCode::Vec: {
                const auto typeVec = TypeVec::cast(type);
                const auto vec = ValueVec::make(typeVec);
                for (std::uint64_t index = 0; index < typeVec->size(); ++index) {
                    vec->set(index, valueAt(typeVec->elementType(), room - 1));
                }
                return vec;
            }
            case TypeCode::Mat: {
                const auto typeMat = TypeMat::cast(type);
                const auto mat = ValueMat::make(typeMat);
                // One flat index covers all the cells, so the fill needs no row or column order.
                for (std::uint64_t index = 0; index < typeMat->elementCount(); ++index) {
                    mat->set(index, valueAt(typeMat->elementType(), room - 1));
                }
                return mat;
            }
            case TypeCode::Tuple: {
                const auto typeTuple = TypeTuple::cast(type);
                std::vector<std::shared_ptr<Value>> members;
                for (const std::shared_ptr<Type>& member : typeTuple->types()) {
                    members.push_back(valueAt(member, room - 1));
                }
                return ValueTuple::make(typeTuple, std::move(members));
            }
            case TypeCode::Optional: {
                const auto typeOptional = TypeOptional::cast(type);
                // One in three is left empty, whatever the room.
                if (below(3) == 0) {
                    return ValueOptional::make(typeOptional);
                }
                return ValueOptional::make(typeOptional, valueAt(typeOptional->elementType(), room - 1));
            }
            case TypeCode::Vector: {
                const auto typeVector = TypeVector::cast(type);
                const auto vector = ValueVector::make(typeVector, false, nullptr);
                for (int index = 0; index < count; ++index) {
                    vector->append(valueAt(typeVector->elementType(), room - 1));
                }
                return vector;
            }
            case TypeCode::Set: {
                const auto typeSet = TypeSet::cast(type);
                const auto set = ValueSet::make(typeSet);
                for (int index = 0; index < count; ++index) {
                    // Equal elements can be drawn, above all for a Bool or Void element type, so
                    // count is the number of adds and the set may end up smaller.
                    set->add(valueAt(typeSet->elementType(), room - 1));
                }
                return set;
            }
            case TypeCode::Map: {
                const auto typeMap = TypeMap::cast(type);
                const auto map = ValueMap::make(typeMap);
                for (int index = 0; index < count; ++index) {
                    map->set(valueAt(typeMap->keyType(), room - 1), valueAt(typeMap->elementType(), room - 1));
                }
                return map;
            }
            case TypeCode::XArray: {
                const auto typeXArray = TypeXArray::cast(type);
                const auto xarray = ValueXArray::make(typeXArray);
                for (int index = 0; index < count; ++index) {
                    // The position is kept in a variable so that the element just inserted can be
                    // disabled again. About a third are, which gives the codecs arrays with
                    // disabled positions in them.
                    const UUId position = uuid();
                    xarray->insert(UUId::nil(), valueAt(typeXArray->elementType(), room - 1), position);
                    if (below(3) == 0) {
                        xarray->disablePosition(position);
                    }
                }
                return xarray;
            }
            case TypeCode::Any:
                // An Any is the one place where building a value draws a new type, so the
                // recursion needs its stop here. With room left, one in four is empty anyway.
                if (room <= 0 || below(4) == 0) {
                    return ValueAny::make(nullptr);
                }
                // this-> is needed because the parameter named type hides the method. Depth 1
                // keeps the new type shallow.
                return ValueAny::make(valueAt(this->type(1), room - 1));
            case TypeCode::Variant: {
                const auto typeVariant = TypeVariant::cast(type);
                const auto& members = typeVariant->types();
                return ValueVariant::make(typeVariant, valueAt(members[below(members.size())], room - 1));
            }
            case TypeCode::Enumeration: {
                const auto typeEnumeration = TypeEnumeration::cast(type);
                // The case is chosen by its index, held in one byte. The enumeration needs at
                // least one case, or below() would divide by zero.
                return ValueEnumeration::make(typeEnumeration,
                                              static_cast<std::uint8_t>(below(typeEnumeration->cases().size())));
            }
            case TypeCode::Structure: {
                const auto typeStructure = TypeStructure::cast(type);
                const auto structure = ValueStructure::make(typeStructure);
                for (const auto& field : typeStructure->fields()) {
                    structure->set(field->name(), valueAt(field->type(), room - 1));
                }
                return structure;
            }
            case TypeCode::Key: {
                const auto typeKey = TypeKey::cast(type);
                // Both key types that leaf() can draw, on vehicle and on fleet, get a key made
                // with car or vehicle.
                return ValueKey::make(typeKey, below(2) == 0 ? registry_.car : registry_.vehicle, uuid());
            }
            // A type code without a case gives a null pointer, which the containers above would
            // pass on as an element. A new type code needs a case here as well as a way to be
            // drawn in type() or leaf().
            default: return nullptr;
        }
    }

    // Gives 64 bits per draw, as edgeDouble() and the 64-bit integers need.
    std::mt19937_64 random_;
    const ValueRegistry& registry_;
    std::shared_ptr<TypeStructure> record_;
    bool invalidText_ = false;
};

}  // namespace Zorun::Testing
