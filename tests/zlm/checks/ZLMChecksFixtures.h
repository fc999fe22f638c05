#pragma once

#include "../parser/ZLMParserFixtures.h"
#include "zlm/parser/Zorun_ZLMHelper.h"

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

// Sources assembled by one builder, parsed into a node model and, when the parser met
// no syntax error, checked.
class Checked : public ZLMParserTesting::Parsed {
public:
    explicit Checked(const std::string& text) : Checked(std::vector<std::pair<std::string, std::string>>{{"t.zlm", text}}) {}

    explicit Checked(const std::vector<std::pair<std::string, std::string>>& sources) : Parsed(sources) {
        if (syntaxErrors == 0) {
            Zorun::ZLMHelper::check(model(), builder, report);
        }
    }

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
};

}  // namespace ZLMChecksTesting
