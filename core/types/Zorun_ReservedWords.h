#pragma once

#include <string>

// Words that names in definitions may not take, and tests for the type keywords.
// Every test compares the whole word exactly (case-sensitive) and never throws.
namespace Zorun {

// A keyword of the systems programming language (93 words, alignas to xor_eq).
bool isSystemsLanguageKeyword(const std::string& word);
// A Python keyword (33 words, False to yield).
bool isPythonKeyword(const std::string& word);
// A method name of structure values: type, representation, description, hash,
// type_structure, copy, set, at.
bool isReservedMemberName(const std::string& word);
// A word of any of the three sets above.
bool isReservedWord(const std::string& word);

bool isKeyword(const std::string& word);            // "any"
bool isKeywordOf(const std::string& word);          // "any_concept"
bool isVoidKeyword(const std::string& word);        // "void"
bool isBoolKeyword(const std::string& word);        // "bool"
bool isRealKeyword(const std::string& word);        // "float", "double"
bool isBlobIdKeyword(const std::string& word);      // "blob_id"
bool isCommitIdKeyword(const std::string& word);    // "commit_id"
bool isUUIdKeyword(const std::string& word);        // "uuid"
bool isStringKeyword(const std::string& word);      // "string"
bool isBlobKeyword(const std::string& word);        // "blob"
bool isConceptLikeKeyword(const std::string& word);  // "concept", "club", "any_concept"
bool isIntegerKeyword(const std::string& word);      // "uint8" to "int64"
// An integer keyword, "float" or "double".
bool matchesKeywordGroupA(const std::string& word);
// "bool", an integer keyword, "float" or "double".
bool isBoolOrNumericKeyword(const std::string& word);
// One of the 17 primitive keywords, "void" to "blob".
bool matchesKeywordGroupB(const std::string& word);

}  // namespace Zorun
