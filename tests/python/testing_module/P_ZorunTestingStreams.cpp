// The stream classes and zlzorun.SharedMemory registered in the test module as they
// are, so that the array reads, which hand out vec values, can be tried while the vec
// class is a stand-in here.
#include "P_ZorunTesting.h"

#include "python/runtime/P_Zorun_Registrations.h"

int addTestingStreamClasses(PyObject* module) {
    return P_Zorun_SharedMemory_register(module) && P_Zorun_StreamCodecInstancing_register(module) &&
           P_Zorun_Codec_register(module) && P_Zorun_StreamDecoding_register(module) &&
           P_Zorun_StreamEncoding_register(module) && P_Zorun_StreamReading_register(module) &&
           P_Zorun_StreamWriting_register(module) && P_Zorun_StreamSizing_register(module) &&
           P_Zorun_StreamRawReading_register(module) && P_Zorun_StreamRawWriting_register(module) &&
           P_Zorun_StreamRawReader_register(module) && P_Zorun_StreamRawWriter_register(module) &&
           P_Zorun_StreamBinaryReader_register(module) && P_Zorun_StreamBinaryWriter_register(module) &&
           P_Zorun_StreamTokenBinaryReader_register(module) && P_Zorun_StreamTokenBinaryWriter_register(module) &&
           P_Zorun_StreamReaderBlob_register(module) && P_Zorun_StreamWriterBlob_register(module) &&
           P_Zorun_StreamReaderFile_register(module) && P_Zorun_StreamWriterFile_register(module) &&
           P_Zorun_StreamReaderSharedMemory_register(module) && P_Zorun_StreamWriterSharedMemory_register(module);
}
