#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Zorun {

// The one table of the words that name the type kinds and the constructs of the
// definition language. The strings are inline variables, so they are built before
// any constant of a file that includes this header.
struct Keywords {
    static inline const std::string Void{"void"};
    static inline const std::string Bool{"bool"};
    static inline const std::string UInt8{"uint8"};
    static inline const std::string UInt16{"uint16"};
    static inline const std::string UInt32{"uint32"};
    static inline const std::string UInt64{"uint64"};
    static inline const std::string Int8{"int8"};
    static inline const std::string Int16{"int16"};
    static inline const std::string Int32{"int32"};
    static inline const std::string Int64{"int64"};
    static inline const std::string Float{"float"};
    static inline const std::string Double{"double"};
    static inline const std::string BlobId{"blob_id"};
    static inline const std::string CommitId{"commit_id"};
    static inline const std::string UUId{"uuid"};
    static inline const std::string String{"string"};
    static inline const std::string Blob{"blob"};
    static inline const std::string Vec{"vec"};
    static inline const std::string Mat{"mat"};
    static inline const std::string Tuple{"tuple"};
    static inline const std::string Optional{"optional"};
    static inline const std::string Vector{"vector"};
    static inline const std::string Set{"set"};
    static inline const std::string Map{"map"};
    static inline const std::string XArray{"xarray"};
    static inline const std::string Any{"any"};
    static inline const std::string Variant{"variant"};
    static inline const std::string Key{"key"};
    static inline const std::string NameSpace{"namespace"};
    static inline const std::string AnyConcept{"any_concept"};
    static inline const std::string Concept{"concept"};
    static inline const std::string IsA{"is a"};
    static inline const std::string Club{"club"};
    static inline const std::string Membership{"membership"};
    static inline const std::string Enum{"enum"};
    static inline const std::string Struct{"struct"};
    static inline const std::string Attachment{"attachment"};
    static inline const std::string Function{"function"};
    static inline const std::string FunctionPool{"function_pool"};
    static inline const std::string AttachmentFunctionPool{"attachment_function_pool"};
    static inline const std::string Mutable{"mutable"};
    static inline const std::string Nil{"nil"};

    // The 42 words in table order.
    static const std::array<const std::string*, 42>& all();

    // The keyword of a type code 0 to 32, or null for any other code.
    static const std::string* ofTypeCode(std::uint8_t code);
};

}  // namespace Zorun
