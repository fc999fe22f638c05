#pragma once

#include <string>

namespace antlr4 {
class Token;
}

namespace Zorun::ZLMP {

// A parse node of a ZLM text: a declaration or a type expression. It gives the token
// at which it was written, a keyword naming its kind and its text for messages. The
// tokens belong to the token stream of the parse, which outlives every node.
class Node {
public:
    virtual ~Node() = default;

    // The start token of the construct; never null.
    virtual antlr4::Token* token() const = 0;
    // A new string naming the kind of construct.
    virtual std::string keyword() const = 0;
    // A new string showing the construct in messages.
    virtual std::string representation() const = 0;
};

// The text of a token exactly as written, or the empty string for a null token.
std::string tokenText(const antlr4::Token* token);

}  // namespace Zorun::ZLMP
