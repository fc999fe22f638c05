// Copies of the hash classes, registered into the test module, where the stand-in
// Blob takes the place of the missing zlzorun.ValueBlob: they check their blob
// arguments against it and make it from digest().
#include "P_ZorunTesting.h"

#include "P_Zorun_Registrations.h"

int addTestingBlobClasses(PyObject* module) {
    return P_Zorun_Hashing_register(module) && P_Zorun_HashCRC32_register(module) && P_Zorun_HashMD5_register(module) &&
           P_Zorun_HashSHA1_register(module) && P_Zorun_HashSHA256_register(module) &&
           P_Zorun_HashSHA3_register(module);
}
