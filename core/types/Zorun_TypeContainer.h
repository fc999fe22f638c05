#pragma once

#include "core/types/Zorun_Type.h"

#include <memory>

namespace Zorun {

// The types of a container of one element type: optional<T> (code 20), vector<T>
// (21), set<T> (22), xarray<T> (24) and key<T> (29). The element of a key is a
// concept, a club or any_concept; the element of the others is anything but those.
// set and xarray also carry vector<T>, the type of their list views. Made by make,
// immutable, identified by the code and the element's runtime id.
template <TypeCode Code>
class TypeContainerOf final : public Type {
    static constexpr bool HasElementsType = Code == TypeCode::Set || Code == TypeCode::XArray;
    struct Token {};

public:
    using TypeVector = TypeContainerOf<TypeCode::Vector>;

    // Called by make only; elementsType is null but for set and xarray.
    TypeContainerOf(Token, const UUId& runtimeId, std::shared_ptr<Type> elementType,
                    std::shared_ptr<TypeVector> elementsType)
        : Type(Code, runtimeId), elementType_(std::move(elementType)), elementsType_(std::move(elementsType)) {}

    // The container of that element. Throws TypeErrors code 1 (code 0 for key) with
    // the context "make" when the element is of the wrong kind.
    static std::shared_ptr<TypeContainerOf> make(std::shared_ptr<Type> elementType);
    // The same object as this class; TypeErrors code 110 for another code.
    static std::shared_ptr<TypeContainerOf> cast(const std::shared_ptr<Type>& type);

    const std::shared_ptr<Type>& elementType() const noexcept { return elementType_; }
    // vector<T>, for set and xarray.
    const std::shared_ptr<TypeVector>& elementsType() const noexcept
        requires HasElementsType
    {
        return elementsType_;
    }

    // For key: whether the element is a concept, a club, any_concept.
    bool isConcept() const noexcept
        requires(Code == TypeCode::Key)
    {
        return elementType_->typeCode() == TypeCode::Concept;
    }
    bool isClub() const noexcept
        requires(Code == TypeCode::Key)
    {
        return elementType_->typeCode() == TypeCode::Club;
    }
    bool isAnyConcept() const noexcept
        requires(Code == TypeCode::Key)
    {
        return elementType_->typeCode() == TypeCode::AnyConcept;
    }

    // The shared vector<any> of the process.
    static std::shared_ptr<TypeContainerOf> vectorOfAny()
        requires(Code == TypeCode::Vector);

    using Type::representation;
    // "<keyword><<element seen from the name space>>", such as vector<uint8>.
    std::string representation(const NameSpace& nameSpace) const override;

private:
    const std::shared_ptr<Type> elementType_;
    const std::shared_ptr<TypeVector> elementsType_;
};

extern template class TypeContainerOf<TypeCode::Optional>;
extern template class TypeContainerOf<TypeCode::Vector>;
extern template class TypeContainerOf<TypeCode::Set>;
extern template class TypeContainerOf<TypeCode::XArray>;
extern template class TypeContainerOf<TypeCode::Key>;

using TypeOptional = TypeContainerOf<TypeCode::Optional>;
using TypeVector = TypeContainerOf<TypeCode::Vector>;
using TypeSet = TypeContainerOf<TypeCode::Set>;
using TypeXArray = TypeContainerOf<TypeCode::XArray>;
using TypeKey = TypeContainerOf<TypeCode::Key>;

}  // namespace Zorun
