/*
 * Implements the blob id and commit id values once, as a template over the type code, and
 * instantiates it for both codes at the end. Each value wraps one constant id, to which text,
 * hash, equality and order are delegated. The code also selects the component named in errors, the
 * keyword in descriptions and the shared type object. ValueComparing runs first, so ids are
 * compared only between values of one code.
 */
#include "core/values/Zorun_ValueDigestId.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

namespace Zorun {

namespace {

const std::string ValueBlobIdComponent = "Zorun.ValueBlobId";
const std::string ValueCommitIdComponent = "Zorun.ValueCommitId";

// Two branches are enough because the class's static_assert admits just BlobId and CommitId; a
// further code admitted there would report its errors under the commit id component unless this
// choice grows too.
template <TypeCode Code>
const std::string& digestIdValueComponent() noexcept {
    return Code == TypeCode::BlobId ? ValueBlobIdComponent : ValueCommitIdComponent;
}

}  // namespace

template <TypeCode Code>
std::shared_ptr<ValueDigestIdOf<Code>> ValueDigestIdOf<Code>::make() {
    return std::make_shared<ValueDigestIdOf>(Token{}, Id::invalid());
}

template <TypeCode Code>
std::shared_ptr<ValueDigestIdOf<Code>> ValueDigestIdOf<Code>::make(const Id& id) {
    return std::make_shared<ValueDigestIdOf>(Token{}, id);
}

template <TypeCode Code>
std::shared_ptr<ValueDigestIdOf<Code>> ValueDigestIdOf<Code>::invalidValue() {
    // Each instantiation has its own static, so blob ids and commit ids never share an object.
    static const std::shared_ptr<ValueDigestIdOf> shared = std::make_shared<ValueDigestIdOf>(Token{}, Id::invalid());
    return shared;
}

template <TypeCode Code>
std::shared_ptr<ValueDigestIdOf<Code>> ValueDigestIdOf<Code>::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueDigestIdOf>(value, Code, digestIdValueComponent<Code>());
}

template <TypeCode Code>
std::shared_ptr<const ValueDigestIdOf<Code>> ValueDigestIdOf<Code>::cast(const std::shared_ptr<const Value>& value) {
    // The pointer to a constant value selects the castValue overload that keeps const in its
    // result.
    return castValue<ValueDigestIdOf>(value, Code, digestIdValueComponent<Code>());
}

template <TypeCode Code>
TypeCode ValueDigestIdOf<Code>::typeCode() const {
    return Code;
}

template <TypeCode Code>
std::shared_ptr<Type> ValueDigestIdOf<Code>::type() const {
    return TypePrimitiveOf<Code>::instance();
}

template <TypeCode Code>
void ValueDigestIdOf<Code>::checkType(const std::string& component, const std::string& operation,
                                      const Type* expected) const {
    checkValueType(*this, nullptr, component, operation, expected);
}

template <TypeCode Code>
std::string ValueDigestIdOf<Code>::representation() const {
    return id_.representation();
}

template <TypeCode Code>
std::string ValueDigestIdOf<Code>::description() const {
    // The keyword look-up is dereferenced without a test, so both codes must have a keyword.
    return joinColon(representation(), *Keywords::ofTypeCode(static_cast<std::uint8_t>(Code)));
}

template <TypeCode Code>
std::string ValueDigestIdOf<Code>::description(const NameSpace&) const {
    return description();
}

template <TypeCode Code>
std::uint64_t ValueDigestIdOf<Code>::hash() const {
    return id_.hash();
}

template <TypeCode Code>
bool ValueDigestIdOf<Code>::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, digestIdValueComponent<Code>())) {
        return *decided;
    }
    return id_ == static_cast<const ValueDigestIdOf&>(*other).id_;
}

template <TypeCode Code>
std::uint8_t ValueDigestIdOf<Code>::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, digestIdValueComponent<Code>())) {
        return *decided;
    }
    return id_.compare(static_cast<const ValueDigestIdOf&>(*other).id_);
}

// The member bodies are visible only here and the header declares both instances extern, so other
// sources link against these two definitions. A further code would need its own line here as well.
template class ValueDigestIdOf<TypeCode::BlobId>;
template class ValueDigestIdOf<TypeCode::CommitId>;

}  // namespace Zorun
