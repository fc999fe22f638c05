#include "core/types/Zorun_ReservedWords.h"

#include "core/types/Zorun_Keywords.h"

#include <set>

namespace Zorun {

bool isSystemsLanguageKeyword(const std::string& word) {
    static const std::set<std::string> words = {
        "alignas",   "alignof",     "and",       "and_eq",       "asm",          "auto",
        "bitand",    "bitor",       "bool",      "break",        "case",         "catch",
        "char",      "char8_t",     "char16_t",  "char32_t",     "class",        "compl",
        "concept",   "const",       "consteval", "constexpr",    "constinit",    "const_cast",
        "continue",  "co_await",    "co_return", "co_yield",     "decltype",     "default",
        "delete",    "do",          "double",    "dynamic_cast", "else",         "enum",
        "explicit",  "export",      "extern",    "false",        "float",        "for",
        "friend",    "goto",        "if",        "inline",       "int",          "long",
        "mutable",   "namespace",   "new",       "noexcept",     "not",          "not_eq",
        "nullptr",   "operator",    "or",        "or_eq",        "private",      "protected",
        "public",    "reflexpr",    "register",  "reinterpret_cast", "requires", "return",
        "short",     "signed",      "sizeof",    "static",       "static_assert", "static_cast",
        "struct",    "switch",      "template",  "this",         "thread_local", "throw",
        "true",      "try",         "typedef",   "typeid",       "typename",     "union",
        "unsigned",  "using",       "virtual",   "void",         "volatile",     "wchar_t",
        "while",     "xor",         "xor_eq"};
    return words.count(word) != 0;
}

bool isPythonKeyword(const std::string& word) {
    static const std::set<std::string> words = {
        "False", "None",   "True",  "and",   "as",     "assert", "break",  "class",    "continue",
        "def",   "del",    "elif",  "else",  "except", "finally", "for",   "from",     "global",
        "if",    "import", "in",    "is",    "lambda", "nonlocal", "not",  "or",       "pass",
        "raise", "return", "try",   "while", "with",   "yield"};
    return words.count(word) != 0;
}

bool isReservedMemberName(const std::string& word) {
    static const std::set<std::string> words = {"type", "representation", "description", "hash",
                                                "type_structure", "copy", "set", "at"};
    return words.count(word) != 0;
}

bool isReservedWord(const std::string& word) {
    return isSystemsLanguageKeyword(word) || isPythonKeyword(word) || isReservedMemberName(word);
}

bool isKeyword(const std::string& word) { return word == Keywords::Any; }

bool isKeywordOf(const std::string& word) { return word == Keywords::AnyConcept; }

bool isVoidKeyword(const std::string& word) { return word == Keywords::Void; }

bool isBoolKeyword(const std::string& word) { return word == Keywords::Bool; }

bool isRealKeyword(const std::string& word) { return word == Keywords::Float || word == Keywords::Double; }

bool isBlobIdKeyword(const std::string& word) { return word == Keywords::BlobId; }

bool isCommitIdKeyword(const std::string& word) { return word == Keywords::CommitId; }

bool isUUIdKeyword(const std::string& word) { return word == Keywords::UUId; }

bool isStringKeyword(const std::string& word) { return word == Keywords::String; }

bool isBlobKeyword(const std::string& word) { return word == Keywords::Blob; }

bool isConceptLikeKeyword(const std::string& word) {
    static const std::set<std::string> words = {Keywords::Concept, Keywords::Club, Keywords::AnyConcept};
    return words.count(word) != 0;
}

bool isIntegerKeyword(const std::string& word) {
    static const std::set<std::string> words = {Keywords::UInt8, Keywords::UInt16, Keywords::UInt32, Keywords::UInt64,
                                                Keywords::Int8,  Keywords::Int16,  Keywords::Int32,  Keywords::Int64};
    return words.count(word) != 0;
}

bool matchesKeywordGroupA(const std::string& word) { return isIntegerKeyword(word) || isRealKeyword(word); }

bool isBoolOrNumericKeyword(const std::string& word) { return isBoolKeyword(word) || matchesKeywordGroupA(word); }

bool matchesKeywordGroupB(const std::string& word) {
    return isVoidKeyword(word) || isBoolOrNumericKeyword(word) || isBlobIdKeyword(word) || isCommitIdKeyword(word) ||
           isUUIdKeyword(word) || isStringKeyword(word) || isBlobKeyword(word);
}

}  // namespace Zorun
