/*
 * Keeps distinct values of one element type in a std::set of shared pointers, sorted by the order
 * the values themselves define through compare. Lookups and changes by a single value, apart from
 * index, first reject null or wrongly typed input and then search the tree. Relations and algebra
 * first require both sets to have the same type runtime id; most of them then walk the two trees
 * in step, and the algebra builds its result in a fresh tree. Throughout, a compare result of 0
 * means before, 1 means equal and 2 means after.
 */
#include "core/values/Zorun_ValueSet.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueElements.h"
#include "core/values/Zorun_ValueTypeCheck.h"
#include "core/values/Zorun_ValueVector.h"

#include <iterator>
#include <string>
#include <vector>

namespace Zorun {

namespace {
const std::string ValueSetComponent = "Zorun.ValueSet";

// Operation names passed as the context of errors. They are strings built once, so passing one to
// a check that takes a std::string reference makes no temporary on each call. Union keeps the
// trailing underscore of the method it stands for.
struct ValueSetContext {
    static inline const std::string At{"at"};
    static inline const std::string Contains{"contains"};
    static inline const std::string Min{"min"};
    static inline const std::string Max{"max"};
    static inline const std::string Add{"add"};
    static inline const std::string Extend{"extend"};
    static inline const std::string Remove{"remove"};
    static inline const std::string Discard{"discard"};
    static inline const std::string Pop{"pop"};
    static inline const std::string PopMax{"popMax"};
    static inline const std::string IsSubset{"isSubset"};
    static inline const std::string IsSuperset{"isSuperset"};
    static inline const std::string IsDisjoint{"isDisjoint"};
    static inline const std::string Union{"union_"};
    static inline const std::string Intersection{"intersection"};
    static inline const std::string Difference{"difference"};
    static inline const std::string SymmetricDifference{"symmetricDifference"};
    static inline const std::string UnionUpdate{"unionUpdate"};
    static inline const std::string IntersectionUpdate{"intersectionUpdate"};
    static inline const std::string DifferenceUpdate{"differenceUpdate"};
    static inline const std::string SymmetricDifferenceUpdate{"symmetricDifferenceUpdate"};
};

using ValueSetElements = ValueSet::Elements;

// Whether every member of a is a member of b: one walk over both in ascending order.
bool valueSetIncludedIn(const ValueSetElements& a, const ValueSetElements& b) {
    // An empty a is included in anything, even in an empty b, because the loop is then never
    // entered. For a = {2, 5} and b = {1, 2, 5}: 2 against 1 gives 2 and moves b only, 2 against 2
    // and 5 against 5 move both, and a is used up, so the answer is true.
    auto inA = a.begin();
    auto inB = b.begin();
    while (inA != a.end()) {
        // Members of a remain but b has none left to match them.
        if (inB == b.end()) {
            return false;
        }
        const std::uint8_t order = (*inA)->compare(*inB);
        if (order == 0) {
            return false;  // a's member goes before every remaining member of b
        }
        if (order == 1) {
            ++inA;
        }
        // Reached for equal members and for a member of b that goes before a's; in both cases this
        // member of b can match nothing later in a.
        ++inB;
    }
    return true;
}

// Which heads of the merge of a (first) and b (second) the result keeps.
struct ValueSetMergeRule {
    bool onlyInA;
    bool inBoth;
    bool onlyInB;
};

// The flags stand in the order only in a, in both, only in b. With a = {1, 2, 3} and b = {2, 4},
// union gives {1, 2, 3, 4}, intersection {2}, difference {1, 3} and symmetric difference {1, 3,
// 4}.
constexpr ValueSetMergeRule ValueSetUnionRule{true, true, true};
constexpr ValueSetMergeRule ValueSetIntersectionRule{false, true, false};
constexpr ValueSetMergeRule ValueSetDifferenceRule{true, false, false};
constexpr ValueSetMergeRule ValueSetSymmetricDifferenceRule{true, false, true};

// One linear merge of the two ascending sequences into a fresh tree; every member
// kept is appended at the end of the tree, so each insertion is amortised constant.
// Of equal heads, a's member is the one kept.
ValueSetElements valueSetMerge(const ValueSetElements& a, const ValueSetElements& b,
                               const ValueSetMergeRule& rule) {
    // The comparator must be taken from a, as it is built for a particular element type. This is
    // sound because the callers have already checked that both sets have the same type id.
    ValueSetElements result(a.key_comp());
    auto inA = a.begin();
    auto inB = b.begin();
    while (inA != a.end() && inB != b.end()) {
        const std::uint8_t order = (*inA)->compare(*inB);
        if (order == 0) {
            if (rule.onlyInA) {
                // What goes into the result is the shared pointer, not a copy of the value, so the
                // result and its source hold the same member object.
                result.emplace_hint(result.end(), *inA);
            }
            ++inA;
        } else if (order == 2) {
            if (rule.onlyInB) {
                result.emplace_hint(result.end(), *inB);
            }
            ++inB;
        } else {
            if (rule.inBoth) {
                result.emplace_hint(result.end(), *inA);
            }
            ++inA;
            ++inB;
        }
    }
    // At most one of the two sequences still has members here. Each of them is greater than
    // everything handled so far, so it counts as found on one side only and can still be appended
    // at the end.
    if (rule.onlyInA) {
        for (; inA != a.end(); ++inA) {
            result.emplace_hint(result.end(), *inA);
        }
    }
    if (rule.onlyInB) {
        for (; inB != b.end(); ++inB) {
            result.emplace_hint(result.end(), *inB);
        }
    }
    return result;
}
}  // namespace

// The type must not be null: the constructor dereferences it to set up the ordering. The
// constructor is public for make_shared's sake, while the private Token keeps outside code from
// naming what it needs to call it.
std::shared_ptr<ValueSet> ValueSet::make(std::shared_ptr<TypeSet> typeSet) {
    return std::make_shared<ValueSet>(Token{}, std::move(typeSet));
}

std::shared_ptr<ValueSet> ValueSet::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueSet>(value, TypeCode::Set, ValueSetComponent);
}

std::shared_ptr<const ValueSet> ValueSet::cast(const std::shared_ptr<const Value>& value) {
    return castValue<ValueSet>(value, TypeCode::Set, ValueSetComponent);
}

namespace {
// The null check and the type check that every operation taking a value starts with.
void valueSetCheckElement(const TypeSet& typeSet, const std::string& context, const std::shared_ptr<Value>& value) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueSetComponent, context);
    }
    value->checkType(ValueSetComponent, context, typeSet.elementType().get());
}

// The null check and the type check of the relations and the algebra.
void valueSetCheckOther(const std::shared_ptr<TypeSet>& typeSet, const std::string& context,
                        const std::shared_ptr<ValueSet>& other) {
    if (!other) {
        throw ContainerErrors::unexpectedNullValue(ValueSetComponent, context);
    }
    // Ids are compared rather than pointers, so sets made from two separate type objects with the
    // same id can be combined.
    if (other->typeSet()->runtimeId() != typeSet->runtimeId()) {
        throw TypeErrors::expectedType(ValueSetComponent, context, other->typeSet(), typeSet);
    }
}
}  // namespace

std::shared_ptr<Value> ValueSet::at(std::uint64_t index) const {
    // Tested before the range so that an empty set reports that it is empty, whatever the index,
    // instead of an index out of range.
    if (elements_.empty()) {
        throw ContainerErrors::containerIsEmpty(ValueSetComponent, ValueSetContext::At);
    }
    if (index >= elements_.size()) {
        throw ContainerErrors::indexOutOfRange(ValueSetComponent, ValueSetContext::At, index);
    }
    // The tree has no random access, so this takes index steps from the smallest member. The cast
    // cannot overflow, as index is below the size. The caller gets the stored object itself and
    // must not change it in a way that alters its order while it is in the set.
    return *std::next(elements_.begin(), static_cast<std::ptrdiff_t>(index));
}

// In {3, 5, 9} the value 5 has rank 1. Both paths are linear: the tree search is fast, but
// counting the rank still walks from the first member. In an empty set even a null value simply
// yields nothing, since there is no member to compare it with.
std::optional<std::uint64_t> ValueSet::index(const std::shared_ptr<Value>& value) const {
    if (!value || value->typeCode() != typeSet_->elementType()->typeCode()) {
        // The members' own order may only be given members: any other value is looked
        // for with compare, one member after another (a null one reaches it).
        std::uint64_t rank = 0;
        for (const std::shared_ptr<Value>& member : elements_) {
            if (member->compare(value) == 1) {
                return rank;
            }
            ++rank;
        }
        return std::nullopt;
    }
    const auto found = elements_.find(value);
    if (found == elements_.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(std::distance(elements_.begin(), found));
}

bool ValueSet::contains(const std::shared_ptr<Value>& value) const {
    valueSetCheckElement(*typeSet_, ValueSetContext::Contains, value);
    return findValue(elements_, value) != elements_.end();
}

std::shared_ptr<Value> ValueSet::min() const {
    if (elements_.empty()) {
        throw ContainerErrors::containerIsEmpty(ValueSetComponent, ValueSetContext::Min);
    }
    return *elements_.begin();
}

std::shared_ptr<Value> ValueSet::max() const {
    if (elements_.empty()) {
        throw ContainerErrors::containerIsEmpty(ValueSetComponent, ValueSetContext::Max);
    }
    return *elements_.rbegin();
}

void ValueSet::add(const std::shared_ptr<Value>& value) {
    valueSetCheckElement(*typeSet_, ValueSetContext::Add, value);
    const auto place = lowerBoundValue(elements_, value);
    // The place is the first member not less than the value. If the value is not less than that
    // member either, the two are equal.
    if (place != elements_.end() && !elements_.key_comp()(value, *place)) {
        return;  // an equal member is present and stays
    }
    // The place already found serves as the hint, which spares a second search. Storing a copy
    // keeps later changes to the caller's object from upsetting the order of the tree.
    elements_.emplace_hint(place, Value::copy(value));
}

void ValueSet::extend(const std::shared_ptr<ValueVector>& vector) {
    if (!vector) {
        throw ContainerErrors::unexpectedNullValue(ValueSetComponent, ValueSetContext::Extend);
    }
    // The parameter only refers to the caller's pointer; this copy keeps the vector alive for the
    // whole loop even if that pointer is reset meanwhile.
    const std::shared_ptr<ValueVector> held = vector;
    for (std::uint64_t index = 0; index < held->size(); ++index) {
        // Repeated elements are dropped by add: [3, 1, 3] put into an empty set leaves {1, 3}.
        add(held->at(index));
    }
}

void ValueSet::remove(const std::shared_ptr<Value>& value) {
    valueSetCheckElement(*typeSet_, ValueSetContext::Remove, value);
    const auto found = findValue(elements_, value);
    if (found == elements_.end()) {
        throw ContainerErrors::keyNotFound(ValueSetComponent, ValueSetContext::Remove, value);
    }
    elements_.erase(found);
}

void ValueSet::discard(const std::shared_ptr<Value>& value) {
    valueSetCheckElement(*typeSet_, ValueSetContext::Discard, value);
    const auto found = findValue(elements_, value);
    if (found != elements_.end()) {
        elements_.erase(found);
    }
}

std::shared_ptr<Value> ValueSet::pop() {
    if (elements_.empty()) {
        throw ContainerErrors::containerIsEmpty(ValueSetComponent, ValueSetContext::Pop);
    }
    const auto first = elements_.begin();
    // The pointer must be copied out before the erase, which destroys the tree node that holds it.
    std::shared_ptr<Value> member = *first;
    elements_.erase(first);
    return member;
}

std::shared_ptr<Value> ValueSet::popMax() {
    if (elements_.empty()) {
        throw ContainerErrors::containerIsEmpty(ValueSetComponent, ValueSetContext::PopMax);
    }
    const auto last = std::prev(elements_.end());
    std::shared_ptr<Value> member = *last;
    elements_.erase(last);
    return member;
}

std::shared_ptr<ValueSet> ValueSet::copy() const {
    auto result = make(typeSet_);
    // Copies the tree but only the pointers to its members. Adding to or removing from one set
    // then leaves the other alone, while a change made to a member object shows in both.
    result->elements_ = elements_;
    return result;
}

std::shared_ptr<ValueVector> ValueSet::toVector() const {
    auto result = ValueVector::make(typeSet_->elementsType(), false, StreamBinaryCodec::instance());
    result->reserve(elements_.size());
    for (const auto& member : elements_) {
        // Unlike copy, the vector gets its own values, so changing its elements cannot disturb the
        // order of this set.
        result->append(Value::copy(member));
    }
    return result;
}

bool ValueSet::isSubset(const std::shared_ptr<ValueSet>& other) const {
    valueSetCheckOther(typeSet_, ValueSetContext::IsSubset, other);
    // A set is a subset of itself, so the same object needs no walk.
    return other.get() == this || valueSetIncludedIn(elements_, other->elements_);
}

bool ValueSet::isSuperset(const std::shared_ptr<ValueSet>& other) const {
    valueSetCheckOther(typeSet_, ValueSetContext::IsSuperset, other);
    // The subset test with the two sides swapped.
    return other.get() == this || valueSetIncludedIn(other->elements_, elements_);
}

bool ValueSet::isDisjoint(const std::shared_ptr<ValueSet>& other) const {
    valueSetCheckOther(typeSet_, ValueSetContext::IsDisjoint, other);
    if (other.get() == this) {
        // A set shares every member it has with itself, so it is disjoint from itself only when
        // empty.
        return elements_.empty();
    }
    // Looks up each member of the other set in this tree and stops at the first hit, so the cost
    // grows with the size of the other set times the depth of this one. The tree's own order may
    // be used because the type check has passed.
    for (const auto& member : other->elements_) {
        if (elements_.find(member) != elements_.end()) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<ValueSet> ValueSet::union_(const std::shared_ptr<ValueSet>& other) const {
    valueSetCheckOther(typeSet_, ValueSetContext::Union, other);
    if (other.get() == this) {
        return copy();
    }
    auto result = make(typeSet_);
    // This set goes in first, so where both hold an equal member the result keeps this set's
    // object. Members found only in the other set are shared with it, not copied as add would do.
    result->elements_ = valueSetMerge(elements_, other->elements_, ValueSetUnionRule);
    return result;
}

std::shared_ptr<ValueSet> ValueSet::intersection(const std::shared_ptr<ValueSet>& other) const {
    valueSetCheckOther(typeSet_, ValueSetContext::Intersection, other);
    if (other.get() == this) {
        return copy();
    }
    auto result = make(typeSet_);
    result->elements_ = valueSetMerge(elements_, other->elements_, ValueSetIntersectionRule);
    return result;
}

std::shared_ptr<ValueSet> ValueSet::difference(const std::shared_ptr<ValueSet>& other) const {
    valueSetCheckOther(typeSet_, ValueSetContext::Difference, other);
    auto result = make(typeSet_);
    // For the same object the result stays as made, empty, since nothing is in a set but not in
    // itself.
    if (other.get() != this) {
        result->elements_ = valueSetMerge(elements_, other->elements_, ValueSetDifferenceRule);
    }
    return result;
}

std::shared_ptr<ValueSet> ValueSet::symmetricDifference(const std::shared_ptr<ValueSet>& other) const {
    valueSetCheckOther(typeSet_, ValueSetContext::SymmetricDifference, other);
    auto result = make(typeSet_);
    if (other.get() != this) {
        result->elements_ = valueSetMerge(elements_, other->elements_, ValueSetSymmetricDifferenceRule);
    }
    return result;
}

void ValueSet::unionUpdate(const std::shared_ptr<ValueSet>& other) {
    valueSetCheckOther(typeSet_, ValueSetContext::UnionUpdate, other);
    // The union of a set with itself changes nothing, so the tree is left as it is.
    if (other.get() != this) {
        // The merge finishes its fresh tree before the assignment, so if a comparison throws, the
        // members are still the old ones. Iterators into the old tree do not survive the
        // replacement.
        elements_ = valueSetMerge(elements_, other->elements_, ValueSetUnionRule);
    }
}

void ValueSet::intersectionUpdate(const std::shared_ptr<ValueSet>& other) {
    valueSetCheckOther(typeSet_, ValueSetContext::IntersectionUpdate, other);
    if (other.get() != this) {
        elements_ = valueSetMerge(elements_, other->elements_, ValueSetIntersectionRule);
    }
}

void ValueSet::differenceUpdate(const std::shared_ptr<ValueSet>& other) {
    valueSetCheckOther(typeSet_, ValueSetContext::DifferenceUpdate, other);
    // Taking a set away from itself leaves nothing, so the members are cleared without a merge.
    if (other.get() == this) {
        elements_.clear();
        return;
    }
    elements_ = valueSetMerge(elements_, other->elements_, ValueSetDifferenceRule);
}

void ValueSet::symmetricDifferenceUpdate(const std::shared_ptr<ValueSet>& other) {
    valueSetCheckOther(typeSet_, ValueSetContext::SymmetricDifferenceUpdate, other);
    if (other.get() == this) {
        elements_.clear();
        return;
    }
    elements_ = valueSetMerge(elements_, other->elements_, ValueSetSymmetricDifferenceRule);
}

TypeCode ValueSet::typeCode() const {
    return TypeCode::Set;
}

std::shared_ptr<Type> ValueSet::type() const {
    return typeSet_;
}

void ValueSet::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, &typeSet_->runtimeId(), component, operation, expected);
}

namespace {
// "{" + the text of each member, in ascending order, joined by ", " + "}".
template <typename MemberText>
std::string valueSetTexts(const ValueSetElements& elements, const MemberText& text) {
    std::vector<std::string> texts;
    texts.reserve(elements.size());
    for (const auto& member : elements) {
        texts.push_back(text(*member));
    }
    // An empty set gives "{}", and members with the texts 1 and 2 give "{1, 2}".
    return "{" + join(texts, ", ") + "}";
}
}  // namespace

std::string ValueSet::representation() const {
    return valueSetTexts(elements_, [](const Value& member) { return member.representation(); });
}

std::string ValueSet::description() const {
    // Depends on the element type alone, so it is worked out once and captured for all members.
    const bool polymorphic = TypeHelper::isPolymorphic(typeSet_->elementType()->typeCode());
    return joinColon(valueSetTexts(elements_,
                                   [polymorphic](const Value& member) {
                                       return ValueElements::elementText(member, polymorphic);
                                   }),
                     typeSet_->representation());
}

std::string ValueSet::description(const NameSpace& nameSpace) const {
    const bool polymorphic = TypeHelper::isPolymorphic(typeSet_->elementType()->typeCode());
    return joinColon(valueSetTexts(elements_,
                                   [polymorphic, &nameSpace](const Value& member) {
                                       return ValueElements::elementText(member, polymorphic, nameSpace);
                                   }),
                     typeSet_->representation(nameSpace));
}

std::uint64_t ValueSet::hash() const {
    // The fold follows the ascending order, so sets with equal members give the same hash however
    // they were filled, provided equal members hash alike. Neither the set type nor the size is
    // mixed in.
    std::uint64_t h = 0;
    for (const auto& member : elements_) {
        h = hashCombine(h, member->hash());
    }
    return h;
}

bool ValueSet::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueSetComponent)) {
        return *decided;
    }
    // The cast relies on the step above having settled every case in which the other value is not
    // a set.
    const auto& otherSet = static_cast<const ValueSet&>(*other);
    // The sizes must match before the loop, which tests only this set's end and would otherwise
    // run past the end of a shorter other set. Since both trees are sorted, equal sets have equal
    // members at equal ranks.
    if (otherSet.typeSet_->runtimeId() != typeSet_->runtimeId() || otherSet.elements_.size() != elements_.size()) {
        return false;
    }
    for (auto mine = elements_.begin(), theirs = otherSet.elements_.begin(); mine != elements_.end();
         ++mine, ++theirs) {
        if (!(*mine)->equal(*theirs)) {
            return false;
        }
    }
    return true;
}

std::uint8_t ValueSet::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueSetComponent)) {
        return *decided;
    }
    const auto& otherSet = static_cast<const ValueSet&>(*other);
    const std::uint8_t byType = typeSet_->runtimeId().compare(otherSet.typeSet_->runtimeId());
    if (byType != 1) {
        return byType;
    }
    // Size outranks contents: {9} goes before {1, 2} although 9 is greater than 1. Equal sizes
    // also let the loop below test a single end.
    const std::uint8_t bySize = ValueComparing::order(elements_.size(), otherSet.elements_.size());
    if (bySize != 1) {
        return bySize;
    }
    for (auto mine = elements_.begin(), theirs = otherSet.elements_.begin(); mine != elements_.end();
         ++mine, ++theirs) {
        // The first pair that differs decides: {1, 4} against {1, 7} gives 1 for the first pair,
        // then 0 for 4 against 7, so the result is 0.
        const std::uint8_t order = (*mine)->compare(*theirs);
        if (order != 1) {
            return order;
        }
    }
    return 1;
}

}  // namespace Zorun
