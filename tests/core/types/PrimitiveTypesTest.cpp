/*
 * Verifies the types that take no parameters, each of which is reached through a static instance
 * call that hands out one shared object. A template runs the same checks of code, keyword and type
 * name over the classes. Two further tests cover concurrent calls of instance and the shared key
 * type of any_concept.
 */
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"

#include "TestNameSpaces.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zorun {
namespace {

using Testing::Geo;

// Takes the class as a template argument because instance is a static method. The keyword is added
// to several failure messages, since one test runs this for many classes.
template <typename Class>
void expectParameterless(TypeCode code, const std::string& keyword) {
    const std::shared_ptr<Type> type = Class::instance();
    EXPECT_EQ(Class::instance(), type) << keyword;
    EXPECT_EQ(type->typeCode(), code) << keyword;
    // Geo stands for a foreign name space: these types are global, yet they print without a prefix
    // there as well.
    for (const NameSpace& nameSpace : {NameSpace(), Geo}) {
        EXPECT_EQ(type->representation(nameSpace), keyword);
        EXPECT_EQ(type->description(nameSpace), keyword);
    }
    EXPECT_EQ(type->representation(), keyword);
    EXPECT_EQ(type->description(), keyword);
    const TypeName& name = Class::instance()->typeName();
    EXPECT_EQ(name.name(), keyword);
    EXPECT_TRUE(name.nameSpace().isGlobal());
    EXPECT_EQ(name.nameSpace().name(), "");
}

// Pairs each class with its type code and keyword; a new parameterless type needs its own line
// here.
TEST(PrimitiveTypes, AreSingletonsNamedByTheirKeywordInEveryNameSpace) {
    expectParameterless<TypeVoid>(TypeCode::Void, "void");
    expectParameterless<TypeBool>(TypeCode::Bool, "bool");
    expectParameterless<TypeUInt8>(TypeCode::UInt8, "uint8");
    expectParameterless<TypeUInt16>(TypeCode::UInt16, "uint16");
    expectParameterless<TypeUInt32>(TypeCode::UInt32, "uint32");
    expectParameterless<TypeUInt64>(TypeCode::UInt64, "uint64");
    expectParameterless<TypeInt8>(TypeCode::Int8, "int8");
    expectParameterless<TypeInt16>(TypeCode::Int16, "int16");
    expectParameterless<TypeInt32>(TypeCode::Int32, "int32");
    expectParameterless<TypeInt64>(TypeCode::Int64, "int64");
    expectParameterless<TypeFloat>(TypeCode::Float, "float");
    expectParameterless<TypeDouble>(TypeCode::Double, "double");
    expectParameterless<TypeBlobId>(TypeCode::BlobId, "blob_id");
    expectParameterless<TypeCommitId>(TypeCode::CommitId, "commit_id");
    expectParameterless<TypeUUId>(TypeCode::UUId, "uuid");
    expectParameterless<TypeString>(TypeCode::String, "string");
    expectParameterless<TypeBlob>(TypeCode::Blob, "blob");
    expectParameterless<TypeAny>(TypeCode::Any, "any");
    expectParameterless<TypeAnyConcept>(TypeCode::AnyConcept, "any_concept");
}

TEST(PrimitiveTypes, FirstUseFromManyThreadsMakesOneObject) {
    // Sized before the threads start, so each thread writes only its own slot and the vector never
    // reallocates. No lock is needed.
    std::vector<std::shared_ptr<TypeUUId>> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop variable changes while the threads run.
        threads.emplace_back([&seen, i] { seen[i] = TypeUUId::instance(); });
    }
    // Joining orders the writes before the reads below, and a thread object destroyed while still
    // joinable would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& type : seen) {
        EXPECT_EQ(type, seen.front());
    }
}

TEST(PrimitiveTypes, KeyOfAnyConceptIsSharedAndHoldsAnyConcept) {
    const std::shared_ptr<TypeKey> key = TypeAnyConcept::keyType();
    EXPECT_EQ(TypeAnyConcept::keyType(), key);
    EXPECT_EQ(key->typeCode(), TypeCode::Key);
    // Compares pointers: the key holds the one shared any_concept object.
    EXPECT_EQ(key->elementType(), TypeAnyConcept::instance());
    EXPECT_TRUE(key->isAnyConcept());
    EXPECT_EQ(key->representation(), "key<any_concept>");
}

}  // namespace
}  // namespace Zorun
