#pragma once

#include "core/foundation/Zorun_CommitType.h"
#include "core/foundation/Zorun_DocumentNodeType.h"
#include "core/foundation/Zorun_PathComponentType.h"
#include "core/foundation/Zorun_TransactionMode.h"
#include "core/foundation/Zorun_ValueOpcodeType.h"
#include "core/foundation/Zorun_ZLMLiteralDomain.h"
#include "core/foundation/Zorun_ZLMTypeReferenceDomain.h"
#include "core/streams/Zorun_StreamToken.h"
#include "core/types/Zorun_TypeCode.h"

#include <cstdint>
#include <string>

// Texts of numbers and of the codes of the core's small enumerations. Numbers are
// written independently of the process locale ("." as decimal point, no grouping).
// Every name function answers "???" for a code without a name.
namespace Zorun {

// An integral value with one digit after the point (3.0, -0.0, inf); any other
// value as %g with 6 significant digits (0.1, 1.23457e+06, nan).
std::string floatRepresentation(float value);
std::string doubleRepresentation(double value);

// Fixed notation with the given number of digits after the point, as printf's
// "%.<digits>f" writes it in the classic locale.
std::string fixedText(double value, int digits);

// Fixed notation with 6 digits after the point, the float widened to double first.
std::string floatToText(float value);
// Fixed notation with 15 digits after the point.
std::string doubleToText(double value);

// "<n> Byte " up to 1023, then whole "KB" below 1 MiB, then whole "MB".
std::string byteSizeText(std::uint64_t size);
// The duration in seconds written in sec, ms, us, ns or ps by its decimal magnitude.
std::string durationText(double seconds);

std::string dataTypeName(TypeCode code);
std::string tokenName(StreamToken token);
std::string pathComponentTypeName(PathComponentType type);
std::string commitTypeName(CommitType type);
std::string typeReferenceDomainName(ZLMTypeReferenceDomain domain);
std::string literalDomainName(ZLMLiteralDomain domain);
std::string transactionModeName(TransactionMode mode);
std::string opcodeTypeName(ValueOpcodeType type);
std::string synchronizerModeName(std::int32_t mode);
std::string documentNodeTypeName(DocumentNodeType type);

}  // namespace Zorun
