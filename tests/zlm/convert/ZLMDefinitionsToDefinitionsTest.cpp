/*
 * Checks how ZLMDefinitions become a runtime registry, and how single literals become runtime
 * default values. The registry tests fill a ZLMDefinitions object by hand, pass it to
 * ZLMDefinitionsToDefinitions::convert and look the results up by name or id. The default-value
 * tests skip the registry and give a Type and a ZLMLiteral straight to convertDefaultValue. Apart
 * from the first two tests, the inputs sit in tables of rows, where a row holds either the
 * expected value or the expected error's domain, code and message. An exact message also pins
 * which of several possible failures is met first.
 */
#include "ZLMConvertFixtures.h"

#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "zlm/convert/Zorun_ZLMDefinitionsToDefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace Zorun {
namespace {

using namespace ZLMConvertTest;

// Compared only for rows that give a message; a row with an empty message leaves the component
// unchecked as well.
const std::string ConverterComponent = "Zorun.ZLMDefinitionsToDefinitions";

// The domain is part of the reference, and nothing here checks that the name exists in it. The
// refusal tests rely on that: they use this helper to point at a structure, or at a name that is
// defined nowhere.
std::shared_ptr<ZLMTypeReference> conceptRef(const TypeName& name) {
    return ZLMTypeReference::make(name, ZLMTypeReferenceDomain::Concept);
}
std::shared_ptr<ZLMTypeReference> structureRef(const TypeName& name) {
    return ZLMTypeReference::make(name, ZLMTypeReferenceDomain::Structure);
}
// Domain and text are passed on independently, so a row can pair a domain with text that does not
// suit it, such as Integer with "-0".
std::shared_ptr<ZLMLiteralValue> literal(ZLMLiteralDomain domain, const std::string& text) {
    return ZLMLiteralValue::make(domain, text);
}
std::shared_ptr<ZLMLiteralValue> integer(const std::string& text) { return literal(ZLMLiteralDomain::Integer, text); }
std::shared_ptr<ZLMLiteralList> list(std::vector<std::shared_ptr<ZLMLiteral>> members) {
    return ZLMLiteralList::make(std::move(members));
}

// Unwraps a query that must give exactly one item. It uses EXPECT because the ASSERT macros need a
// function returning void, so a wrong count is recorded and the test goes on: with null for an
// empty list, or with the first item when there are several.
template <typename Item>
std::shared_ptr<Item> only(const std::vector<std::shared_ptr<Item>>& items) {
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? nullptr : items.front();
}

// Builds one input with concepts, clubs, an enumeration, structures, attachments and function
// pools, listed so that users stand before what they use. Passing therefore needs the converter to
// find the order itself rather than follow the lists.
TEST(ZLMDefinitionsToDefinitions, ConvertsEveryKindInDependencyOrder) {
    const TypeName party(ShopNameSpace, "Party");
    const TypeName customer(ShopNameSpace, "Customer");
    const TypeName order(ShopNameSpace, "Order");
    const TypeName point(GeoNameSpace, "Point");
    const TypeName color(GeoNameSpace, "Color");
    auto definitions = ZLMDefinitions::make();
    // The child before its parent, a structure before the structure it uses, and
    // runtime ids that the registry does not read.
    definitions->concepts = {ZLMConcept::make(customer, conceptRef(party), "Buys", uuidWithId(99)),
                             ZLMConcept::make(party, nullptr, "", uuidWithId(98))};
    // The second club has no members, so the later count of two clubs also shows that an empty
    // club is registered.
    definitions->clubs = {ZLMClub::make(TypeName(ShopNameSpace, "Group"), {conceptRef(customer)}, "g", UUId::nil()),
                          ZLMClub::make(TypeName(ShopNameSpace, "None"), {}, "", UUId::nil())};
    definitions->enumerations = {ZLMEnumeration::make(
        color, {ZLMEnumerationCase::make("red", "r"), ZLMEnumerationCase::make("blue", "")}, "", UUId::nil())};
    // Order is listed first although its place field needs Point. Its four fields cover the
    // default cases: none written, one equal to the type's default, one different from it, and an
    // enumeration case given by name.
    definitions->structures = {
        ZLMStructure::make(order,
                           {ZLMStructureField::make("place", structureRef(point), noDefault(), ""),
                            ZLMStructureField::make("zero", ZLMTypeReference::primitiveInt32(), integer("0"), ""),
                            ZLMStructureField::make("one", ZLMTypeReference::primitiveInt32(), integer("1"), "doc"),
                            ZLMStructureField::make("tint",
                                                    ZLMTypeReference::make(color, ZLMTypeReferenceDomain::Enumeration),
                                                    literal(ZLMLiteralDomain::EnumerationCase, "blue"), "")},
                           "An order", UUId::nil()),
        ZLMStructure::make(point, {ZLMStructureField::make("x", ZLMTypeReference::primitiveDouble(), noDefault(), "")},
                           "", UUId::nil())};
    // One attachment is keyed by a named concept and holds a vector of a structure; the other is
    // keyed by any concept and holds a plain string.
    definitions->attachments = {
        ZLMAttachment::make(TypeName(ShopNameSpace, "orders"), conceptRef(customer), ZLMTypeVector::make(structureRef(order)),
                            "", UUId::nil()),
        ZLMAttachment::make(TypeName(ShopNameSpace, "notes"), ZLMTypeReference::primitiveAnyConcept(),
                            ZLMTypeReference::primitiveString(), "", UUId::nil())};
    // The pools only have to pass through the conversion without raising an error; no expectation
    // below reads them.
    definitions->functionPools = richDefinitions()->functionPools;

    const auto registry = ZLMDefinitionsToDefinitions::convert(definitions);
    const auto concepts = registry->concepts();
    // Customer was listed before its parent Party, and both must be registered.
    ASSERT_EQ(concepts.size(), 2u);
    const auto customerType = TypeConcept::cast(only(registry->queryTypes("Customer")));
    // The parent must be the very type the registry returns for Party, not a second concept with
    // the same name.
    EXPECT_EQ(customerType->parent(), TypeConcept::cast(only(registry->queryTypes("Party"))));
    EXPECT_EQ(customerType->documentation(), "Buys");
    const auto group = TypeClub::cast(only(registry->queryTypes("Group")));
    ASSERT_EQ(registry->clubs().size(), 2u);
    EXPECT_EQ(registry->conceptMembers(customerType).size(), 1u);

    const auto orderType = TypeStructure::cast(only(registry->queryTypes("Order")));
    const auto& fields = orderType->fields();
    // Stops the test here if the count is wrong, because the lines below index up to fields[3].
    ASSERT_EQ(fields.size(), 4u);
    // The field must share the registered Point type, which means Point was made before Order even
    // though it was listed after it.
    EXPECT_EQ(fields[0]->type(), only(registry->queryTypes("Point")));
    // A written default equal to the type's default is dropped; another is kept.
    EXPECT_EQ(fields[1]->defaultValue(), nullptr);
    // Must end the test on null, since the next line reads through the pointer.
    ASSERT_NE(fields[2]->defaultValue(), nullptr);
    EXPECT_TRUE(fields[2]->defaultValue()->equal(ValueInt32::make(1)));
    EXPECT_EQ(fields[2]->documentation(), "doc");
    ASSERT_NE(fields[3]->defaultValue(), nullptr);
    // The literal text is "blue"; the converted value writes itself with a leading dot.
    EXPECT_EQ(fields[3]->defaultValue()->representation(), ".blue");
    EXPECT_EQ(orderType->documentation(), "An order");

    const auto attachments = registry->attachments();
    EXPECT_EQ(attachments.size(), 2u);
    // The runtime ids the items carried were not used.
    EXPECT_EQ(registry->queryConcept(uuidWithId(99)), nullptr);
}

// With no items at all, convert still returns a usable registry whose type and attachment lists
// are empty.
TEST(ZLMDefinitionsToDefinitions, EmptyDefinitionsGiveAnEmptyRegistry) {
    const auto registry = ZLMDefinitionsToDefinitions::convert(ZLMDefinitions::make());
    EXPECT_TRUE(registry->types().empty());
    EXPECT_TRUE(registry->attachments().empty());
}

// Each row fills a fresh ZLMDefinitions with names that cannot be resolved, and the conversion
// must throw an Error with the given domain and code. A last case outside the table covers the one
// failure that arrives as std::out_of_range.
TEST(ZLMDefinitionsToDefinitions, RefusesUnresolvableDefinitions) {
    const TypeName a(ShopNameSpace, "A");
    const TypeName b(ShopNameSpace, "B");
    struct Case {
        const char* what;
        // Fills the row's definitions in place. The lambdas capture a and b by reference, which
        // holds because they run before this test returns.
        std::function<void(ZLMDefinitions&)> fill;
        std::string domain;
        std::int64_t code;
        std::string message;  // empty: not checked
    };
    // Codes tell the failures apart: a cycle and an unknown name both give TypeErrors 90, while a
    // club named as a club member gives 110. Rows with a message also fix the wording and the
    // component.
    const std::vector<Case> cases{
        {"structures using each other",
         [&](ZLMDefinitions& d) {
             // A holds B and B holds A, so neither can be made first; whichever the converter
             // tries, the other is still unknown.
             d.structures = {ZLMStructure::make(a, {ZLMStructureField::make("b", structureRef(b), noDefault(), "")}, "", UUId::nil()),
                             ZLMStructure::make(b, {ZLMStructureField::make("a", structureRef(a), noDefault(), "")}, "", UUId::nil())};
         },
         "TypeErrors", 90, ""},
        {"concepts naming each other",
         [&](ZLMDefinitions& d) {
             // The same deadlock through parents: A needs B as its parent and B needs A.
             d.concepts = {ZLMConcept::make(a, conceptRef(b), "", UUId::nil()), ZLMConcept::make(b, conceptRef(a), "", UUId::nil())};
         },
         "TypeErrors", 90, ""},
        {"club member naming a club",
         [&](ZLMDefinitions& d) {
             // A exists and is a valid club, so the refusal comes from the kind of the member and
             // not from a missing name.
             d.clubs = {ZLMClub::make(a, {}, "", UUId::nil()),
                        ZLMClub::make(b, {ZLMTypeReference::make(a, ZLMTypeReferenceDomain::Club)}, "", UUId::nil())};
         },
         "TypeErrors", 110, ""},
        {"club member naming a structure",
         [&](ZLMDefinitions& d) {
             // A is defined, but as a structure. The club asks for it in the Concept domain, so it
             // is reported as an unknown name.
             d.structures = {ZLMStructure::make(a, {ZLMStructureField::make("x", ZLMTypeReference::primitiveInt8(), noDefault(), "")}, "", UUId::nil())};
             d.clubs = {ZLMClub::make(b, {conceptRef(a)}, "", UUId::nil())};
         },
         "TypeErrors", 90, "Unknown type name id shop::A [registeredType]."},
        {"map of unknown key and element names the element",
         [&](ZLMDefinitions& d) {
             // Neither A nor B is defined, so either could be reported. The message names B, the
             // element, which fixes that the element type is resolved before the key type.
             d.structures = {ZLMStructure::make(
                 TypeName(ShopNameSpace, "S"),
                 {ZLMStructureField::make("m", ZLMTypeMap::make(structureRef(a), structureRef(b)), noDefault(), "")}, "", UUId::nil())};
         },
         "TypeErrors", 90, "Unknown type name id shop::B [registeredType]."},
        {"key domain out of range",
         [&](ZLMDefinitions& d) {
             // The cast makes a domain value outside the range meant for references, to reach the
             // branch that rejects an attachment key by its domain. That branch reports a
             // ZLMConverterErrors code, not a TypeErrors one.
             d.attachments = {ZLMAttachment::make(TypeName(ShopNameSpace, "x"),
                                                  ZLMTypeReference::make(a, static_cast<ZLMTypeReferenceDomain>(9)),
                                                  ZLMTypeReference::primitiveString(), "", UUId::nil())};
         },
         "ZLMConverterErrors", 1, "unsupported attachment key type shop::A [convertTypeReference]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New definitions for each row, so that nothing a previous row filled in can change the
        // outcome.
        auto definitions = ZLMDefinitions::make();
        c.fill(*definitions);
        try {
            ZLMDefinitionsToDefinitions::convert(definitions);
            // Reached only when convert returns normally. It records a failure and lets the loop
            // go on to the next row.
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), c.domain);
            EXPECT_EQ(error.code(), c.code);
            if (!c.message.empty()) {
                EXPECT_EQ(error.component(), ConverterComponent);
                EXPECT_EQ(error.message(), c.message);
            }
        }
    }
    // Kept out of the table because the rows compare the domain and code of an Error, while a
    // parent that is not among the concepts ends in std::out_of_range.
    auto orphan = ZLMDefinitions::make();
    orphan->concepts = {ZLMConcept::make(a, conceptRef(TypeName(ShopNameSpace, "Missing")), "", UUId::nil())};
    EXPECT_THROW(ZLMDefinitionsToDefinitions::convert(orphan), std::out_of_range);
}

// A type from the registry-free makers, for the default-value table.
std::shared_ptr<Type> int32Type() { return TypeInt32::instance(); }

// Converts literals for types made without a registry and compares each result with a value built
// by hand through the runtime API. The rows cover number limits, duplicates in containers and the
// absent default.
TEST(ZLMDefaultValues, ConvertsLiteralsOfEveryShape) {
    struct Case {
        std::shared_ptr<Type> type;
        std::shared_ptr<ZLMLiteral> literal;
        std::shared_ptr<Value> expected;  // null: no value
    };
    // The container types are made once and shared, so that a row's input type and its hand-built
    // expected value refer to the same type object.
    const auto vecType = TypeVec::make(TypeUInt8::instance(), 2);
    // Two columns of three rows: the loop below sets column c below 2 and row r below 3, and the
    // literal gives one inner list per column.
    const auto matType = TypeMat::make(TypeFloat::instance(), 2, 3);
    const auto mapType = TypeMap::make(TypeInt32::instance(), TypeInt32::instance());
    const auto setType = TypeSet::make(TypeInt32::instance());
    const auto optionalType = TypeOptional::make(TypeInt32::instance());
    const auto tupleType = TypeTuple::make({TypeString::instance(), TypeBool::instance()});
    const auto none = noDefault();

    // Left just as Value::create makes it. The row with two written zeros must equal it, so a
    // written {0, 0} matches the value a new vec starts with.
    const auto expectedVec = Value::create(vecType);
    const auto expectedMat = ValueMat::cast(Value::create(matType));
    for (std::uint64_t c = 0; c < 2; ++c) {
        for (std::uint64_t r = 0; r < 3; ++r) {
            // Each cell gets c * 10 + r, so no two cells are equal and swapped indices would show:
            // column 1, row 2 holds 12.
            expectedMat->set(c, r, ValueFloat::make(static_cast<float>(c * 10 + r)));
        }
    }
    // Writes one column as literals with the same formula: floats(1) gives "10", "11" and "12".
    // The texts have no decimal point, so a Float literal must also accept whole numbers.
    const auto floats = [](int c) {
        return list({literal(ZLMLiteralDomain::Float, std::to_string(c * 10)),
                     literal(ZLMLiteralDomain::Float, std::to_string(c * 10 + 1)),
                     literal(ZLMLiteralDomain::Float, std::to_string(c * 10 + 2))});
    };
    const auto expectedMap = ValueMap::cast(Value::create(mapType));
    // The literal writes key 1 twice, first with 10 and then with 20. The expected map has the
    // single entry 1 to 20, so the later pair wins.
    expectedMap->set(ValueInt32::make(1), ValueInt32::make(20));
    const auto expectedSet = ValueSet::cast(Value::create(setType));
    // The literal is {1, 1, 2}; the repeated 1 is absorbed and no error is raised.
    expectedSet->add(ValueInt32::make(1));
    expectedSet->add(ValueInt32::make(2));

    // The Boolean rows show that "true" gives true while "True" gives false and is not refused.
    // The integer rows touch the limits: 255 for uint8, -128 for int8 and 18446744073709551615 for
    // uint64, and "+7" shows that a leading plus is accepted. A none literal gives no value for a
    // key or an optional, yet an optional given 5 wraps it.
    const std::vector<Case> cases{
        {TypeKey::make(TypeAnyConcept::instance()), none, nullptr},
        {optionalType, none, nullptr},
        {TypeVoid::instance(), list({}), Value::create(TypeVoid::instance())},
        {TypeBool::instance(), literal(ZLMLiteralDomain::Boolean, "true"), ValueBool::make(true)},
        {TypeBool::instance(), literal(ZLMLiteralDomain::Boolean, "True"), ValueBool::make(false)},
        {TypeUInt8::instance(), integer("255"), ValueUInt8::make(255)},
        {TypeUInt8::instance(), integer("+7"), ValueUInt8::make(7)},
        {TypeUInt64::instance(), integer("18446744073709551615"), ValueUInt64::make(UINT64_MAX)},
        {TypeInt8::instance(), integer("-128"), ValueInt8::make(-128)},
        {TypeFloat::instance(), literal(ZLMLiteralDomain::Float, "inf"), ValueFloat::make(INFINITY)},
        {TypeDouble::instance(), literal(ZLMLiteralDomain::Double, "0.5"), ValueDouble::make(0.5)},
        {TypeString::instance(), literal(ZLMLiteralDomain::String, "a\"b"), ValueString::make("a\"b")},
        {TypeUUId::instance(), literal(ZLMLiteralDomain::UUId, "00000000-0000-0000-0000-000000000001"),
         ValueUUId::make(uuidWithId(1))},
        {vecType, list({integer("0"), integer("0")}), expectedVec},
        {matType, list({floats(0), floats(1)}), expectedMat},
        {mapType, list({list({integer("1"), integer("10")}), list({integer("1"), integer("20")})}), expectedMap},
        {setType, list({integer("1"), integer("1"), integer("2")}), expectedSet},
        {optionalType, integer("5"), ValueOptional::make(optionalType, ValueInt32::make(5))},
        {tupleType, list({literal(ZLMLiteralDomain::String, "s"), literal(ZLMLiteralDomain::Boolean, "true")}),
         ValueTuple::make(tupleType, {ValueString::make("s"), ValueBool::make(true)})},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Names the failing row by its type and literal, since the rows have no label of their
        // own.
        SCOPED_TRACE(c.type->representation() + " = " + c.literal->representation());
        const auto value = ZLMDefinitionsToDefinitions::convertDefaultValue(c.type, c.literal);
        // A null expectation means the conversion must succeed and return null, which differs from
        // throwing.
        if (!c.expected) {
            EXPECT_EQ(value, nullptr);
        } else {
            // Guards the calls through value below. Being an ASSERT, it ends the whole test, so
            // the rows after a null result are not run.
            ASSERT_NE(value, nullptr);
            EXPECT_TRUE(value->equal(c.expected)) << value->representation();
        }
    }
}

// The counterpart of the shape test: each literal is wrong in domain, shape, length or range, and
// the error must say which. The bracketed name at the end of a message shows the conversion step
// that refused it.
TEST(ZLMDefaultValues, RefusesLiteralsThatDoNotFitTheType) {
    struct Case {
        std::shared_ptr<Type> type;
        std::shared_ptr<ZLMLiteral> literal;
        std::string domain;
        std::int64_t code;
        std::string message;
    };
    const auto vecType = TypeVec::make(TypeUInt8::instance(), 2);
    const auto noneMember = noDefault();
    // The two mat rows differ in what fails first. With float cells, the Integer literal in the
    // first column is reported before the short second column. With int32 cells the first column
    // passes, and then {4, 5} is refused for having 2 members where 3 are needed. So columns are
    // handled one after another, without checking all the lengths beforehand.
    const std::vector<Case> cases{
        {int32Type(), literal(ZLMLiteralDomain::Float, "1"), "ZLMConverterErrors", 10,
         "expected literal domain Integer,  got Float [convertDefaultValueInt32]."},
        {TypeVec::make(TypeInt32::instance(), 3), list({integer("1"), integer("2")}), "ZLMConverterErrors", 13,
         "expected a literal list of length 3, got 2 {1, 2} [convertDefaultValueVec]."},
        {TypeVector::make(TypeUInt8::instance()), integer("7"), "ZLMConverterErrors", 12,
         "the literal 7 is not a literal list [convertDefaultValueVector]."},
        {vecType, list({integer("1"), list({integer("2")})}), "ZLMConverterErrors", 11,
         "the literal {2} is not a literal value [convertDefaultValueUInt8]."},
        {TypeMat::make(TypeFloat::instance(), 2, 3),
         list({list({integer("1"), integer("2"), integer("3")}), list({integer("4"), integer("5")})}),
         "ZLMConverterErrors", 10, "expected literal domain Float,  got Integer [convertDefaultValueFloat]."},
        {TypeMat::make(TypeInt32::instance(), 2, 3),
         list({list({integer("1"), integer("2"), integer("3")}), list({integer("4"), integer("5")})}),
         "ZLMConverterErrors", 13, "expected a literal list of length 3, got 2 {4, 5} [convertDefaultValueMat]."},
        {TypeMap::make(TypeInt32::instance(), TypeInt32::instance()), list({list({integer("1")})}), "ZLMConverterErrors",
         13, "expected a literal list of length 2, got 1 {1} [convertDefaultValueMap]."},
        {TypeUInt8::instance(), integer("256"), "NumberParserErrors", 10,
         "256 is not in the range of uint8_t [convertDefaultValueUInt8]."},
        {TypeUInt8::instance(), integer("-0"), "NumberParserErrors", 0,
         "-0 is not in a unsigned integer [convertDefaultValueUInt8]."},
        {TypeFloat::instance(), literal(ZLMLiteralDomain::Float, "3.5e38"), "NumberParserErrors", 10,
         "3.5e38 is not in the range of float [convertDefaultValueFloat]."},
        {TypeBlob::instance(), literal(ZLMLiteralDomain::String, "x"), "ZLMConverterErrors", 10,
         "expected literal domain None,  got String [convertDefaultValueBlob]."},
        {TypeAny::instance(), list({}), "ZLMConverterErrors", 11,
         "the literal {} is not a literal value [convertDefaultValueAny]."},
        {TypeVector::make(TypeOptional::make(TypeInt32::instance())), list({noneMember, integer("5")}), "ContainerErrors",
         0, "Unexpected null value [append]."},
        {TypeTuple::make({TypeInt32::instance(), TypeInt32::instance()}), list({noneMember, integer("5")}),
         "ContainerErrors", 0, "Unexpected null value [make]."},
        {TypeKey::make(TypeAnyConcept::instance()), integer("1"), "PanicErrors", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->representation() + " = " + c.literal->representation());
        try {
            ZLMDefinitionsToDefinitions::convertDefaultValue(c.type, c.literal);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            // The domain is needed beside the code because codes repeat: 10 is a wrong literal
            // domain in ZLMConverterErrors but an out-of-range number, such as 256 for uint8, in
            // NumberParserErrors.
            EXPECT_EQ(error.domain(), c.domain);
            EXPECT_EQ(error.code(), c.code);
            // The key row gives no message, so only its domain and code are compared.
            if (!c.message.empty()) {
                EXPECT_EQ(error.message(), c.message);
            }
        }
    }
}

}  // namespace
}  // namespace Zorun
