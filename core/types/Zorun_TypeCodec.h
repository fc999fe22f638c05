#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/types/Zorun_DefinitionsChecking.h"
#include "core/types/Zorun_Type.h"

#include <memory>

namespace Zorun {

// The binary form of the type written with the codec, as a Blob. The errors of the
// codec and of the writer pass through.
Blob encodeType(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamCodecInstancing>& codec);

// The type read from the start of the Blob with the codec (bytes after it are not
// looked at), definition types resolved through the registry. The errors of the
// codec, the reader and the registry pass through.
std::shared_ptr<Type> decodeType(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                 const std::shared_ptr<const DefinitionsChecking>& definitions);

}  // namespace Zorun
