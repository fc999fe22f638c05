#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeVariant.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

struct TypeErrorCase {
    Error error;
    std::int64_t code;
    std::string message;
};

void expectCases(const std::string& component, const std::vector<TypeErrorCase>& cases) {
    for (const TypeErrorCase& c : cases) {
        EXPECT_EQ(c.error.component(), component) << c.message;
        EXPECT_EQ(c.error.domain(), "TypeErrors") << c.message;
        EXPECT_EQ(c.error.code(), c.code) << c.message;
        EXPECT_EQ(c.error.message(), c.message);
    }
}

class TypeErrorsTest : public ::testing::Test {
protected:
    const NameSpace shapes{UUId("0a0b0c0d-0000-4000-8000-000000000001"), "Shapes"};
    const std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<TypeConcept> shape = definitions->createConcept(shapes, "Shape", "");
    const std::shared_ptr<TypeConcept> circle = definitions->createConcept(shapes, "Circle", shape, "");
    const std::shared_ptr<TypeClub> club = definitions->createClub(shapes, "Round", "");
    const std::shared_ptr<Type> int32 = TypeInt32::instance();
    const std::shared_ptr<Type> string = TypeString::instance();
};

TEST_F(TypeErrorsTest, FirstGroupGivesTheCodesAndTextsOfItsSubjects) {
    const std::string c = "Zorun.TypeEnumeration";
    const auto colors = TypeEnumerationDescriptor::make("Color", "");
    colors->addCase("red", "");
    colors->addCase("green", "");
    const auto color = definitions->createEnumeration(shapes, colors);
    const auto variant = TypeVariant::make({int32, string});
    expectCases(c, {
        {TypeErrors::expectedConceptClubOrAnyConcept(c, "make", string), 0,
         "expected a concept, a club or any_concept, got string [make]."},
        {TypeErrors::expectedKey(c, "make", shape), 1, "expected key<Shapes::Shape>, got Shapes::Shape [make]."},
        {TypeErrors::enumerationCaseAlreadyDefined(c, "red"), 30, "the case red is already defined."},
        {TypeErrors::enumerationCaseAlreadyDefined(c, ""), 30, "the case  is already defined."},
        {TypeErrors::enumerationCaseTooMany(c), 31, "the enum cases are limited to 256."},
        {TypeErrors::enumerationCaseEmpty(c, "createEnumeration", "Color"), 32,
         "the enum Color requires at least one case [createEnumeration]."},
        {TypeErrors::enumerationCaseNotDefined(c, "check", "Palette::Color", "purple"), 33,
         "the case purple is not defined for enum Palette::Color [check]."},
        {TypeErrors::enumerationIndexNotDefined(c, "make", "Palette::Color", 7), 34,
         "the index 7 is not defined for enum Palette::Color [make]."},
        {TypeErrors::enumerationIndexNotDefined(c, "make", "Palette::Color", 255), 34,
         "the index 255 is not defined for enum Palette::Color [make]."},
        {TypeErrors::enumerationValueNotCase(c, "make", "Color", 9), 34,
         "the value 9 is not an enum case of Color [make]."},
        {TypeErrors::structureFieldAlreadyDefined(c, "a"), 40, "the field a is already defined."},
        {TypeErrors::structureFieldNotDefined(c, "Shop::Item", "missing"), 41,
         "the field missing is not defined in struct Shop::Item."},
        {TypeErrors::structureFieldDefaultValue(c, "x", TypeBlob::instance()), 42,
         "the type blob for field x does not support default value initialization."},
        {TypeErrors::structureFieldTypeNotSupported(c, "x", TypeVoid::instance()), 43,
         "the type void for field x is not supported."},
        {TypeErrors::structureFieldEmpty(c, "createStructure", "Item"), 44,
         "the struct Item requires at least one field [createStructure]."},
        {TypeErrors::notNumericType(c, "make", color), 50,
         "the type {.red, .green}:Shapes::Color is not a numeric type [make]."},
        {TypeErrors::expectedElementType(c, "make", TypeCode::UInt8, TypeCode::Int32), 51,
         "expected element type uint8, got int32 for make."},
        {TypeErrors::expectedElementType(c, "make", TypeCode::UInt8, static_cast<TypeCode>(40)), 51,
         "expected element type uint8, got ??? for make."},
        {TypeErrors::notFixedSize(c, "sizeOf", string), 60, "string is not a type with a fixed size [sizeOf]."},
        {TypeErrors::variantEmpty(c), 70, "a variant expect at least on type."},
        {TypeErrors::variantTooMany(c, 300), 71, "variant types are limited to 256, got 300 ."},
        {TypeErrors::variantDuplicated(c, "make", int32), 72, "the type int32 is already used [make]."},
        {TypeErrors::indexNotMemberOfVariant(c, "readValue", variant, 2), 73,
         "the index 2 is not a member of variant int32|string [readValue]."},
        {TypeErrors::typeNotMemberOfVariant(c, "make", variant, TypeBool::instance()), 74,
         "the type bool is not a member of variant int32|string [make]."},
    });
}

TEST_F(TypeErrorsTest, SecondGroupGivesTheCodesAndTextsOfItsSubjects) {
    const std::string c = "Zorun.Definitions";
    const UUId id("00112233-4455-6677-8899-aabbccddeeff");
    const std::string braces = "{00112233-4455-6677-8899-aabbccddeeff}";
    const TypeName name(shapes, "Shape");
    expectCases(c, {
        {TypeErrors::registerInGlobalNameSpace(c, "createConcept"), 80,
         "try to register a type in the global namespace [createConcept]."},
        {TypeErrors::invalidIdentifier(c, "createConcept", "concept", ""), 81,
         "the identifier '' is invalid for a concept definition [createConcept]."},
        {TypeErrors::runtimeIdAlreadyRegistered(c, "createClub", "concept", id, "Shapes::Shape"), 82,
         "the runtime ID " + braces + " is already registered for the definition of a concept named Shapes::Shape "
         "[createClub]."},
        {TypeErrors::typeAlreadyRegistered(c, "createClub", name, "concept"), 83,
         "the type Shapes::Shape is already registered for a concept [createClub]."},
        {TypeErrors::attachmentAlreadyRegistered(c, "createAttachment", TypeKey::make(shape), TypeName(shapes, "Doc")),
         84, "an attachment<K, D> Shapes::Doc  where K is key<Shapes::Shape> is already registered [createAttachment]."},
        {TypeErrors::unregistered(c, "checkClub", id, "TypeClub"), 85, "unregistered TypeClub " + braces + " [checkClub]."},
        {TypeErrors::typeRuntimeIdCollision(c, "extend", id, shape, club), 86,
         "The type Shapes::Shape and the type Shapes::Round differ in definition but use the same runtime ID " + braces +
             ".This means that definitions are globally corrupted and the ecosystem is no longer sustainable [extend]."},
        {TypeErrors::collectorNotFromDefinitions(c, "extract"), 88,
         "the collector is not used by the definitions from which it was created [extract]."},
        {TypeErrors::mismatchRuntimeId(c, "readTypeConcept", "Shapes::Shape", UUId::nil(), id), 86,
         "mismatch runtime ID for Shapes::Shape expected " + braces +
             ", got {00000000-0000-0000-0000-000000000000} [readTypeConcept]."},
        {TypeErrors::unknownTypeNameId(c, "checkConcept", name), 90, "Unknown type name id Shapes::Shape [checkConcept]."},
        {TypeErrors::unknownAttachmentIdentifier(c, "checkAttachment", "Shapes.Doc"), 91,
         "Unknown attachment identifier Shapes.Doc [checkAttachment]."},
        {TypeErrors::unknownUUId(c, "checkFunctionPool", "function pool", id), 92,
         "Unknown function pooluuid " + braces + " [checkFunctionPool]."},
        {TypeErrors::expectedType(c, "update", TypeSet::make(int32), TypeSet::make(string)), 110,
         "expected set<string>, got set<int32> [update]."},
        {TypeErrors::expectedValueType(c, "at", int32, *TypeInt64::instance()), 110, "expected int64, got int32 [at]."},
        {TypeErrors::expectedKind(c, "cast", TypeInt8::instance(), "concept"), 110, "expected concept, got int8 [cast]."},
        {TypeErrors::expectedKind(c, "", int32, "club"), 110, "expected club, got int32 []."},
        {TypeErrors::reservedTerm(c, "class", "struct"), 120, "the  term class is a reserved for struct."},
        {TypeErrors::conceptHasNoParent(c, shape), 10, "the concept Shapes::Shape has no parent."},
        {TypeErrors::conceptNotDescendant(c, shape, circle), 11,
         "the concept Shapes::Shape is not a descendant of Shapes::Circle."},
        {TypeErrors::conceptNotMemberOfClub(c, club, circle), 20,
         "the concept Shapes::Circle is not a member of club Shapes::Round."},
    });
}

TEST(TypeErrors, FullTextCarriesComponentDomainAndCode) {
    const Error error = TypeErrors::enumerationCaseTooMany("Zorun.TypeEnumerationDescriptor");
    EXPECT_EQ(std::string(error.what()), "[" + error.processName() + "@" + error.hostname() +
                                             "]:Zorun.TypeEnumerationDescriptor:TypeErrors:31:the enum cases are "
                                             "limited to 256.");
}

}  // namespace
}  // namespace Zorun
