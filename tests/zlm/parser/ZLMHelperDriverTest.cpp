/*
 * Drives ZLMHelper from source text through the parsed model to a saved definitions file and to
 * databases, on one small model that most of the tests share. driverParse joins the sources in a
 * builder and returns both outputs of the parse, the ZLM model and the registry's definitions. The
 * tests then hold one side against the other: runtime ids against the registry, a saved file
 * against the model's own encoding, a reopened database against the registry's definitions. The
 * save and create failure tests also list the folder, so a leftover file fails them. Some checks
 * index items by position and so depend on the declaration order.
 */
#include "../../core/types/TestErrors.h"
#include "ZLMParserFixtures.h"

#include "core/commits/Zorun_CommitDatabase.h"
#include "core/database/Zorun_Database.h"
#include "core/foundation/Zorun_Error.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_DefinitionsInspector.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeStructure.h"
#include "zlm/model/Zorun_ZLMAttachment.h"
#include "zlm/model/Zorun_ZLMClub.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMEnumeration.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMStructure.h"
#include "zlm/model/Zorun_ZLMStructureField.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/parser/Zorun_ZLMHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Zorun::ZLMHelper;

// Two name spaces in two sources, the second using the first, with one item of every
// kind that carries a runtime id, and a function pool, which carries none.
const std::string DriverGeoText =
    "namespace geo {00000000-0000-0000-0000-0000000000a1} {\n"
    "concept Place;\nenum Color { Red, Green };\nstruct Point { float x = 1.5; Color c = .Green; };\n};\n";
// Customer's parent, the place field and the spot attachment all reach into geo, so this text
// parses only next to DriverGeoText, and one test uses it alone as a failing input. Keep lastOrder
// as the first attachment, because the createDatabase test reads its id from attachments[0].
const std::string DriverShopText =
    "namespace shop {00000000-0000-0000-0000-0000000000a2} {\n"
    "concept Customer is a geo::Place;\nclub Regulars;\nmembership Regulars Customer;\n"
    "struct Order { key<Customer> buyer; geo::Point place; };\n"
    "attachment<Customer, Order> lastOrder;\nattachment<geo::Place, geo::Point> spot;\n};\n"
    "function_pool Tools {00000000-0000-0000-0000-0000000000aa} {\ngeo::Point middle(geo::Point a);\n};\n";

// The report exists before the parse because the parse writes its errors into it. The two
// definitions pointers start null, so a failed parse can be recognized by their staying null.
struct DriverParsed {
    bool parsed = false;
    std::shared_ptr<Zorun::ZLMParseReport> report = Zorun::ZLMParseReport::make();
    std::shared_ptr<Zorun::ZLMDefinitions> zlmDefinitions;
    std::shared_ptr<Zorun::Definitions> definitions;
};

// Sources are appended in the order given, and that order decides the positions of the items in
// the model, for example Point from geo.zlm before Order from shop.zlm.
DriverParsed driverParse(const std::vector<std::pair<std::string, std::string>>& sources) {
    auto builder = Zorun::ZLMBuilder::make();
    for (const auto& [source, text] : sources) {
        builder->append(source, text);
    }
    DriverParsed result;
    result.parsed = ZLMHelper::parse(builder, result.report, result.zlmDefinitions, result.definitions);
    return result;
}

// Shows the text of every parse error as a test failure, so a broken model explains itself. The
// check is an EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one; the caller therefore still runs after a failed parse.
DriverParsed driverParseModel() {
    auto result = driverParse({{"geo.zlm", DriverGeoText}, {"shop.zlm", DriverShopText}});
    for (const auto& error : result.report->errors()) {
        ADD_FAILURE() << error->representation();
    }
    EXPECT_TRUE(result.parsed);
    return result;
}

// "<kind> <name> <runtime id>" for every item that carries a runtime id.
std::vector<std::string> driverRuntimeIds(const Zorun::ZLMDefinitions& definitions) {
    std::vector<std::string> ids;
    // The item vectors have different element types, so the lambda is generic and needs just
    // representation() and runtime_id from an item. Order is kept within a kind, which makes a
    // comparison of two lists sensitive to reordered items as well as to changed ids.
    const auto add = [&](const std::string& kind, const auto& items) {
        for (const auto& item : items) {
            ids.push_back(kind + " " + item->representation() + " " + item->runtime_id.toString());
        }
    };
    add("concept", definitions.concepts);
    add("club", definitions.clubs);
    add("enum", definitions.enumerations);
    add("struct", definitions.structures);
    add("attachment", definitions.attachments);
    return ids;
}

// Each id in the ZLM model is compared with the id the registry holds for the same item, found
// again by its name. A copy that mixed up two items would fail here even though every id looked
// valid.
TEST(ZLMHelperDriver, ParseCopiesTheRegistrysRuntimeIdsIntoEveryItem) {
    const auto model = driverParseModel();
    ASSERT_NE(model.zlmDefinitions, nullptr);
    ASSERT_NE(model.definitions, nullptr);
    const auto& zlm = *model.zlmDefinitions;
    // The sizes are asserted before the loops and the [0] accesses below: an empty vector would
    // make the loops pass without a check and the indexing undefined.
    ASSERT_EQ(zlm.concepts.size(), 2u);
    ASSERT_EQ(zlm.clubs.size(), 1u);
    ASSERT_EQ(zlm.enumerations.size(), 1u);
    ASSERT_EQ(zlm.structures.size(), 2u);
    ASSERT_EQ(zlm.attachments.size(), 2u);
    ASSERT_EQ(zlm.functionPools.size(), 1u);

    const auto inspector = Zorun::DefinitionsInspector::make(model.definitions);
    // Gathers the ids of all kinds in one set: 2 concepts, 2 structures, 2 attachments, 1 club and
    // 1 enumeration make 8. Two items sharing an id, even across kinds, would leave fewer than 8
    // entries.
    std::set<Zorun::UUId> distinct;
    for (const auto& item : zlm.concepts) {
        EXPECT_EQ(item->runtime_id, inspector->checkConcept(item->type_name)->runtimeId()) << item->representation();
        distinct.insert(item->runtime_id);
    }
    EXPECT_EQ(zlm.clubs[0]->runtime_id, inspector->checkClub(zlm.clubs[0]->type_name)->runtimeId());
    EXPECT_EQ(zlm.enumerations[0]->runtime_id,
              inspector->checkEnumeration(zlm.enumerations[0]->type_name)->runtimeId());
    for (const auto& item : zlm.structures) {
        EXPECT_EQ(item->runtime_id, inspector->checkStructure(item->type_name)->runtimeId()) << item->representation();
        distinct.insert(item->runtime_id);
    }
    for (const auto& item : zlm.attachments) {
        // Attachments are looked up by their identifier string, which holds the key type as well
        // as the name, as in "shop::Customer.lastOrder"; the other kinds are looked up by type
        // name.
        EXPECT_EQ(item->runtime_id, inspector->checkAttachment(item->identifier())->runtimeId()) << item->identifier();
        distinct.insert(item->runtime_id);
    }
    distinct.insert(zlm.clubs[0]->runtime_id);
    distinct.insert(zlm.enumerations[0]->runtime_id);
    // Every item got an id of its own, and none is nil.
    EXPECT_EQ(distinct.size(), 8u);
    EXPECT_EQ(distinct.count(Zorun::UUId::nil()), 0u);
    EXPECT_NO_THROW(ZLMHelper::checkRuntimeIds(model.zlmDefinitions, "encode"));
}

TEST(ZLMHelperDriver, FailedParsesLeaveBothOutputsEmpty) {
    // The two texts fail for different reasons: the first is well formed but names types of a
    // missing name space, the second lacks the concept's name and is a syntax error. The explicit
    // std::string gives both list elements one type, without which the braced list could not be
    // deduced.
    for (const std::string& text : {DriverShopText,  // geo is not defined here
                                    std::string("namespace geo {00000000-0000-0000-0000-0000000000a1} {\nconcept;\n};")}) {
        const auto result = driverParse({{"m.zlm", text}});
        EXPECT_FALSE(result.parsed);
        EXPECT_TRUE(result.report->hasError());
        EXPECT_EQ(result.zlmDefinitions, nullptr);
        EXPECT_EQ(result.definitions, nullptr);
    }
}

using ZLMHelperDriverFiles = ZLMParserTesting::TempFolder;

TEST_F(ZLMHelperDriverFiles, SaveThenLoadGivesEqualDefinitions) {
    const auto model = driverParseModel();
    const std::string path = (folder / "model.bin").string();
    // The unnamed stream is closed at the end of this statement, so the old content is on disk
    // before the save replaces it.
    std::ofstream(path, std::ios::binary) << "an older, longer content that must go entirely";
    ZLMHelper::saveDefinitions(path, model.zlmDefinitions);
    // The model file must be the sole entry, so a helper file used while saving may not stay
    // behind.
    EXPECT_EQ(entries(), std::vector<std::string>{"model.bin"});

    const auto codec = Zorun::StreamTokenBinaryCodec::instance();
    const Zorun::Blob bytes = model.zlmDefinitions->encode(*codec);
    // The file holds exactly the encoded bytes, with no header or trailer around them. Any rest of
    // the old content would show up here too.
    EXPECT_EQ(readAll(path), std::string(bytes.begin(), bytes.end()));

    const auto loaded = ZLMHelper::loadDefinitions(path);
    EXPECT_EQ(driverRuntimeIds(*loaded), driverRuntimeIds(*model.zlmDefinitions));
    // Encoding the loaded model again must give the same bytes, which covers whatever the codec
    // writes, beyond the ids compared above. It also requires the encoding to be repeatable for
    // equal models.
    EXPECT_EQ(loaded->encode(*codec), bytes);
    ASSERT_EQ(loaded->functionPools.size(), 1u);
    // structures[0] is geo's Point and fields[1] its field c, so this follows a default value
    // through the file and back. The representation keeps the leading dot of an enumeration case.
    EXPECT_EQ(loaded->structures[0]->fields[1]->default_value->representation(), ".Green");
}

TEST_F(ZLMHelperDriverFiles, LoadRefusesWhatIsNotAReadableDefinitionsFile) {
    const std::string missing = (folder / "missing.bin").string();
    // The expected message ends with the operation and the path in brackets, and its middle is the
    // system's own text for the failed open. A folder gives a different text from a missing file
    // but the same domain and code.
    EXPECT_ZORUN_ERROR(ZLMHelper::loadDefinitions(missing), "Zorun.ZLMHelper", "GeneralErrors", 1,
                       "the function open failed with error No such file or directory [loadDefinitions " + missing +
                           "].");
    EXPECT_ZORUN_ERROR(ZLMHelper::loadDefinitions(folder.string()), "Zorun.ZLMHelper", "GeneralErrors", 1,
                       "the function open failed with error Is a directory [loadDefinitions " + folder.string() +
                           "].");
    // Empty and truncated files fail in the decoder, with an error of its own.
    const auto model = driverParseModel();
    const Zorun::Blob bytes = model.zlmDefinitions->encode(*Zorun::StreamTokenBinaryCodec::instance());
    // Cuts at nothing, half and one byte short. The last is the sharpest case: a decoder that did
    // not notice the end of its input on the final read would accept it.
    for (const std::size_t size : {std::size_t{0}, bytes.size() / 2, bytes.size() - 1}) {
        const fs::path cut = folder / ("cut" + std::to_string(size));
        // The stream lives for this one statement, so it is flushed and closed before
        // loadDefinitions opens the file. The size goes into the file name, which keeps the cuts
        // apart.
        std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(size));
        EXPECT_THROW(ZLMHelper::loadDefinitions(cut.string()), Zorun::Error) << size;
    }
}

TEST_F(ZLMHelperDriverFiles, FailedSaveKeepsTheOldFileAndLeavesNoOther) {
    const auto model = driverParseModel();
    // The target is a folder: the rename fails, the folder and nothing else remains.
    const fs::path target = folder / "taken";
    fs::create_directories(target);
    // The entries checked next also prove that the failed save removed whatever it had written
    // beside the target.
    EXPECT_THROW(ZLMHelper::saveDefinitions(target.string(), model.zlmDefinitions), Zorun::Error);
    EXPECT_EQ(entries(), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(target));
    // A folder that does not exist cannot take the file.
    EXPECT_THROW(ZLMHelper::saveDefinitions((folder / "no" / "m.bin").string(), model.zlmDefinitions), Zorun::Error);
    EXPECT_EQ(entries(), std::vector<std::string>{"taken"});
}

TEST_F(ZLMHelperDriverFiles, CreateDatabaseHoldsTheParsedDefinitions) {
    const auto model = driverParseModel();
    const fs::path path = folder / "shop.db";
    {
        // The inner block closes the database and drops its handle before the same path is opened
        // again, so the checks below read what reached the disk and not state held in memory.
        const auto database = ZLMHelper::createDatabase(path.string(), model.zlmDefinitions, "orders");
        EXPECT_TRUE(database->definitions()->isEqual(model.definitions));
        database->close();
    }
    const auto reopened = Zorun::Database::open(path, true);
    EXPECT_EQ(reopened->documentation(), "orders");
    EXPECT_TRUE(reopened->definitions()->isEqual(model.definitions));
    const auto inspector = Zorun::DefinitionsInspector::make(reopened->definitions());
    // Looks the attachment up by key type and name in the stored definitions. An equal id shows
    // that the database kept the ids of the parse and did not hand out new ones.
    EXPECT_EQ(inspector->checkAttachment("shop::Customer.lastOrder")->runtimeId(),
              model.zlmDefinitions->attachments[0]->runtime_id);
    reopened->close();
}

// Definitions that do not convert: a structure field of a type nobody defined.
std::shared_ptr<Zorun::ZLMDefinitions> unconvertibleDefinitions() {
    // Built by hand because the parser reports an unknown type itself and returns no model, so
    // this state cannot come out of a parse. The reference claims to be a structure, yet
    // app::Missing is not in the model, and the error appears when the definitions are converted.
    auto broken = Zorun::ZLMDefinitions::make();
    const Zorun::NameSpace app(Zorun::UUId("00000000-0000-0000-0000-0000000000b1"), "app");
    broken->structures.push_back(Zorun::ZLMStructure::make(
        Zorun::TypeName(app, "S"),
        {Zorun::ZLMStructureField::make(
            "p", Zorun::ZLMTypeReference::make(Zorun::TypeName(app, "Missing"), Zorun::ZLMTypeReferenceDomain::Structure),
            Zorun::ZLMLiteralValue::make(Zorun::ZLMLiteralDomain::None, ""), "")},
        "", Zorun::UUId::nil()));
    return broken;
}

TEST_F(ZLMHelperDriverFiles, CreateCommitDatabaseStoresTheConvertedDefinitions) {
    const auto model = driverParseModel();
    const fs::path path = folder / "history.db";
    // close() is called on the returned handle at once, so the file is complete before the
    // reopening below.
    ZLMHelper::createCommitDatabase(path.string(), model.zlmDefinitions, "history")->close();
    const auto reopened = Zorun::CommitDatabase::open(path, true);
    EXPECT_EQ(reopened->documentation(), "history");
    EXPECT_TRUE(reopened->definitions()->isEqual(model.definitions));
    // Creating the database stores the definitions without adding a commit, so a fresh history is
    // empty.
    EXPECT_TRUE(reopened->commitIds().empty());
    reopened->close();

    const auto broken = unconvertibleDefinitions();
    // The conversion error must leave no broken.db behind; history.db from the first half stays
    // the one entry.
    EXPECT_THROW(ZLMHelper::createCommitDatabase((folder / "broken.db").string(), broken, ""), Zorun::Error);
    EXPECT_EQ(entries(), std::vector<std::string>{"history.db"});
}

TEST_F(ZLMHelperDriverFiles, CreateDatabaseFailuresLeaveNoNewFile) {
    const auto model = driverParseModel();
    const auto broken = unconvertibleDefinitions();
    // The folder starts empty in this test, so an empty listing afterwards shows that the failed
    // call left no database file.
    EXPECT_THROW(ZLMHelper::createDatabase((folder / "broken.db").string(), broken, ""), Zorun::Error);
    EXPECT_TRUE(entries().empty());

    // A taken path is refused and the file there stays as it was.
    const fs::path taken = folder / "taken.db";
    // Four bytes of plain text are enough to tell a refusal from an overwrite: the file is read
    // back whole after the call.
    std::ofstream(taken, std::ios::binary) << "keep";
    EXPECT_THROW(ZLMHelper::createDatabase(taken.string(), model.zlmDefinitions, ""), Zorun::Error);
    EXPECT_EQ(readAll(taken), "keep");
    EXPECT_EQ(entries(), std::vector<std::string>{"taken.db"});
}

}  // namespace
