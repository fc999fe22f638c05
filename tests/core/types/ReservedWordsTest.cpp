/*
 * Checks the word lists behind two kinds of question: whether a name is reserved, and which group
 * of type keywords a word belongs to. The first test samples words inside and outside the reserved
 * sets. The second runs every keyword predicate over one common list of words, so wrong
 * acceptances are found as well as missing ones.
 */
#include "core/types/Zorun_ReservedWords.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

TEST(ReservedWords, WordsOfTheThreeSetsAreReservedExactly) {
    // Mixes Python keywords, systems-language keywords and member names; being in one of the sets
    // is enough.
    for (const char* word : {"type", "set", "at", "hash", "type_structure", "concept", "None", "nonlocal",
                             "char8_t", "co_await", "reflexpr", "import", "True", "true", "xor_eq", "alignas",
                             "yield", "False", "representation", "description", "copy"}) {
        EXPECT_TRUE(isReservedWord(word)) << word;
    }
    // Matching is exact in case and blanks. Words such as final, override and match, which have a
    // meaning only in certain places of their languages, stay free.
    for (const char* word : {"", "Type", "get", "club", "async", "await", "print", "match", "final", "override",
                             "none", "TRUE", "type ", " at", "Set"}) {
        EXPECT_FALSE(isReservedWord(word)) << word;
    }
    // Names the set that reserves each word: import and True come from Python alone, while true
    // comes from the systems language alone.
    EXPECT_TRUE(isPythonKeyword("import"));
    EXPECT_FALSE(isSystemsLanguageKeyword("import"));
    EXPECT_FALSE(isReservedMemberName("import"));
    EXPECT_TRUE(isPythonKeyword("True"));
    EXPECT_FALSE(isSystemsLanguageKeyword("True"));
    EXPECT_TRUE(isSystemsLanguageKeyword("true"));
    EXPECT_FALSE(isPythonKeyword("true"));
    EXPECT_TRUE(isReservedMemberName("type_structure"));
}

TEST(ReservedWords, KeywordTestsMatchTheirWordsOnly) {
    using Test = bool (*)(const std::string&);
    // Lists for each predicate all the words it may accept. The groups nest: group A holds the
    // integer and real keywords, isBoolOrNumericKeyword adds bool, and group B adds void, blob_id,
    // commit_id, uuid, string and blob.
    const std::vector<std::pair<Test, std::vector<std::string>>> cases = {
        {isKeyword, {"any"}},
        {isKeywordOf, {"any_concept"}},
        {isVoidKeyword, {"void"}},
        {isBoolKeyword, {"bool"}},
        {isRealKeyword, {"float", "double"}},
        {isBlobIdKeyword, {"blob_id"}},
        {isCommitIdKeyword, {"commit_id"}},
        {isUUIdKeyword, {"uuid"}},
        {isStringKeyword, {"string"}},
        {isBlobKeyword, {"blob"}},
        {isConceptLikeKeyword, {"concept", "club", "any_concept"}},
        {isIntegerKeyword, {"uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64"}},
        {matchesKeywordGroupA,
         {"uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64", "float", "double"}},
        {isBoolOrNumericKeyword,
         {"bool", "uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64", "float", "double"}},
        {matchesKeywordGroupB,
         {"void", "bool", "uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64", "float", "double",
          "blob_id", "commit_id", "uuid", "string", "blob"}},
    };
    // A word accepted above is tested only if it also stands here, so a new keyword belongs in
    // both lists. The last six, from key to the uint8 with a trailing blank, are near misses that
    // no predicate may accept.
    const std::vector<std::string> words = {
        "", "any", "any_concept", "void", "bool", "float", "double", "blob_id", "commit_id", "uuid", "string",
        "blob", "concept", "club", "uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64",
        "key", "vec", "enum", "Any", "int", "uint8 "};
    for (std::size_t test = 0; test < cases.size(); ++test) {
        const auto& [matches, accepted] = cases[test];
        for (const std::string& word : words) {
            // What is not listed must be refused: for isRealKeyword, float expects true and int8
            // false.
            const bool expected = std::find(accepted.begin(), accepted.end(), word) != accepted.end();
            EXPECT_EQ(matches(word), expected) << "test " << test << " word '" << word << "'";
        }
    }
}

}  // namespace
}  // namespace Zorun
