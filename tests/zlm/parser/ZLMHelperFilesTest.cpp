/*
 * Checks how ZLMHelper turns a path into a builder, how parsePath prints errors, and which item
 * checkRuntimeIds names. A folder becomes one part per matching file in name order, and a single
 * file becomes one part whatever its extension. The parts are joined into one text with running
 * line numbers, and errors are mapped back to the file they came from. The path tests work on real
 * files in a temporary folder, while the runtime id test builds its model by hand.
 */
#include "core/foundation/Zorun_Error.h"
#include "zlm/model/Zorun_ZLMAttachment.h"
#include "zlm/model/Zorun_ZLMClub.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMStructure.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/parser/Zorun_ZLMHelper.h"

#include "ZLMParserFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Zorun::ZLMHelper;

using ZLMHelperFiles = ZLMParserTesting::TempFolder;

// Of the eight entries made here two qualify. The rest each fail one condition: extension in
// another case, another extension, a name that is only an extension, a nested file's folder, and
// two entries with the right extension that are not regular files.
TEST_F(ZLMHelperFiles, FolderGivesItsRegularZlmFilesInNameOrder) {
    write(folder / "z.zlm", "// z");
    write(folder / "a.zlm", "// a\n// a2");
    write(folder / "b.ZLM", "// b");
    write(folder / "c.zlm.bak", "// c");
    // std::filesystem treats a leading dot as part of the stem, so this name has an empty
    // extension.
    write(folder / ".zlm", "// only an extension");
    fs::create_directories(folder / "d");
    write(folder / "d" / "e.zlm", "// e");
    fs::create_directories(folder / "dir.zlm");
    // Opening a pipe for reading waits for a writer, so an assembly that did not skip it would
    // hang here instead of failing.
    ASSERT_EQ(::mkfifo((folder / "pipe.zlm").c_str(), 0600), 0);

    const auto builder = ZLMHelper::assemble(folder);
    ASSERT_EQ(builder->parts().size(), 2u);
    EXPECT_EQ(builder->parts()[0]->source, (folder / "a.zlm").string());
    EXPECT_EQ(builder->parts()[0]->text, "// a\n// a2");
    EXPECT_EQ(builder->parts()[1]->source, (folder / "z.zlm").string());
    EXPECT_EQ(builder->parts()[1]->line_start, 3u);
    EXPECT_EQ(builder->content(), "// a\n// a2\n// z\n");
}

TEST_F(ZLMHelperFiles, SingleFileOfAnyNameAndAMissingPath) {
    write(folder / "model.txt", "// m");
    const auto file = ZLMHelper::assemble(folder / "model.txt");
    ASSERT_EQ(file->parts().size(), 1u);
    // A single file is named by its file name alone, whereas files found in a folder carry the
    // folder's path as well.
    EXPECT_EQ(file->parts()[0]->source, "model.txt");
    EXPECT_EQ(file->parts()[0]->text, "// m");

    const auto missing = ZLMHelper::assemble(folder / "missing.zlm");
    ASSERT_EQ(missing->parts().size(), 1u);
    EXPECT_EQ(missing->parts()[0]->source, "missing.zlm");
    EXPECT_EQ(missing->parts()[0]->text, "");
    EXPECT_EQ(ZLMHelper::readFile(folder / "missing.zlm"), "");
    std::ostringstream out;
    // A missing file reads as empty text, and empty text is a valid model, so the result is true
    // with nothing printed.
    EXPECT_TRUE(ZLMHelper::parsePath(folder / "missing.zlm", out));
    EXPECT_EQ(out.str(), "");
}

TEST_F(ZLMHelperFiles, ParsePathPrintsTheSortedErrors) {
    write(folder / "b.zlm", "concept X;");
    write(folder / "a.zlm", "club Y;");
    std::ostringstream out;
    EXPECT_FALSE(ZLMHelper::parsePath(folder, out));
    const std::string expecting =
        " expecting {<EOF>, 'namespace', 'function_pool', 'attachment_function_pool', DOCSTR}.\n";
    // The files are joined in name order, so the parse stops at 'club' in a.zlm, and b.zlm, which
    // also lacks a name space, adds no line of its own.
    EXPECT_EQ(out.str(), (folder / "a.zlm").string() + ":1:1:  mismatched input 'club'" + expecting);
}

TEST(ZLMHelper, CheckRuntimeIdsNamesTheFirstItemWithoutOne) {
    const Zorun::NameSpace app(Zorun::UUId("00000000-0000-0000-0000-0000000000d1"), "a");
    const auto definitions = Zorun::ZLMDefinitions::make();
    EXPECT_NO_THROW(ZLMHelper::checkRuntimeIds(definitions, "encode"));

    const Zorun::UUId someId("00000000-0000-0000-0000-0000000000d2");
    definitions->structures.push_back(
        Zorun::ZLMStructure::make(Zorun::TypeName(app, "Point"), {}, "", Zorun::UUId::nil()));
    definitions->attachments.push_back(Zorun::ZLMAttachment::make(
        Zorun::TypeName(app, "profile"), Zorun::ZLMTypeReference::primitiveAnyConcept(),
        Zorun::ZLMTypeReference::primitiveInt32(), "", Zorun::UUId::nil()));
    // The club has an id, so the check has to pass over it and report the structure.
    definitions->clubs.push_back(Zorun::ZLMClub::make(Zorun::TypeName(app, "Team"), {}, "", someId));
    try {
        ZLMHelper::checkRuntimeIds(definitions, "encode");
        FAIL() << "no error";
    } catch (const Zorun::Error& error) {
        EXPECT_EQ(error.domain(), "ZLMErrors");
        EXPECT_EQ(error.code(), 10);
        EXPECT_EQ(error.message(), "missing runtimeId for struct a::Point [encode].");
    }
    // With the structure settled, the attachment is the next item without an id. The text in
    // brackets now follows the second argument, "save".
    definitions->structures[0]->runtime_id = someId;
    try {
        ZLMHelper::checkRuntimeIds(definitions, "save");
        FAIL() << "no error";
    } catch (const Zorun::Error& error) {
        EXPECT_EQ(error.message(), "missing runtimeId for attachment attachment<any_concept, int32> a::profile [save].");
    }
}

}  // namespace
