#include "zlm/checks/Zorun_ZLMPCheckerStructureFieldDefaultValue.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/foundation/Zorun_NumberParser.h"
#include "core/types/Zorun_ReservedWords.h"
#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <functional>
#include <map>
#include <sstream>

namespace Zorun::ZLMP {

namespace {
// An integer type takes a number written as an integer only: "1.9" or "2e10" would
// otherwise be read as their leading digits and stored as written.
bool defaultValueIsIntegerText(const std::string& text) {
    return text.find_first_of(".eE") == std::string::npos;
}

template <typename Parse>
bool defaultValueFits(const std::string& text, Parse parse) {
    return defaultValueIsIntegerText(text) && parse(text).has_value();
}

const std::map<std::string, std::function<bool(const std::string&)>>& defaultValueIntegerTests() {
    static const std::map<std::string, std::function<bool(const std::string&)>> tests = {
        {"uint8", [](const std::string& t) { return defaultValueFits(t, NumberParser::tryParseUInt8); }},
        {"uint16", [](const std::string& t) { return defaultValueFits(t, NumberParser::tryParseUInt16); }},
        {"uint32", [](const std::string& t) { return defaultValueFits(t, NumberParser::tryParseUInt32); }},
        {"uint64", [](const std::string& t) { return defaultValueFits(t, NumberParser::tryParseUInt64); }},
        {"int8", [](const std::string& t) { return defaultValueFits(t, NumberParser::tryParseInt8); }},
        {"int16", [](const std::string& t) { return defaultValueFits(t, NumberParser::tryParseInt16); }},
        {"int32", [](const std::string& t) { return defaultValueFits(t, NumberParser::tryParseInt32); }},
        {"int64", [](const std::string& t) { return defaultValueFits(t, NumberParser::tryParseInt64); }},
    };
    return tests;
}
}  // namespace

void CheckerStructureFieldDefaultValue::checkField(const std::shared_ptr<NodeStructure>&,
                                                   const std::vector<std::shared_ptr<StructureField>>& fields,
                                                   const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& field : fields) {
        if (field->default_value) {
            checkLiteral(field->default_value, field->type, report);
        }
    }
}

void CheckerStructureFieldDefaultValue::checkLiteral(const std::shared_ptr<Literal>& literal,
                                                     const std::shared_ptr<Node>& type,
                                                     const std::shared_ptr<ZLMParseReport>& report) {
    if (!type || !literal) {
        return;
    }
    if (const auto key = std::dynamic_pointer_cast<NodeTypeKey>(type)) {
        reportAt(report, literal->token(), "the type key<T> where T=" + key->element_name + " cannot be initialized.");
    } else if (const auto vec = std::dynamic_pointer_cast<NodeTypeVec>(type)) {
        if (const auto list = checkListLength(literal, vec->size.value.value_or(0), report)) {
            for (const auto& member : list->members()) {
                checkPrimitive(member, vec->element_name, report);
            }
        }
    } else if (const auto mat = std::dynamic_pointer_cast<NodeTypeMat>(type)) {
        if (const auto list = checkListLength(literal, mat->columns.value.value_or(0), report)) {
            for (const auto& column : list->members()) {
                if (const auto rows = checkListLength(column, mat->rows.value.value_or(0), report)) {
                    for (const auto& member : rows->members()) {
                        checkPrimitive(member, mat->element_name, report);
                    }
                }
            }
        }
    } else if (const auto tuple = std::dynamic_pointer_cast<NodeTypeTuple>(type)) {
        if (const auto list = checkListLength(literal, tuple->types.size(), report)) {
            for (std::size_t index = 0; index < tuple->types.size(); ++index) {
                checkLiteral(list->members()[index], tuple->types[index], report);
            }
        }
    } else if (const auto optional = std::dynamic_pointer_cast<NodeTypeOptional>(type)) {
        checkLiteral(literal, optional->element_type, report);
    } else if (const auto map = std::dynamic_pointer_cast<NodeTypeMap>(type)) {
        if (const auto list = checkList(literal, report)) {
            for (const auto& member : list->members()) {
                if (const auto pair = checkListLength(member, 2, report)) {
                    checkLiteral(pair->members()[0], map->key_type, report);
                    checkLiteral(pair->members()[1], map->element_type, report);
                }
            }
        }
    } else if (std::dynamic_pointer_cast<NodeTypeVariant>(type)) {
        std::ostringstream out;
        streamCannotBeInitialized(out, type->representation());
        reportAt(report, literal->token(), out.str());
    } else if (const auto reference = std::dynamic_pointer_cast<NodeTypeReference>(type)) {
        checkNamedType(literal, *reference, report);
    } else {
        // vector, set and xarray: any number of members of the element type.
        const auto elements = typeElements(type);
        if (elements.size() == 1) {
            if (const auto list = checkList(literal, report)) {
                for (const auto& member : list->members()) {
                    checkLiteral(member, elements.front(), report);
                }
            }
        }
    }
}

void CheckerStructureFieldDefaultValue::checkNamedType(const std::shared_ptr<Literal>& literal,
                                                       const NodeTypeReference& reference,
                                                       const std::shared_ptr<ZLMParseReport>& report) {
    const auto result = inspector->resolve(reference.name, reference.name_space);
    if (result.isPrimitive()) {
        checkPrimitive(literal, result.name, report);
    } else if (result.isFound() && result.isAny()) {
        std::ostringstream out;
        streamCannotBeInitialized(out, result.name);
        reportAt(report, literal->token(), out.str());
    } else if (result.isStructure()) {
        const auto structure = result.asStructure();
        if (const auto list =
                checkListLength(literal, static_cast<std::int64_t>(structure->fields.size()), report)) {
            for (std::size_t index = 0; index < structure->fields.size(); ++index) {
                checkLiteral(list->members()[index], structure->fields[index]->type, report);
            }
        }
    } else if (result.isEnumeration()) {
        const auto enumeration = result.asEnumeration();
        const auto enumerationCase = std::dynamic_pointer_cast<LiteralEnumerationCase>(literal);
        if (!enumerationCase) {
            reportAt(report, literal->token(), "the literal " + literal->representation() + " is in not an enum case.");
            return;
        }
        for (const auto& candidate : enumeration->cases) {
            if (candidate->name() == enumerationCase->text()) {
                return;
            }
        }
        reportAt(report, literal->token(),
                 literal->representation() + " is in not a case of the enum " + enumeration->representation() + ".");
    }
}

void CheckerStructureFieldDefaultValue::checkPrimitive(const std::shared_ptr<Literal>& literal,
                                                       const std::string& keyword,
                                                       const std::shared_ptr<ZLMParseReport>& report) {
    const auto refuse = [&](const std::string& tail) {
        reportAt(report, literal->token(), "the literal " + literal->representation() + tail);
    };
    const auto notA = [&](const std::string& kind) {
        std::ostringstream out;
        streamIsNotA(out, kind);
        refuse(out.str());
    };
    const std::string outOfRange = " is in not the range of " + keyword + ".";
    if (isBoolKeyword(keyword)) {
        if (!std::dynamic_pointer_cast<LiteralBoolTrue>(literal) && !std::dynamic_pointer_cast<LiteralBoolFalse>(literal)) {
            notA("bool");
        }
    } else if (const auto integerTest = defaultValueIntegerTests().find(keyword);
               integerTest != defaultValueIntegerTests().end()) {
        if (const auto number = checkNumber(literal, report); number && !integerTest->second(number->representation())) {
            refuse(outOfRange);
        }
    } else if (keyword == "float") {
        if (const auto number = checkNumber(literal, report)) {
            if (const auto value = NumberParser::tryParseFloat(number->representation())) {
                number->setKind(1, floatToText(*value));
            } else {
                refuse(outOfRange);
            }
        }
    } else if (keyword == "double") {
        if (const auto number = checkNumber(literal, report)) {
            if (const auto value = NumberParser::tryParseDouble(number->representation())) {
                number->setKind(2, doubleToText(*value));
            } else {
                refuse(outOfRange);
            }
        }
    } else if (isUUIdKeyword(keyword)) {
        if (!std::dynamic_pointer_cast<LiteralUUId>(literal)) {
            refuse(" is in not an uuid.");
        }
    } else if (isStringKeyword(keyword)) {
        if (!std::dynamic_pointer_cast<LiteralString>(literal)) {
            notA("string");
        }
    } else if (isBlobIdKeyword(keyword) || isCommitIdKeyword(keyword) || isBlobKeyword(keyword)) {
        std::ostringstream out;
        streamCannotBeInitialized(out, keyword);
        reportAt(report, literal->token(), out.str());
    }
}

std::shared_ptr<LiteralList> CheckerStructureFieldDefaultValue::checkList(
    const std::shared_ptr<Literal>& literal, const std::shared_ptr<ZLMParseReport>& report) {
    auto list = std::dynamic_pointer_cast<LiteralList>(literal);
    if (!list) {
        std::ostringstream out;
        out << "the literal " << literal->representation();
        streamIsNotA(out, "list of literals");
        reportAt(report, literal->token(), out.str());
    }
    return list;
}

std::shared_ptr<LiteralList> CheckerStructureFieldDefaultValue::checkListLength(
    const std::shared_ptr<Literal>& literal, std::uint64_t count, const std::shared_ptr<ZLMParseReport>& report) {
    auto list = checkList(literal, report);
    if (list && list->members().size() != count) {
        reportAt(report, literal->token(), "the length of the list must be " + std::to_string(count) + ".");
        return nullptr;
    }
    return list;
}

std::shared_ptr<LiteralNumber> CheckerStructureFieldDefaultValue::checkNumber(
    const std::shared_ptr<Literal>& literal, const std::shared_ptr<ZLMParseReport>& report) {
    auto number = std::dynamic_pointer_cast<LiteralNumber>(literal);
    if (!number) {
        std::ostringstream out;
        out << "the literal " << literal->representation();
        streamIsNotA(out, "number");
        reportAt(report, literal->token(), out.str());
    }
    return number;
}

}  // namespace Zorun::ZLMP
