#pragma once

#include "Zorun_ZLMBuilder.h"
#include "Zorun_ZLMHelper.h"
#include "Zorun_ZLMPErrorListener.h"
#include "Zorun_ZLMPListener.h"
#include "Zorun_ZLMParseReport.h"

#include <ZLMLexer.h>
#include <ZLMParser.h>
#include <antlr4-runtime.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZLMChecksTesting {

const std::string U1 = "{00000000-0000-0000-0000-000000000001}";
const std::string U2 = "{00000000-0000-0000-0000-000000000002}";
const std::string U3 = "{00000000-0000-0000-0000-000000000003}";
const std::string U4 = "{00000000-0000-0000-0000-000000000004}";

// A name-space block whose first line is "namespace <name> <uuid> {", so the body
// starts on line 2 at column 1.
inline std::string block(const std::string& name, const std::string& uuid, const std::string& body) {
    return "namespace " + name + " " + uuid + " {\n" + body + "};\n";
}

// The block of the name space app (U1) around the body.
inline std::string app(const std::string& body) { return block("app", U1, body); }

// Sources assembled by one builder, parsed into a node model and checked. It owns the
// token stream, so the nodes' tokens stay valid as long as it lives.
class Checked {
public:
    explicit Checked(const std::string& text) : Checked(std::vector<std::pair<std::string, std::string>>{{"t.zlm", text}}) {}

    explicit Checked(const std::vector<std::pair<std::string, std::string>>& sources)
        : builder(Zorun::ZLMBuilder::make()), report(Zorun::ZLMParseReport::make()) {
        for (const auto& [source, text] : sources) {
            builder->append(source, text);
        }
        input = std::make_unique<antlr4::ANTLRInputStream>(builder->content());
        lexer = std::make_unique<Zorun::ZLMP::ZLMLexer>(input.get());
        tokens = std::make_unique<antlr4::CommonTokenStream>(lexer.get());
        parser = std::make_unique<Zorun::ZLMP::ZLMParser>(tokens.get());
        errorListener = std::make_unique<Zorun::ZLMP::ErrorListener>(builder, report);
        lexer->removeErrorListeners();
        parser->removeErrorListeners();
        lexer->addErrorListener(errorListener.get());
        parser->addErrorListener(errorListener.get());
        auto* tree = parser->definitions();
        syntaxErrors = parser->getNumberOfSyntaxErrors();
        if (syntaxErrors == 0) {
            antlr4::tree::ParseTreeWalker::DEFAULT.walk(&listener, tree);
            Zorun::ZLMHelper::check(model(), builder, report);
        }
    }

    const std::shared_ptr<Zorun::ZLMP::Definitions>& model() const { return listener.definitions(); }

    // "<source>:<line>:<column>: <message>" of every error, sorted by place.
    std::vector<std::string> errors() const {
        std::vector<std::string> texts;
        for (const auto& error : report->errors()) {
            texts.push_back(error->representation());
        }
        return texts;
    }

    // The messages alone, sorted by place.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& error : report->errors()) {
            texts.push_back(error->message());
        }
        return texts;
    }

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

}  // namespace ZLMChecksTesting
