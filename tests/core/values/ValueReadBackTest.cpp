// The differential suite of the core: seeded random values of a table of types (empty,
// of one element and of many, nested to depth 3) and the values of every type code,
// each read back through every binary and text path of the core, must answer every
// operation of its class as the value made does, and every mutation applied to both
// must leave them alike. The tables are over types, paths and operations, so a new
// internal form that a path gives a value is met without a new test.

#include "ValueFixtures.h"
#include "core/json/Zorun_JsonValueDecoder.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryWriter.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/streams/Zorun_StreamWriterBlob.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorStoring.h"
#include "core/values/Zorun_ValueWriter.h"
#include "core/valuetools/Zorun_Fuzzer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Zorun::ValueReadBackTests {
namespace {

using Testing::ValueRegistry;

// A registry with a structure of numbers and short texts (read in blocks) beside the
// fixtures' own.
struct ReadBackRegistry : ValueRegistry {
    std::shared_ptr<TypeStructure> flat = definitions->createStructure(Testing::Garden, [] {
        const auto descriptor = TypeStructureDescriptor::make("Flat", "");
        descriptor->addField("b", TypeBool::instance(), "");
        descriptor->addField("i", TypeInt32::instance(), "");
        descriptor->addField("d", TypeDouble::instance(), "");
        descriptor->addField("s", TypeString::instance(), "");
        descriptor->addField("a", TypeAny::instance(), "");
        return descriptor;
    }());
};

std::shared_ptr<StreamCodecInstancing> codecNamed(const std::string& name) {
    if (name == "raw") {
        return StreamRawCodec::instance();
    }
    return name == "token" ? std::shared_ptr<StreamCodecInstancing>(StreamTokenBinaryCodec::instance())
                           : std::shared_ptr<StreamCodecInstancing>(StreamBinaryCodec::instance());
}

// The types, each with the size of its "many" values.
std::vector<std::pair<std::shared_ptr<Type>, std::uint64_t>> readBackTypes(const ReadBackRegistry& registry) {
    const std::vector<std::shared_ptr<Type>> numbers = {
        TypeUInt8::instance(), TypeUInt16::instance(), TypeUInt32::instance(), TypeUInt64::instance(),
        TypeInt8::instance(),  TypeInt16::instance(),  TypeInt32::instance(),  TypeInt64::instance(),
        TypeFloat::instance(), TypeDouble::instance()};
    std::vector<std::pair<std::shared_ptr<Type>, std::uint64_t>> types;
    for (const auto& number : numbers) {
        types.emplace_back(TypeVector::make(number), 300);
        types.emplace_back(TypeOptional::make(TypeVector::make(number)), 120);
    }
    const std::shared_ptr<Type> flat = registry.flat;
    for (const std::shared_ptr<Type>& element :
         {flat, std::shared_ptr<Type>(registry.point), std::shared_ptr<Type>(TypeString::instance()),
          std::shared_ptr<Type>(TypeBool::instance()), std::shared_ptr<Type>(TypeUUId::instance()),
          std::shared_ptr<Type>(TypeVec::make(TypeFloat::instance(), 3)),
          std::shared_ptr<Type>(TypeTuple::make({TypeInt32::instance(), TypeString::instance()})),
          std::shared_ptr<Type>(registry.color), std::shared_ptr<Type>(TypeKey::make(registry.vehicle)),
          std::shared_ptr<Type>(TypeAny::instance())}) {
        types.emplace_back(TypeVector::make(element), element == TypeAny::instance() ? 10 : 100);
    }
    types.emplace_back(flat, 1);
    types.emplace_back(TypeSet::make(TypeInt32::instance()), 40);
    types.emplace_back(TypeMap::make(TypeString::instance(), TypeVector::make(TypeDouble::instance())), 12);
    types.emplace_back(TypeXArray::make(flat), 40);
    types.emplace_back(TypeVector::make(TypeVector::make(TypeInt16::instance())), 12);
    types.emplace_back(TypeVector::make(TypeVector::make(flat)), 12);
    types.emplace_back(TypeVector::make(TypeVector::make(TypeVector::make(TypeUInt8::instance()))), 6);
    types.emplace_back(TypeMap::make(TypeInt32::instance(), TypeVector::make(TypeVector::make(flat))), 5);
    types.emplace_back(TypeTuple::make({TypeVector::make(TypeFloat::instance()), flat}), 100);
    types.emplace_back(TypeVariant::make({TypeVector::make(TypeInt64::instance()), TypeString::instance()}), 100);
    return types;
}

struct Sample {
    std::string name;
    std::shared_ptr<Value> value;
};

// Seeded random values of every type, empty, of one element and many, then one value
// of each type code (the fixtures' edge values).
std::vector<Sample> readBackSamples(const ReadBackRegistry& registry) {
    const std::shared_ptr<Fuzzer> fuzzer = Fuzzer::make(registry.definitions);
    fuzzer->reseed(20240611);
    std::vector<Sample> samples;
    for (const auto& [type, many] : readBackTypes(registry)) {
        for (const std::uint64_t size : {std::uint64_t{0}, std::uint64_t{1}, many}) {
            fuzzer->setVectorSize(size);
            fuzzer->setSetSize(size);
            fuzzer->setMapSize(size);
            fuzzer->setXArraySize(size);
            fuzzer->setStringSize(size % 40);
            samples.push_back({type->representation() + " of " + std::to_string(size), fuzzer->fuzzType(type)});
        }
    }
    for (const std::shared_ptr<Value>& value : Testing::valuePerTypeCode(registry)) {
        if (value->typeCode() != TypeCode::Void) {
            samples.push_back({"code " + value->type()->representation(), value});
        }
    }
    return samples;
}

// Paths: each reads the value back afresh.
using ReadBack = std::function<std::shared_ptr<Value>(const std::shared_ptr<Value>&)>;

// The value made anew: a vector by makeForAppends and append of each element made anew,
// any other value copied.
std::shared_ptr<Value> appendedAnew(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Vector) {
        return Value::copy(value);
    }
    const auto& vector = static_cast<const ValueVector&>(*value);
    const std::shared_ptr<ValueVector> made = ValueVector::makeForAppends(vector.typeVector());
    for (std::uint64_t index = 0; index < vector.size(); ++index) {
        made->append(appendedAnew(vector.at(index)));
    }
    return made;
}

std::vector<std::pair<std::string, ReadBack>> readBackPaths(const ReadBackRegistry& registry) {
    std::vector<std::pair<std::string, ReadBack>> paths;
    const DefinitionsConst definitions = registry.definitions;
    for (const char* codec : {"binary", "raw", "token"}) {
        for (const bool packed : {false, true}) {
            paths.emplace_back(std::string("decode ") + codec + (packed ? " packed" : ""),
                               [definitions, packed, instancing = codecNamed(codec)](const std::shared_ptr<Value>& v) {
                                   return ValueDecoder::decode(ValueEncoder::encode(v, instancing), instancing,
                                                               v->type(), definitions, packed);
                               });
        }
    }
    // A vector of numbers read in runs, made again around its runs in one allocation.
    paths.emplace_back("numbers in one allocation", [definitions](const std::shared_ptr<Value>& v) {
        const std::shared_ptr<StreamCodecInstancing> binary = codecNamed("binary");
        std::shared_ptr<Value> read = ValueDecoder::decode(ValueEncoder::encode(v, binary), binary, v->type(),
                                                           definitions, false);
        if (read->typeCode() != TypeCode::Vector) {
            return read;
        }
        const auto& vector = static_cast<const ValueVector&>(*read);
        const ValueNumberRuns* runs = vector.store()->numberRuns();
        return runs == nullptr ? read : ValueVector::makeOfNumbers(vector.typeVector(), ValueNumberRuns(*runs));
    });
    // A vector made to be appended to and given its elements one by one (made so in
    // turn when they are vectors): its numbers kept as appended.
    paths.emplace_back("appended", [](const std::shared_ptr<Value>& v) { return appendedAnew(v); });
    paths.emplace_back("json", [definitions](const std::shared_ptr<Value>& v) {
        return JsonValueDecoder::jsonDecode(JsonValueEncoder::jsonEncode(v, -1), v->type(), definitions);
    });
    paths.emplace_back("copy", [](const std::shared_ptr<Value>& v) { return Value::copy(v); });
    return paths;
}

// Everything an observation or a mutation shows of a value: its texts, hash, bytes in
// each codec and JSON text; for a vector, each element through at and through the
// element list when the store gives one (the same objects, as many).
std::string shownOf(const std::shared_ptr<Value>& value) {
    std::string shown = value->representation() + "\n" + value->description() + "\n" +
                        std::to_string(value->hash()) + "\n";
    for (const char* codec : {"binary", "raw", "token"}) {
        const Blob bytes = ValueEncoder::encode(value, codecNamed(codec));
        shown.append(bytes.begin(), bytes.end());
        shown += "\n";
    }
    if (value->typeCode() != TypeCode::XArray) {
        shown += JsonValueEncoder::jsonEncode(value, -1) + "\n";
    }
    if (value->typeCode() == TypeCode::Vector) {
        const auto& vector = static_cast<const ValueVector&>(*value);
        const std::vector<std::shared_ptr<Value>>* list = vector.store()->sharedElements();
        if (list != nullptr && list->size() != vector.size()) {
            shown += "element list of " + std::to_string(list->size()) + "\n";
        }
        for (std::uint64_t index = 0; index < vector.size(); ++index) {
            shown += vector.at(index)->representation() + ",";
            if (list != nullptr && (*list)[index] != vector.at(index)) {
                shown += "(not the listed element)";
            }
        }
    }
    return shown;
}

// The binary bytes of the value written through a stream writer into a byte sink, by
// the writer's plain path of one stream call per write: the bytes the encoder must give.
Blob writtenThroughSink(const std::shared_ptr<Value>& value) {
    const std::shared_ptr<StreamWriterBlob> sink = StreamWriterBlob::make();
    ValueWriter::write(value, StreamBinaryWriter::make(sink));
    return sink->blob;
}

// What an act gives: its text, or its error's.
template <typename Act>
std::string outcomeOf(Act&& act) {
    try {
        return act();
    } catch (const std::exception& error) {
        return std::string("error: ") + error.what();
    }
}

// The mutations, by type code: each changes the value (with an element of its own
// type drawn for it) and tells what it gave.
using Mutation = std::function<std::string(const std::shared_ptr<Value>&, const std::shared_ptr<Value>&)>;

std::vector<std::pair<std::string, Mutation>> vectorMutations() {
    const auto vectorOf = [](const std::shared_ptr<Value>& v) { return ValueVector::cast(v); };
    return {
        {"append", [=](auto v, auto e) { vectorOf(v)->append(e); return std::string(); }},
        {"insert", [=](auto v, auto e) { vectorOf(v)->insert(vectorOf(v)->size() / 2, e); return std::string(); }},
        {"set", [=](auto v, auto e) { vectorOf(v)->set(0, e); return std::string(); }},
        {"pop", [=](auto v, auto) { return vectorOf(v)->pop(vectorOf(v)->size() - 1)->representation(); }},
        {"remove", [=](auto v, auto) { vectorOf(v)->remove(vectorOf(v)->at(0)); return std::string(); }},
        {"extend by itself", [=](auto v, auto) { vectorOf(v)->extend(vectorOf(v)); return std::string(); }},
        {"exchange", [=](auto v, auto) { vectorOf(v)->exchange(0, vectorOf(v)->size() - 1); return std::string(); }},
        {"resize up", [=](auto v, auto) { vectorOf(v)->resize(vectorOf(v)->size() + 2); return std::string(); }},
        {"resize down", [=](auto v, auto) { vectorOf(v)->resize(vectorOf(v)->size() / 2); return std::string(); }},
        {"clear", [=](auto v, auto) { vectorOf(v)->clear(); return std::string(); }},
        {"reserve", [=](auto v, auto) { vectorOf(v)->reserve(1000); return std::string(); }},
        // Each its own element: neither sees what the other was given.
        {"append beside a copy", [=](auto v, auto e) {
             const std::shared_ptr<ValueVector> copied = vectorOf(v)->copy();
             copied->append(Value::create(e->type()));
             vectorOf(v)->append(e);
             return shownOf(copied);
         }},
        {"shrink then append", [=](auto v, auto e) {
             vectorOf(v)->shrinkToFit();
             vectorOf(v)->append(e);
             return std::string();
         }},
        {"index and count", [=](auto v, auto e) {
             const auto found = vectorOf(v)->index(e);
             return (found ? std::to_string(*found) : std::string("none")) + "/" +
                    std::to_string(vectorOf(v)->count(e));
         }},
    };
}

// The element type whose values the mutations of a value of the type take, or null.
std::shared_ptr<Type> elementTypeOf(const Value& value) {
    if (value.typeCode() == TypeCode::Vector) {
        return static_cast<const ValueVector&>(value).typeVector()->elementType();
    }
    return nullptr;
}

TEST(ValueReadBack, EveryPathAnswersEveryOperationAsTheValueMade) {
    const ReadBackRegistry registry;
    const std::vector<Sample> samples = readBackSamples(registry);
    const auto paths = readBackPaths(registry);
    const std::shared_ptr<Fuzzer> fuzzer = Fuzzer::make(registry.definitions);
    fuzzer->reseed(7);
    int compared = 0;
    for (const Sample& sample : samples) {
        const std::string made = shownOf(sample.value);
        for (const auto& [pathName, readBack] : paths) {
            const std::string where = sample.name + " through " + pathName;
            const std::shared_ptr<Value> read = readBack(sample.value);
            ASSERT_EQ(read->typeCode(), sample.value->typeCode()) << where;
            EXPECT_EQ(shownOf(read), made) << where;
            EXPECT_TRUE(read->equal(sample.value) && sample.value->equal(read)) << where;
            EXPECT_EQ(read->compare(sample.value), 1) << where;  // 1: equal
            EXPECT_EQ(shownOf(Value::copy(read)), made) << where;
            EXPECT_EQ(ValueEncoder::encode(read, codecNamed("binary")), writtenThroughSink(read)) << where;
            ++compared;
            const std::shared_ptr<Type> elementType = elementTypeOf(*sample.value);
            if (!elementType) {
                continue;
            }
            for (const auto& [mutationName, mutate] : vectorMutations()) {
                const std::shared_ptr<Value> element = fuzzer->fuzzType(elementType);
                const std::shared_ptr<Value> twin = Value::copy(sample.value);
                const std::shared_ptr<Value> fresh = readBack(sample.value);
                const std::string gaveMade = outcomeOf([&, &mutate = mutate] { return mutate(twin, element); });
                const std::string gaveRead = outcomeOf([&, &mutate = mutate] { return mutate(fresh, element); });
                EXPECT_EQ(gaveRead, gaveMade) << where << " / " << mutationName;
                EXPECT_EQ(shownOf(fresh), shownOf(twin)) << where << " / " << mutationName;
            }
        }
    }
    EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace Zorun::ValueReadBackTests
