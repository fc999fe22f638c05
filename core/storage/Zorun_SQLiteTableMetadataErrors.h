#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// A metadata row that a database file must hold ("SQLiteTableMetadataErrors").
namespace Zorun::SQLiteTableMetadataErrors {

// Code 0: "Metadata <identifier> is missing."
Error metadataMissing(const std::string& component, const std::string& identifier);

}  // namespace Zorun::SQLiteTableMetadataErrors
