/*
 * Gives the renderer tests two things: expected HTML put together by hand, and ready-made types
 * and values to render. The small span helpers all go through one function, and the constants for
 * brackets and signs are built from them, so a test can write the expected markup as a sum of
 * short pieces. The registry struct supplies user types, and the container helpers fill vectors,
 * sets, maps and xarrays from plain lists or arguments. Everything at namespace scope is inline,
 * so several test sources can include the header without duplicate definitions.
 */
#pragma once

// Expected HTML spelled out from the description of the blocks (never produced by the
// blocks themselves), and a small registry of user types for the renderers' tests.

#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"
#include "registry/RegistryTestSupport.h"
#include "values/ValueFixtures.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun::Testing {

inline std::string span(const std::string& cssClass, const std::string& text) {
    // The text is inserted without escaping. A test must write the entities itself, as Lt does
    // with &lt;, and may nest finished spans inside.
    return "<span class='" + cssClass + "'>" + text + "</span>";
}
inline std::string op(const std::string& text) { return span("clr_operator", text); }
inline std::string kw(const std::string& text) { return span("clr_keyword", text); }
inline std::string zt(const std::string& text) { return span("clr_zorun_type", text); }
inline std::string ut(const std::string& text) { return span("clr_user_type", text); }
inline std::string num(const std::string& text) { return span("clr_number", text); }
inline std::string str(const std::string& text) { return span("clr_string", text); }
inline std::string qt(const std::string& text) { return span("clr_quote", text); }
inline std::string uid(const std::string& text) { return span("clr_uuid", text); }

// The angle brackets are given as entities because span() would pass a raw < through and the
// expected text would not match the rendered one.
inline const std::string Lt = op("&lt;");
inline const std::string Gt = op("&gt;");
inline const std::string BraceOpen = op("{");
inline const std::string BraceClose = op("}");
inline const std::string BracketOpen = op("[");
inline const std::string BracketClose = op("]");
inline const std::string ParenOpen = op("(");
inline const std::string ParenClose = op(")");
inline const std::string Equal = op("=");

// key<T>, built-in type words and common type HTML.
inline std::string wrapped(const std::string& keyword, const std::string& inner) {
    // The inner part must already be HTML: wrapped("vector", zt("int32")) gives the spans for
    // vector, <, int32 and > in that order.
    return zt(keyword) + Lt + inner + Gt;
}

inline const std::string ZeroUUIdText = "00000000-0000-0000-0000-000000000000";
// The parentheses matter: they select the constructor that repeats a character, giving 40 zeros.
// With braces the string would hold two characters instead.
inline const std::string ZeroDigestText(40, '0');

// A registry with a concept chain Agent <- Person, an enumeration Color and the
// structures Point {x:int32, label:string} and Flags {on:bool, off:bool}.
struct HtmlTypes {
    // Has to stay the first member, because the initialisers below call it and members are
    // initialised in declaration order. For the same reason agent comes before person, which takes
    // it as its parent.
    std::shared_ptr<Definitions> registry = Definitions::make();
    std::shared_ptr<TypeConcept> agent = registry->createConcept(Geo, "Agent", "");
    std::shared_ptr<TypeConcept> person = registry->createConcept(Geo, "Person", agent, "");
    std::shared_ptr<TypeEnumeration> color =
        registry->createEnumeration(Geo, enumerationDescriptor("Color", {"red", "green"}));
    std::shared_ptr<TypeStructure> point = registry->createStructure(
        Geo, structureDescriptor("Point", {{"x", TypeInt32::instance()},
                                           {"label", TypeString::instance()}}));
    // The order of the fields is part of what the tests compare: on is rendered before off.
    std::shared_ptr<TypeStructure> flags = registry->createStructure(
        Geo, structureDescriptor("Flags", {{"on", TypeBool::instance()},
                                           {"off", TypeBool::instance()}}));
};

// The position that xarrayOf leaves without a value; the fixed text keeps it distinct from the
// first two positions.
inline const UUId ThirdPosition("33333333-3333-4333-8333-333333333333");

inline std::shared_ptr<ValueVector> vectorOf(const std::shared_ptr<Type>& elementType,
                                             const std::vector<std::shared_ptr<Value>>& elements) {
    auto vector = ValueVector::make(TypeVector::make(elementType), false, nullptr);
    for (const auto& element : elements) {
        // Elements keep the order of the list, so the index in the list is also the index in the
        // vector.
        vector->append(element);
    }
    return vector;
}

inline std::shared_ptr<ValueSet> setOf(const std::shared_ptr<Type>& elementType,
                                       const std::vector<std::shared_ptr<Value>>& elements) {
    auto set = ValueSet::make(TypeSet::make(elementType));
    for (const auto& element : elements) {
        // The order of the list does not carry over to the document tree, where elements given as
        // 5, 2 appear as 2, 5.
        set->add(element);
    }
    return set;
}

inline std::shared_ptr<ValueMap> mapOf(const std::shared_ptr<Type>& keyType, const std::shared_ptr<Type>& elementType,
                                       const std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>>& entries) {
    auto map = ValueMap::make(TypeMap::make(keyType, elementType));
    for (const auto& [key, value] : entries) {
        // As with sets, entries may be listed in any order; the tree shows them sorted by key.
        map->set(key, value);
    }
    return map;
}

// An xarray holding the first value at FirstPosition, a disabled SecondPosition, an
// empty ThirdPosition, then the second value at a fourth position (the first two
// positions are the value fixtures').
inline std::shared_ptr<ValueXArray> xarrayOf(const std::shared_ptr<Type>& elementType, std::shared_ptr<Value> first,
                                             std::shared_ptr<Value> second, const UUId& fourthPosition) {
    auto xarray = ValueXArray::make(TypeXArray::make(elementType));
    // The calls follow the intended order of positions, and the tests expect the first value ahead
    // of the second.
    xarray->insert(UUId(), std::move(first), FirstPosition);
    xarray->insertPosition(UUId(), SecondPosition);
    // Disabling needs the position to exist, so it comes after the insertion. Together with the
    // empty third position it leaves two of the four visible, each hidden one for a different
    // reason.
    xarray->disablePosition(SecondPosition);
    xarray->insertPosition(UUId(), ThirdPosition);
    xarray->insert(UUId(), std::move(second), fourthPosition);
    return xarray;
}

}  // namespace Zorun::Testing
