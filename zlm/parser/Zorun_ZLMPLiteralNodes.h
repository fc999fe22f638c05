#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace antlr4 {
class Token;
}

// The literal nodes of a structure field's default value: single values and braced
// lists of literals.
namespace Zorun::ZLMP {

// A written literal: its start token, its value text without delimiters, and its
// written form for messages.
class Literal {
public:
    explicit Literal(antlr4::Token* token) : token_(token) {}
    virtual ~Literal() = default;

    // The value without the delimiters of its form.
    virtual std::string text() const = 0;
    // The literal written back, delimiters restored.
    virtual std::string representation() const = 0;

    antlr4::Token* token() const noexcept { return token_; }

private:
    antlr4::Token* token_;
};

// A single value; its representation is its text unless a subclass adds delimiters.
class LiteralValue : public Literal {
public:
    LiteralValue(antlr4::Token* token, std::string value) : Literal(token), value_(std::move(value)) {}

    std::string text() const override { return value_; }
    std::string representation() const override { return text(); }

    const std::string& value() const noexcept { return value_; }

private:
    std::string value_;
};

class LiteralBoolTrue final : public LiteralValue {
public:
    explicit LiteralBoolTrue(antlr4::Token* token) : LiteralValue(token, "true") {}
    static std::shared_ptr<LiteralBoolTrue> make(antlr4::Token* token);
};

class LiteralBoolFalse final : public LiteralValue {
public:
    explicit LiteralBoolFalse(antlr4::Token* token) : LiteralValue(token, "false") {}
    static std::shared_ptr<LiteralBoolFalse> make(antlr4::Token* token);
};

// A number as written. The default-value check may mark it as read for float (kind 1)
// or double (kind 2) with its value in fixed notation; kind 0 means unmarked.
class LiteralNumber final : public LiteralValue {
public:
    using LiteralValue::LiteralValue;
    static std::shared_ptr<LiteralNumber> make(antlr4::Token* token, std::string value);

    std::uint32_t kind() const noexcept { return kind_; }
    const std::string& fixedText() const noexcept { return fixedText_; }
    // Sets the kind and the fixed-notation text together.
    void setKind(std::uint32_t kind, std::string fixedText);

private:
    std::uint32_t kind_ = 0;
    std::string fixedText_;
};

// A string without its quotes; escape sequences stay as written.
class LiteralString final : public LiteralValue {
public:
    using LiteralValue::LiteralValue;
    static std::shared_ptr<LiteralString> make(antlr4::Token* token, std::string value);
    // The value between double quotes, nothing escaped.
    std::string representation() const override;
};

// A UUID without its braces, not parsed.
class LiteralUUId final : public LiteralValue {
public:
    using LiteralValue::LiteralValue;
    static std::shared_ptr<LiteralUUId> make(antlr4::Token* token, std::string value);
    // "{<value>}".
    std::string representation() const override;
};

// An enumeration case without its leading dot.
class LiteralEnumerationCase final : public LiteralValue {
public:
    using LiteralValue::LiteralValue;
    static std::shared_ptr<LiteralEnumerationCase> make(antlr4::Token* token, std::string value);
    // ".<value>".
    std::string representation() const override;
};

// A braced list of literals, members in written order.
class LiteralList final : public Literal {
public:
    using Literal::Literal;
    static std::shared_ptr<LiteralList> make(antlr4::Token* token);

    // The members' representations joined with ", ".
    std::string text() const override;
    // "{<text>}".
    std::string representation() const override;

    const std::vector<std::shared_ptr<Literal>>& members() const noexcept { return members_; }
    void appendMember(std::shared_ptr<Literal> member) { members_.push_back(std::move(member)); }

private:
    std::vector<std::shared_ptr<Literal>> members_;
};

}  // namespace Zorun::ZLMP
