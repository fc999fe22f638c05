/*
 * Builds a ZLM model by hand, without parser or converter, so that tests of other parts have a
 * fixed input that does not depend on those steps. Small helpers supply uuids, two name spaces and
 * the literal for a missing default, and richDefinitions combines them into one model. Items refer
 * to each other by type name and domain, not by pointer. The ids are distinct throughout, 1 and 2
 * for name spaces, 10 to 17 for items, 20 and 21 for pools, so a mixed-up id shows in a
 * comparison.
 */
#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

#include <cstdint>
#include <memory>
#include <string>

// Shared fixtures of the conversion, storage and rendering tests (and of the fuzz
// target of the binary form): name spaces, uuids and ZLM definitions of every kind.
namespace Zorun::ZLMConvertTest {

// A uuid whose bytes are zero but for the last one.
inline UUId uuidWithId(std::uint8_t id) {
    // The empty braces set all 16 bytes to zero before the last one is filled in. uuidWithId(1)
    // therefore has the usual text form 00000000-0000-0000-0000-000000000001, the same text that
    // the field id uses as its default below.
    UUId::Bytes bytes{};
    bytes[15] = id;
    return UUId(bytes);
}

// Being inline, these are one object each for the whole program, however many test sources include
// the header.
inline const NameSpace ShopNameSpace(uuidWithId(1), "shop");
inline const NameSpace GeoNameSpace(uuidWithId(2), "geo");

// A field without a default still carries a literal object, of domain None and with empty text, so
// code that walks the fields need not expect null.
inline std::shared_ptr<ZLMLiteralValue> noDefault() { return ZLMLiteralValue::make(ZLMLiteralDomain::None, ""); }

// Definitions with one item of every kind and a field of every type expression, over
// two name spaces; documentation and runtime ids set everywhere they exist.
inline std::shared_ptr<ZLMDefinitions> richDefinitions() {
    // Each call builds a new model, so a test may change its own without touching another's.
    // References to primitive types come from shared getters and should not be altered.
    auto definitions = ZLMDefinitions::make();
    const TypeName party(ShopNameSpace, "Party");
    const TypeName customer(ShopNameSpace, "Customer");
    const TypeName club(ShopNameSpace, "Group");
    const TypeName color(GeoNameSpace, "Color");
    const TypeName point(GeoNameSpace, "Point");
    const TypeName order(ShopNameSpace, "Order");
    // The domain is given by hand and nothing here checks it against the name, so it must match
    // the kind of item that the name belongs to.
    const auto conceptRef = [](const TypeName& name) { return ZLMTypeReference::make(name, ZLMTypeReferenceDomain::Concept); };

    // A root concept with documentation, followed by a child without any. Other kinds with two
    // items also pair a documented one with an undocumented one, so both forms get stored and
    // rendered.
    definitions->concepts.push_back(ZLMConcept::make(party, nullptr, "A party", uuidWithId(10)));
    definitions->concepts.push_back(ZLMConcept::make(customer, conceptRef(party), "", uuidWithId(11)));
    // The members are listed child first, the reverse of their declaration above, so code that
    // sorts or rebuilds the list would be noticed.
    definitions->clubs.push_back(ZLMClub::make(club, {conceptRef(customer), conceptRef(party)}, "Club doc", uuidWithId(12)));
    definitions->enumerations.push_back(ZLMEnumeration::make(
        color, {ZLMEnumerationCase::make("red", "warm"), ZLMEnumerationCase::make("blue", "")}, "Colors",
        uuidWithId(13)));
    const auto floatRef = ZLMTypeReference::primitiveFloat();
    // The first structure has a plain default, kept as the text "1.5" with domain Double, next to
    // a field with none. The mat has unequal counts, 3 and 2, so swapping them changes the result.
    definitions->structures.push_back(ZLMStructure::make(
        point,
        {ZLMStructureField::make("x", ZLMTypeReference::primitiveDouble(),
                                 ZLMLiteralValue::make(ZLMLiteralDomain::Double, "1.5"), "abscissa"),
         ZLMStructureField::make("m", ZLMTypeMat::make(floatRef, 3, 2), noDefault(), "")},
        "", uuidWithId(14)));
    const auto colorRef = ZLMTypeReference::make(color, ZLMTypeReferenceDomain::Enumeration);
    const auto pointRef = ZLMTypeReference::make(point, ZLMTypeReferenceDomain::Structure);
    // Covers the remaining type expressions and the shapes a default can take: none, a single
    // value, a list, and a list of lists. The three literals of where match the size of its vec,
    // and those of pair follow the tuple's element order, a string and then a case name. The
    // default of byId holds two empty lists, so nested and empty lists are both exercised. A new
    // type expression or literal domain should get a field here, or the tests built on this model
    // will not see it.
    definitions->structures.push_back(ZLMStructure::make(
        order,
        {ZLMStructureField::make("who", ZLMTypeKey::make(conceptRef(customer)), noDefault(), ""),
         ZLMStructureField::make("where", ZLMTypeVec::make(floatRef, 3),
                                 ZLMLiteralList::make({ZLMLiteralValue::make(ZLMLiteralDomain::Float, "1"),
                                                       ZLMLiteralValue::make(ZLMLiteralDomain::Float, "2"),
                                                       ZLMLiteralValue::make(ZLMLiteralDomain::Float, "3")}),
                                 ""),
         ZLMStructureField::make("pair", ZLMTypeTuple::make({ZLMTypeReference::primitiveString(), colorRef}),
                                 ZLMLiteralList::make({ZLMLiteralValue::make(ZLMLiteralDomain::String, "a"),
                                                       ZLMLiteralValue::make(ZLMLiteralDomain::EnumerationCase, "red")}),
                                 ""),
         ZLMStructureField::make("maybe", ZLMTypeOptional::make(pointRef), noDefault(), ""),
         ZLMStructureField::make("items", ZLMTypeVector::make(ZLMTypeReference::primitiveUInt32()), noDefault(), ""),
         ZLMStructureField::make("tags", ZLMTypeSet::make(ZLMTypeReference::primitiveString()), noDefault(), ""),
         ZLMStructureField::make("byId", ZLMTypeMap::make(ZLMTypeReference::primitiveUUId(), pointRef),
                                 ZLMLiteralList::make({ZLMLiteralList::make({}), ZLMLiteralList::make({})}), ""),
         ZLMStructureField::make("either", ZLMTypeVariant::make({ZLMTypeReference::primitiveBool(), pointRef}),
                                 noDefault(), ""),
         ZLMStructureField::make("grid", ZLMTypeXArray::make(ZLMTypeReference::primitiveInt8()), noDefault(), ""),
         ZLMStructureField::make("id", ZLMTypeReference::primitiveUUId(),
                                 ZLMLiteralValue::make(ZLMLiteralDomain::UUId, "00000000-0000-0000-0000-000000000001"),
                                 ""),
         ZLMStructureField::make("flag", ZLMTypeReference::primitiveBool(),
                                 ZLMLiteralValue::make(ZLMLiteralDomain::Boolean, "true"), ""),
         ZLMStructureField::make("count", ZLMTypeReference::primitiveInt32(),
                                 ZLMLiteralValue::make(ZLMLiteralDomain::Integer, "7"), "")},
        "An order", uuidWithId(15)));
    // One attachment is keyed by a named concept and has a compound document type; the next is
    // keyed by any concept and has a primitive one.
    definitions->attachments.push_back(ZLMAttachment::make(TypeName(ShopNameSpace, "profile"), conceptRef(customer),
                                                           ZLMTypeOptional::make(pointRef), "Profile doc",
                                                           uuidWithId(16)));
    definitions->attachments.push_back(ZLMAttachment::make(
        TypeName(ShopNameSpace, "notes"), ZLMTypeReference::primitiveAnyConcept(), ZLMTypeReference::primitiveString(),
        "", uuidWithId(17)));
    // place has two parameters and a result, while ping has no parameters and returns void, so
    // empty parameter lists are covered as well.
    definitions->functionPools.push_back(ZLMFunctionPool::make(
        uuidWithId(20), "Orders",
        {ZLMFunction::make(ZLMFunctionPrototype::make("place", {{"order", ZLMTypeReference::make(order, ZLMTypeReferenceDomain::Structure)},
                                                                  {"count", ZLMTypeReference::primitiveInt32()}},
                                                      ZLMTypeReference::primitiveBool()),
                           "Places an order"),
         ZLMFunction::make(ZLMFunctionPrototype::make("ping", {}, ZLMTypeReference::primitiveVoid()), "")},
        "Order functions"));
    // The two functions differ in their leading flag, so that code which drops or fixes the flag
    // gives a visibly different model. The pool's own documentation is empty, unlike that of the
    // function pool above.
    definitions->attachmentFunctionPools.push_back(ZLMAttachmentFunctionPool::make(
        uuidWithId(21), "Profiles",
        {ZLMAttachmentFunction::make(true, ZLMFunctionPrototype::make("touch", {}, ZLMTypeReference::primitiveVoid()),
                                     "Touches"),
         ZLMAttachmentFunction::make(false,
                                     ZLMFunctionPrototype::make("where", {{"p", pointRef}}, ZLMTypeReference::primitiveAny()),
                                     "")},
        ""));
    return definitions;
}

}  // namespace Zorun::ZLMConvertTest
