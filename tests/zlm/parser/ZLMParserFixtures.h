/*
 * Turns ZLM text into a node model for the parser tests, fills in its resolved type names, and
 * gives file tests a scratch folder. Constructing a Parsed runs the whole chain of builder, lexer,
 * token stream, parser and tree walk, and leaves the stages open to the test as public members. A
 * test that needs resolved names passes model() to resolveAll, which writes into the same nodes,
 * so the Parsed sees the change too.
 */
#pragma once

#include "zlm/model/Zorun_ZLMBuilder.h"
#include "zlm/parser/Zorun_ZLMPDefinitionsInspector.h"
#include "zlm/parser/Zorun_ZLMPErrorListener.h"
#include "zlm/parser/Zorun_ZLMPListener.h"
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <ZLMLexer.h>
#include <ZLMParser.h>
#include <antlr4-runtime.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZLMParserTesting {

// One ZLM text lexed, parsed and, when the parser found no error, walked into a node
// model. It owns the token stream, so the nodes' tokens stay valid as long as it lives.
class Parsed {
public:
    explicit Parsed(const std::string& text, const std::string& source = "t.zlm")
        : Parsed(std::vector<std::pair<std::string, std::string>>{{source, text}}) {}

    // The texts appended in order, each with its source.
    explicit Parsed(const std::vector<std::pair<std::string, std::string>>& sources)
        : builder(Zorun::ZLMBuilder::make()), report(Zorun::ZLMParseReport::make()) {
        for (const auto& [source, text] : sources) {
            builder->append(source, text);
        }
        // Lexer, token stream and parser each keep a raw pointer to the stage before, so the
        // stages are members declared in that order; destruction then runs from the last back to
        // the first.
        input = std::make_unique<antlr4::ANTLRInputStream>(builder->content());
        lexer = std::make_unique<Zorun::ZLMP::ZLMLexer>(input.get());
        tokens = std::make_unique<antlr4::CommonTokenStream>(lexer.get());
        parser = std::make_unique<Zorun::ZLMP::ZLMParser>(tokens.get());
        errorListener = std::make_unique<Zorun::ZLMP::ErrorListener>(builder, report);
        // Drops ANTLR's default listeners, which print to the console. The collecting one must be
        // in place before definitions() runs, since lexing happens on demand during the parse.
        lexer->removeErrorListeners();
        parser->removeErrorListeners();
        lexer->addErrorListener(errorListener.get());
        parser->addErrorListener(errorListener.get());
        auto* tree = parser->definitions();
        // Counts the parser's errors only. A character the lexer rejects goes to errorListener
        // without raising this number, so zero does not prove that the lexer found nothing.
        syntaxErrors = parser->getNumberOfSyntaxErrors();
        if (syntaxErrors == 0) {
            antlr4::tree::ParseTreeWalker::DEFAULT.walk(&listener, tree);
        }
    }

    // Nothing was walked into it after a syntax error, so check syntaxErrors before relying on the
    // contents.
    const std::shared_ptr<Zorun::ZLMP::Definitions>& model() const { return listener.definitions(); }

    std::shared_ptr<Zorun::ZLMBuilder> builder;
    std::shared_ptr<Zorun::ZLMParseReport> report;
    std::unique_ptr<antlr4::ANTLRInputStream> input;
    std::unique_ptr<Zorun::ZLMP::ZLMLexer> lexer;
    std::unique_ptr<antlr4::CommonTokenStream> tokens;
    std::unique_ptr<Zorun::ZLMP::ZLMParser> parser;
    std::unique_ptr<Zorun::ZLMP::ErrorListener> errorListener;
    Zorun::ZLMP::Listener listener;
    size_t syntaxErrors = 0;
};

// Fills the resolution slots of every name that resolves, as the type-resolution check
// does for a model it accepts.
inline void resolveAll(const std::shared_ptr<Zorun::ZLMP::Definitions>& model) {
    using namespace Zorun::ZLMP;
    const auto inspector = DefinitionsInspector::make(model);
    // Leaves the slot as it was when the name is unknown or ambiguous.
    const auto slot = [&](std::optional<Zorun::TypeName>& target, const std::string& name,
                          const Zorun::NameSpace& nameSpace) {
        const auto result = inspector->resolve(name, nameSpace);
        if (result.isFound()) {
            target = result.typeName();
        }
    };
    // Held in a std::function so that the lambda can call itself. A map from K to a vector of R
    // goes into K, then the vector, then R, filling the slots of K and R. A null node, or a kind
    // not listed, fails every cast and is passed over.
    std::function<void(const std::shared_ptr<Node>&)> type = [&](const std::shared_ptr<Node>& node) {
        if (auto key = std::dynamic_pointer_cast<NodeTypeKey>(node)) {
            slot(key->resolved_type_name, key->element_name, key->name_space);
        } else if (auto reference = std::dynamic_pointer_cast<NodeTypeReference>(node)) {
            slot(reference->resolved_type_name, reference->name, reference->name_space);
        } else if (auto map = std::dynamic_pointer_cast<NodeTypeMap>(node)) {
            type(map->key_type);
            type(map->element_type);
        } else if (auto optional = std::dynamic_pointer_cast<NodeTypeOptional>(node)) {
            type(optional->element_type);
        } else if (auto vector = std::dynamic_pointer_cast<NodeTypeVector>(node)) {
            type(vector->element_type);
        } else if (auto set = std::dynamic_pointer_cast<NodeTypeSet>(node)) {
            type(set->element_type);
        } else if (auto xarray = std::dynamic_pointer_cast<NodeTypeXArray>(node)) {
            type(xarray->element_type);
        } else if (auto tuple = std::dynamic_pointer_cast<NodeTypeTuple>(node)) {
            for (const auto& element : tuple->types) type(element);
        } else if (auto variant = std::dynamic_pointer_cast<NodeTypeVariant>(node)) {
            for (const auto& element : variant->types) type(element);
        }
    };
    for (const auto& c : model->concepts) {
        // A concept without a parent has no name to look up.
        if (c->parent_token) slot(c->resolved_parent_type_name, c->parentName(), c->name_space);
    }
    for (const auto& m : model->memberships) {
        slot(m->resolved_club_type_name, m->clubName(), m->name_space);
        slot(m->resolved_concept_type_name, m->conceptName(), m->name_space);
    }
    for (const auto& s : model->structures)
        for (const auto& f : s->fields) type(f->type);
    for (const auto& a : model->attachments) {
        slot(a->resolved_key_type_name, a->keyName(), a->name_space);
        type(a->document_type);
    }
    for (const auto& p : model->functionPools)
        for (const auto& f : p->functions) {
            type(f->return_type);
            for (const auto& parameter : f->parameters) type(parameter->type);
        }
    for (const auto& p : model->attachmentFunctionPools)
        for (const auto& f : p->functions) {
            type(f->return_type);
            for (const auto& parameter : f->parameters) type(parameter->type);
        }
}

// A fresh, empty temporary folder for each test, removed afterwards.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, as in zlm-helper-4242
        // for process 4242. Tests in one process reuse the path, so leftovers go first; remove_all
        // accepts a folder that is not there.
        folder = std::filesystem::temp_directory_path() / ("zlm-helper-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Takes the path as it stands, without putting folder in front, and replaces a file already
    // there. The parent folder must exist.
    void write(const std::filesystem::path& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }

    // Gives an empty string for a file that cannot be opened, the same as for an empty file.
    std::string readAll(const std::filesystem::path& path) const {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    // The names of the folder's direct entries, in listing order.
    std::vector<std::string> entries() const {
        // Subfolders count as entries but are not entered. The order is unspecified, so sort
        // before comparing with a fixed list.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::filesystem::path folder;
};

}  // namespace ZLMParserTesting
