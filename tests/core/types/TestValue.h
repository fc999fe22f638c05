#pragma once

// A tiny value class for the tests of the type system, which may not depend on the
// value classes: a value of any given type with a fixed text and one byte of content,
// written as one uint8 by the value writer stand-in (the form of a uint8 value).

#include "Zorun_Type.h"
#include "Zorun_Value.h"

#include <memory>
#include <string>

namespace Zorun::Testing {

class TestValue final : public Value {
public:
    TestValue(std::shared_ptr<Type> type, std::string text, std::uint8_t content)
        : type_(std::move(type)), text_(std::move(text)), content_(content) {}

    static std::shared_ptr<TestValue> make(std::shared_ptr<Type> type, std::string text, std::uint8_t content = 0) {
        return std::make_shared<TestValue>(std::move(type), std::move(text), content);
    }

    std::uint8_t content() const noexcept { return content_; }
    void setContent(std::uint8_t content) noexcept { content_ = content; }

    TypeCode typeCode() const override { return type_->typeCode(); }
    std::shared_ptr<Type> type() const override { return type_; }
    void checkType(const std::string&, const std::string&, const Type*) const override {}
    std::string representation() const override { return text_; }
    std::string description() const override { return text_ + ":" + type_->representation(); }
    std::string description(const NameSpace& nameSpace) const override {
        return text_ + ":" + type_->representation(nameSpace);
    }
    std::uint64_t hash() const override { return content_; }
    bool equal(const std::shared_ptr<Value>& other) const override { return compare(other) == 1; }
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override {
        const auto& value = static_cast<const TestValue&>(*other);
        return content_ < value.content_ ? 0 : content_ == value.content_ ? 1 : 2;
    }

private:
    std::shared_ptr<Type> type_;
    std::string text_;
    std::uint8_t content_;
};

}  // namespace Zorun::Testing
