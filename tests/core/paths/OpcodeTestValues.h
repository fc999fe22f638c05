/*
 * Builds sample opcodes for the tests and compares two opcodes part by part. oneOpcodeOfEachClass
 * supplies ten opcodes under one key, usually the one from testOpcodeKey. sameOpcode checks kind,
 * key, path, value and positions in that order and returns at the first difference. It reads path
 * and value through opcodePath and opcodeValue, which switch on the kind and cast to the matching
 * class. Its later casts depend on the kinds having been found equal first.
 */
#pragma once

// Opcode helpers of the tests: one opcode of each class over small values, and a
// field-by-field comparison of two opcodes.

#include "PathTestValues.h"
#include "core/paths/Zorun_ValueOpcodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zorun::Testing {

// Each call builds the key anew from the same three ids, so keys from separate calls can be
// compared. The ids differ from one another, so two swapped ids would show up as a difference.
inline ValueOpcodeKey testOpcodeKey() {
    return ValueOpcodeKey(sequenceId(0x00), sequenceId(0x10), sequenceId(0x20));
}

// DocumentSet, DocumentUpdate, SetUnion, SetSubtract, MapUnion, MapSubtract, MapUpdate,
// XArrayInsert, XArrayUpdate, XArrayRemove, in code order, over the values that the
// hand-written bytes of the tests describe.
inline ValueOpcodes oneOpcodeOfEachClass(const ValueOpcodeKey& key) {
    // Eight of the ten opcodes share this root path object. DocumentSet takes no path, and
    // DocumentUpdate gets the field path "a" instead.
    const auto root = Path::make();
    return {
        ValueOpcodeDocumentSet::make(key, u64(5)),
        ValueOpcodeDocumentUpdate::make(key, Path::fromField("a"), str("x")),
        ValueOpcodeSetUnion::make(key, root, stringSet({"b"})),
        ValueOpcodeSetSubtract::make(key, root, stringSet({"b"})),
        ValueOpcodeMapUnion::make(key, root, stringInt64Map({{"k", 1}})),
        ValueOpcodeMapSubtract::make(key, root, stringSet({"k"})),
        ValueOpcodeMapUpdate::make(key, root, stringInt64Map({{"k", 1}})),
        ValueOpcodeXArrayInsert::make(key, root, sequenceId(0x50), sequenceId(0x60)),
        ValueOpcodeXArrayUpdate::make(key, root, sequenceId(0x60), str("v")),
        ValueOpcodeXArrayRemove::make(key, root, sequenceId(0x60)),
    };
}

// The path and value of an opcode of any class (null where it has none).
inline std::shared_ptr<Path> opcodePath(const ValueOpcode& opcode) {
    // The static_cast in a case is valid because type() has already named the class. There is no
    // default label, so a compiler that warns about unhandled enumerators can point here when a
    // kind is added.
    switch (opcode.type()) {
    case ValueOpcodeType::DocumentSet:
        return nullptr;
    case ValueOpcodeType::DocumentUpdate:
        return static_cast<const ValueOpcodeDocumentUpdate&>(opcode).path();
    case ValueOpcodeType::SetUnion:
        return static_cast<const ValueOpcodeSetUnion&>(opcode).path();
    case ValueOpcodeType::SetSubtract:
        return static_cast<const ValueOpcodeSetSubtract&>(opcode).path();
    case ValueOpcodeType::MapUnion:
        return static_cast<const ValueOpcodeMapUnion&>(opcode).path();
    case ValueOpcodeType::MapSubtract:
        return static_cast<const ValueOpcodeMapSubtract&>(opcode).path();
    case ValueOpcodeType::MapUpdate:
        return static_cast<const ValueOpcodeMapUpdate&>(opcode).path();
    case ValueOpcodeType::XArrayInsert:
        return static_cast<const ValueOpcodeXArrayInsert&>(opcode).path();
    case ValueOpcodeType::XArrayUpdate:
        return static_cast<const ValueOpcodeXArrayUpdate&>(opcode).path();
    case ValueOpcodeType::XArrayRemove:
        return static_cast<const ValueOpcodeXArrayRemove&>(opcode).path();
    }
    // Reached when type() holds a value outside the listed enumerators; the caller then sees an
    // opcode without a path.
    return nullptr;
}

// XArrayInsert and XArrayRemove fall to the default and give null. A new kind that carries a value
// needs its own case here, or sameOpcode would compare two nulls and miss a difference.
inline std::shared_ptr<Value> opcodeValue(const ValueOpcode& opcode) {
    switch (opcode.type()) {
    case ValueOpcodeType::DocumentSet:
        return static_cast<const ValueOpcodeDocumentSet&>(opcode).value();
    case ValueOpcodeType::DocumentUpdate:
        return static_cast<const ValueOpcodeDocumentUpdate&>(opcode).value();
    case ValueOpcodeType::SetUnion:
        return static_cast<const ValueOpcodeSetUnion&>(opcode).value();
    case ValueOpcodeType::SetSubtract:
        return static_cast<const ValueOpcodeSetSubtract&>(opcode).value();
    case ValueOpcodeType::MapUnion:
        return static_cast<const ValueOpcodeMapUnion&>(opcode).value();
    case ValueOpcodeType::MapSubtract:
        return static_cast<const ValueOpcodeMapSubtract&>(opcode).value();
    case ValueOpcodeType::MapUpdate:
        return static_cast<const ValueOpcodeMapUpdate&>(opcode).value();
    case ValueOpcodeType::XArrayUpdate:
        return static_cast<const ValueOpcodeXArrayUpdate&>(opcode).value();
    default:
        return nullptr;
    }
}

// Whether two opcodes have the same kind, key (hash included), path, value and
// positions.
inline ::testing::AssertionResult sameOpcode(const ValueOpcode& expected, const ValueOpcode& actual) {
    // Must come first: the position checks below cast both opcodes to the class named by the kind
    // of the expected one.
    if (expected.type() != actual.type()) {
        return ::testing::AssertionFailure() << "kinds differ";
    }
    // The hash is compared on its own, so a wrong hash is reported even if key equality does not
    // look at it.
    if (expected.key() != actual.key() || expected.key().hash() != actual.key().hash()) {
        return ::testing::AssertionFailure() << "keys differ";
    }
    const auto expectedPath = opcodePath(expected);
    const auto actualPath = opcodePath(actual);
    // The first half is true when just one path is null. The second half therefore dereferences
    // two non-null paths, and two null paths, as with DocumentSet, count as equal.
    if ((expectedPath == nullptr) != (actualPath == nullptr) || (expectedPath && !(*expectedPath == *actualPath))) {
        return ::testing::AssertionFailure() << "paths differ";
    }
    // For XArrayInsert and XArrayRemove both arguments are null. A failure is returned as it
    // stands, so the message of sameValue reaches the test output.
    const auto valueCheck = sameValue(opcodeValue(expected), opcodeValue(actual));
    if (!valueCheck) {
        return valueCheck;
    }
    // An insert carries two positions, the new one and the one it goes before, and both must
    // agree.
    if (expected.type() == ValueOpcodeType::XArrayInsert) {
        const auto& a = static_cast<const ValueOpcodeXArrayInsert&>(expected);
        const auto& b = static_cast<const ValueOpcodeXArrayInsert&>(actual);
        if (a.beforePosition() != b.beforePosition() || a.position() != b.position()) {
            return ::testing::AssertionFailure() << "positions differ";
        }
    }
    if (expected.type() == ValueOpcodeType::XArrayUpdate &&
        static_cast<const ValueOpcodeXArrayUpdate&>(expected).position() !=
            static_cast<const ValueOpcodeXArrayUpdate&>(actual).position()) {
        return ::testing::AssertionFailure() << "positions differ";
    }
    if (expected.type() == ValueOpcodeType::XArrayRemove &&
        static_cast<const ValueOpcodeXArrayRemove&>(expected).position() !=
            static_cast<const ValueOpcodeXArrayRemove&>(actual).position()) {
        return ::testing::AssertionFailure() << "positions differ";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Zorun::Testing
