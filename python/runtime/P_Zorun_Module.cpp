// The extension module zlzorun: its definition, version() and the registration of
// its classes in their fixed order.
#include "python/runtime/P_ZorunCommitStoreNotifyingBridge.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_InterpreterLock.h"
#include "python/runtime/P_Zorun_Python.h"
#include "python/runtime/P_Zorun_Registrations.h"

#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitStore.h"
#include "core/foundation/Zorun_BlockingWait.h"

#include <array>

namespace {

// The adjacent literals join into one string, so a line of the text ends only where a \n is
// written. moduleDefinition passes it to Python, which shows it as the module's __doc__ and in
// help().
constexpr const char* moduleDoc =
    "A slim wrapper over the Zorun runtime.\n"
    "\n"
    "The runtime makes strong use of metadata to implement types, values, collections,\n"
    "functions, serialisation, databases, remote procedure calls, network services,\n"
    "remote databases and interoperability with JSON and BSON.\n"
    "\n"
    "It was designed to let Python and its native core work together through metadata:\n"
    "the dynamic side of the interpreter uses the dynamic side of the metadata for type,\n"
    "value and function, which gives strongly typed data access and function calls in a\n"
    "fast and lazy way.\n"
    "\n"
    "The module is a safe, strongly typed layer over the native core: it raises an\n"
    "exception as soon as a wrong type is used, yet accepts native Python values and\n"
    "collections as input, because the metadata drives everything.";

// A METH_NOARGS function is still called with two arguments, the module and a null pointer;
// neither is needed here, so they stay unnamed. The work runs inside guardObject, as the body of a
// function that Python calls directly must not let a C++ exception out into the interpreter's C
// frames.
PyObject* version(PyObject*, PyObject*) {
    // The parentheses in the format make one tuple of the three ints, so Python gets (1, 2, 10),
    // which compares number by number: (1, 2, 10) is greater than (1, 2, 9), where the strings
    // "1.2.10" and "1.2.9" would sort the other way. The result is a new reference that passes to
    // the caller, or null with the error set.
    return P_Zorun::guardObject([] { return Py_BuildValue("(iii)", 1, 2, 10); });
}

// Python keeps pointers into this table for the function objects it makes, so it needs static
// storage; the entry of nulls marks its end, as no length is passed along. The part of the doc
// string up to the "--" and the blank line is the signature: Python cuts it off for
// inspect.signature and shows only the sentence after it as version.__doc__. $module stands for
// the bound first argument, which a caller does not write.
PyMethodDef moduleMethods[] = {
    {"version", version, METH_NOARGS, "version($module)\n--\n\nReturn the version (MAJOR, MINOR, PATCH)."},
    {nullptr, nullptr, 0, nullptr}};

// A size of 0, not -1, so that an import in another interpreter calls the initialisation
// again (which refuses it) instead of copying the first module's names.
PyModuleDef moduleDefinition = {PyModuleDef_HEAD_INIT, "zlzorun", moduleDoc, 0, moduleMethods,
                                nullptr,               nullptr,   nullptr,   nullptr};

// One step of the import: PyInit_zlzorun walks the table below and calls registerIn of each entry
// with the new module. The table's length is written by hand. A new class needs the count raised
// with it, since one entry too many does not compile, while a count set too high compiles, fills
// the rest with nulls, and the loop would then call a null function pointer. The numbers at the
// ends of the entries make the count easy to check.
struct Registration {
    // Points to a string literal, which lives as long as the process, so an entry owns nothing and
    // the table can be constexpr.
    const char* className;
    // Nonzero means success and 0 failure, the reverse of most calls of the Python C API. A step
    // that handed on the result of PyModule_AddObject unchanged would be misread: its 0 for
    // success would count as a failure, and its -1 as a success. The module is lent for the call,
    // so a step must not drop the reference it is given.
    int (*registerIn)(PyObject* module);
};

// Every class of the module in registration order: the type classes in type-code
// order first, the exception class last. A step whose class creates instances of
// other classes comes after them.
constexpr std::array<Registration, 241> registrations = {{
    {"TypeVoid", P_Zorun_TypeVoid_register},  // 1
    {"TypeBool", P_Zorun_TypeBool_register},  // 2
    {"TypeUInt8", P_Zorun_TypeUInt8_register},  // 3
    {"TypeUInt16", P_Zorun_TypeUInt16_register},  // 4
    {"TypeUInt32", P_Zorun_TypeUInt32_register},  // 5
    {"TypeUInt64", P_Zorun_TypeUInt64_register},  // 6
    {"TypeInt8", P_Zorun_TypeInt8_register},  // 7
    {"TypeInt16", P_Zorun_TypeInt16_register},  // 8
    {"TypeInt32", P_Zorun_TypeInt32_register},  // 9
    {"TypeInt64", P_Zorun_TypeInt64_register},  // 10
    {"TypeFloat", P_Zorun_TypeFloat_register},  // 11
    {"TypeDouble", P_Zorun_TypeDouble_register},  // 12
    {"TypeBlobId", P_Zorun_TypeBlobId_register},  // 13
    {"TypeCommitId", P_Zorun_TypeCommitId_register},  // 14
    {"TypeUUId", P_Zorun_TypeUUId_register},  // 15
    {"TypeString", P_Zorun_TypeString_register},  // 16
    {"TypeBlob", P_Zorun_TypeBlob_register},  // 17
    {"TypeVec", P_Zorun_TypeVec_register},  // 18
    {"TypeMat", P_Zorun_TypeMat_register},  // 19
    {"TypeTuple", P_Zorun_TypeTuple_register},  // 20
    {"TypeOptional", P_Zorun_TypeOptional_register},  // 21
    {"TypeVector", P_Zorun_TypeVector_register},  // 22
    {"TypeSet", P_Zorun_TypeSet_register},  // 23
    {"TypeMap", P_Zorun_TypeMap_register},  // 24
    {"TypeXArray", P_Zorun_TypeXArray_register},  // 25
    {"TypeAny", P_Zorun_TypeAny_register},  // 26
    {"TypeVariant", P_Zorun_TypeVariant_register},  // 27
    {"TypeEnumerationCase", P_Zorun_TypeEnumerationCase_register},  // 28
    {"TypeEnumerationDescriptor", P_Zorun_TypeEnumerationDescriptor_register},  // 29
    {"TypeEnumeration", P_Zorun_TypeEnumeration_register},  // 30
    {"TypeStructureField", P_Zorun_TypeStructureField_register},  // 31
    {"TypeStructureDescriptor", P_Zorun_TypeStructureDescriptor_register},  // 32
    {"TypeStructure", P_Zorun_TypeStructure_register},  // 33
    {"TypeKey", P_Zorun_TypeKey_register},  // 34
    {"TypeConcept", P_Zorun_TypeConcept_register},  // 35
    {"TypeClub", P_Zorun_TypeClub_register},  // 36
    {"TypeAnyConcept", P_Zorun_TypeAnyConcept_register},  // 37
    {"Type", P_Zorun_Type_register},  // 38
    {"Attachment", P_Zorun_Attachment_register},  // 39
    {"NameSpace", P_Zorun_NameSpace_register},  // 40
    {"TypeName", P_Zorun_TypeName_register},  // 41
    {"Definitions", P_Zorun_Definitions_register},  // 42
    {"DefinitionsConst", P_Zorun_DefinitionsConst_register},  // 43
    {"DefinitionsInspector", P_Zorun_DefinitionsInspector_register},  // 44
    {"DefinitionsCollector", P_Zorun_DefinitionsCollector_register},  // 45
    {"DefinitionsExtendInfo", P_Zorun_DefinitionsExtendInfo_register},  // 46
    {"ValueVoid", P_Zorun_ValueVoid_register},  // 47
    {"ValueBool", P_Zorun_ValueBool_register},  // 48
    {"ValueUInt8", P_Zorun_ValueUInt8_register},  // 49
    {"ValueUInt16", P_Zorun_ValueUInt16_register},  // 50
    {"ValueUInt32", P_Zorun_ValueUInt32_register},  // 51
    {"ValueUInt64", P_Zorun_ValueUInt64_register},  // 52
    {"ValueInt8", P_Zorun_ValueInt8_register},  // 53
    {"ValueInt16", P_Zorun_ValueInt16_register},  // 54
    {"ValueInt32", P_Zorun_ValueInt32_register},  // 55
    {"ValueInt64", P_Zorun_ValueInt64_register},  // 56
    {"ValueFloat", P_Zorun_ValueFloat_register},  // 57
    {"ValueDouble", P_Zorun_ValueDouble_register},  // 58
    {"ValueBlobId", P_Zorun_ValueBlobId_register},  // 59
    {"ValueCommitId", P_Zorun_ValueCommitId_register},  // 60
    {"ValueUUId", P_Zorun_ValueUUId_register},  // 61
    {"ValueString", P_Zorun_ValueString_register},  // 62
    {"ValueBlob", P_Zorun_ValueBlob_register},  // 63
    {"BlobView", P_Zorun_BlobView_register},  // 64
    {"BlobEncoderLayout", P_Zorun_BlobEncoderLayout_register},  // 65
    {"BlobEncoder", P_Zorun_BlobEncoder_register},  // 66
    {"BlobArray", P_Zorun_BlobArray_register},  // 67
    {"BlobPackDescriptor", P_Zorun_BlobPackDescriptor_register},  // 68
    {"BlobPack", P_Zorun_BlobPack_register},  // 69
    {"BlobPackRegion", P_Zorun_BlobPackRegion_register},  // 70
    {"ValueVec", P_Zorun_ValueVec_register},  // 71
    {"ValueMat", P_Zorun_ValueMat_register},  // 72
    {"ValueTuple", P_Zorun_ValueTuple_register},  // 73
    {"ValueTupleIter", P_Zorun_ValueTupleIter_register},  // 74
    {"ValueOptional", P_Zorun_ValueOptional_register},  // 75
    {"ValueVector", P_Zorun_ValueVector_register},  // 76
    {"ValueVectorIter", P_Zorun_ValueVectorIter_register},  // 77
    {"ValueSet", P_Zorun_ValueSet_register},  // 78
    {"ValueSetIter", P_Zorun_ValueSetIter_register},  // 79
    {"ValueMap", P_Zorun_ValueMap_register},  // 80
    {"ValueMapKeysIter", P_Zorun_ValueMapKeysIter_register},  // 81
    {"ValueMapValuesIter", P_Zorun_ValueMapValuesIter_register},  // 82
    {"ValueMapItemsIter", P_Zorun_ValueMapItemsIter_register},  // 83
    {"ValueXArray", P_Zorun_ValueXArray_register},  // 84
    {"ValueAny", P_Zorun_ValueAny_register},  // 85
    {"ValueVariant", P_Zorun_ValueVariant_register},  // 86
    {"ValueKey", P_Zorun_ValueKey_register},  // 87
    {"KeyNamer", P_Zorun_KeyNamer_register},  // 88
    {"KeyHelper", P_Zorun_KeyHelper_register},  // 89
    {"ValueEnumeration", P_Zorun_ValueEnumeration_register},  // 90
    {"ValueStructure", P_Zorun_ValueStructure_register},  // 91
    {"ValueProgram", P_Zorun_ValueProgram_register},  // 92
    {"ValueOpcode", P_Zorun_ValueOpcode_register},  // 93
    {"ValueOpcodeKey", P_Zorun_ValueOpcodeKey_register},  // 94
    {"ValueOpcodeDocumentSet", P_Zorun_ValueOpcodeDocumentSet_register},  // 95
    {"ValueOpcodeDocumentUpdate", P_Zorun_ValueOpcodeDocumentUpdate_register},  // 96
    {"ValueOpcodeMapSubtract", P_Zorun_ValueOpcodeMapSubtract_register},  // 97
    {"ValueOpcodeMapUnion", P_Zorun_ValueOpcodeMapUnion_register},  // 98
    {"ValueOpcodeMapUpdate", P_Zorun_ValueOpcodeMapUpdate_register},  // 99
    {"ValueOpcodeSetSubtract", P_Zorun_ValueOpcodeSetSubtract_register},  // 100
    {"ValueOpcodeSetUnion", P_Zorun_ValueOpcodeSetUnion_register},  // 101
    {"ValueOpcodeXArrayInsert", P_Zorun_ValueOpcodeXArrayInsert_register},  // 102
    {"ValueOpcodeXArrayRemove", P_Zorun_ValueOpcodeXArrayRemove_register},  // 103
    {"ValueOpcodeXArrayUpdate", P_Zorun_ValueOpcodeXArrayUpdate_register},  // 104
    {"CommitEvalAction", P_Zorun_CommitEvalAction_register},  // 105
    {"CommitStateTracing", P_Zorun_CommitStateTracing_register},  // 106
    {"CommitStateTraceProgram", P_Zorun_CommitStateTraceProgram_register},  // 107
    {"CommitStateTrace", P_Zorun_CommitStateTrace_register},  // 108
    {"ValueProcessorTrace", P_Zorun_ValueProcessorTrace_register},  // 109
    {"ValueProcessorTraceOpcode", P_Zorun_ValueProcessorTraceOpcode_register},  // 110
    {"Value", P_Zorun_Value_register},  // 111
    {"Fuzzer", P_Zorun_Fuzzer_register},  // 112
    {"FunctionPrototype", P_Zorun_FunctionPrototype_register},  // 113
    {"Function", P_Zorun_Function_register},  // 114
    {"FunctionPool", P_Zorun_FunctionPool_register},  // 115
    {"FunctionPoolFunctions", P_Zorun_FunctionPoolFunctions_register},  // 116
    {"PathComponent", P_Zorun_PathComponent_register},  // 117
    {"PathElementInfo", P_Zorun_PathElementInfo_register},  // 118
    {"PathEntryKeyInfo", P_Zorun_PathEntryKeyInfo_register},  // 119
    {"Path", P_Zorun_Path_register},  // 120
    {"PathConst", P_Zorun_PathConst_register},  // 121
    {"SQLite", P_Zorun_SQLite_register},  // 122
    {"Databasing", P_Zorun_Databasing_register},  // 123
    {"Database", P_Zorun_Database_register},  // 124
    {"DatabaseRemote", P_Zorun_DatabaseRemote_register},  // 125
    {"DatabaseSQLite", P_Zorun_DatabaseSQLite_register},  // 126
    {"BlobInfo", P_Zorun_BlobInfo_register},  // 127
    {"BlobData", P_Zorun_BlobData_register},  // 128
    {"BlobLayout", P_Zorun_BlobLayout_register},  // 129
    {"BlobStream", P_Zorun_BlobStream_register},  // 130
    {"BlobStatistics", P_Zorun_BlobStatistics_register},  // 131
    {"AttachmentGetting", P_Zorun_AttachmentGetting_register},  // 132
    {"AttachmentMutating", P_Zorun_AttachmentMutating_register},  // 133
    {"CommitState", P_Zorun_CommitState_register},  // 134
    {"CommitMutableState", P_Zorun_CommitMutableState_register},  // 135
    {"CommitHeader", P_Zorun_CommitHeader_register},  // 136
    {"Commit", P_Zorun_Commit_register},  // 137
    {"CommitDatabasing", P_Zorun_CommitDatabasing_register},  // 138
    {"CommitDatabase", P_Zorun_CommitDatabase_register},  // 139
    {"CommitDatabaseSQLite", P_Zorun_CommitDatabaseSQLite_register},  // 140
    {"CommitDatabaseRemote", P_Zorun_CommitDatabaseRemote_register},  // 141
    {"AttachmentMutatingFunction", P_Zorun_AttachmentMutatingFunction_register},  // 142
    {"AttachmentGettingFunction", P_Zorun_AttachmentGettingFunction_register},  // 143
    {"AttachmentFunctionPool", P_Zorun_AttachmentFunctionPool_register},  // 144
    {"AttachmentFunctionPoolFunctions", P_Zorun_AttachmentFunctionPoolFunctions_register},  // 145
    {"CommitStore", P_Zorun_CommitStore_register},  // 146
    {"CommitStoreNotifying", P_Zorun_CommitStoreNotifying_register},  // 147
    {"CommitSynchronizer", P_Zorun_CommitSynchronizer_register},  // 148
    {"CommitSynchronizerInfo", P_Zorun_CommitSynchronizerInfo_register},  // 149
    {"CommitSynchronizerInfoTransmit", P_Zorun_CommitSynchronizerInfoTransmit_register},  // 150
    {"CommitSyncData", P_Zorun_CommitSyncData_register},  // 151
    {"CommitData", P_Zorun_CommitData_register},  // 152
    {"CommitNode", P_Zorun_CommitNode_register},  // 153
    {"CommitNodeGrid", P_Zorun_CommitNodeGrid_register},  // 154
    {"CommitNodeGridBuilder", P_Zorun_CommitNodeGridBuilder_register},  // 155
    {"ServiceRemoteFunctionPool", P_Zorun_ServiceRemoteFunctionPool_register},  // 156
    {"ServiceRemoteFunctionPoolFunction", P_Zorun_ServiceRemoteFunctionPoolFunction_register},  // 157
    {"ServiceRemoteAttachmentFunctionPool", P_Zorun_ServiceRemoteAttachmentFunctionPool_register},  // 158
    {"ServiceRemoteAttachmentFunctionPoolFunction", P_Zorun_ServiceRemoteAttachmentFunctionPoolFunction_register},  // 159
    {"ServiceRemote", P_Zorun_ServiceRemote_register},  // 160
    {"ServiceRemoteFunction", P_Zorun_ServiceRemoteFunction_register},  // 161
    {"ServiceRemoteFunctionPoolFunctions", P_Zorun_ServiceRemoteFunctionPoolFunctions_register},  // 162
    {"ServiceRemoteFunctionPools", P_Zorun_ServiceRemoteFunctionPools_register},  // 163
    {"ServiceRemoteAttachmentFunction", P_Zorun_ServiceRemoteAttachmentFunction_register},  // 164
    {"ServiceRemoteAttachmentFunctionPoolFunctions", P_Zorun_ServiceRemoteAttachmentFunctionPoolFunctions_register},  // 165
    {"ServiceRemoteAttachmentFunctionPools", P_Zorun_ServiceRemoteAttachmentFunctionPools_register},  // 166
    {"SharedMemory", P_Zorun_SharedMemory_register},  // 167
    {"Semaphore", P_Zorun_Semaphore_register},  // 168
    {"StreamCodecInstancing", P_Zorun_StreamCodecInstancing_register},  // 169
    {"Codec", P_Zorun_Codec_register},  // 170
    {"StreamDecoding", P_Zorun_StreamDecoding_register},  // 171
    {"StreamEncoding", P_Zorun_StreamEncoding_register},  // 172
    {"StreamReading", P_Zorun_StreamReading_register},  // 173
    {"StreamWriting", P_Zorun_StreamWriting_register},  // 174
    {"StreamSizing", P_Zorun_StreamSizing_register},  // 175
    {"StreamRawReading", P_Zorun_StreamRawReading_register},  // 176
    {"StreamRawWriting", P_Zorun_StreamRawWriting_register},  // 177
    {"StreamRawReader", P_Zorun_StreamRawReader_register},  // 178
    {"StreamRawWriter", P_Zorun_StreamRawWriter_register},  // 179
    {"StreamBinaryReader", P_Zorun_StreamBinaryReader_register},  // 180
    {"StreamBinaryWriter", P_Zorun_StreamBinaryWriter_register},  // 181
    {"StreamTokenBinaryReader", P_Zorun_StreamTokenBinaryReader_register},  // 182
    {"StreamTokenBinaryWriter", P_Zorun_StreamTokenBinaryWriter_register},  // 183
    {"StreamReaderBlob", P_Zorun_StreamReaderBlob_register},  // 184
    {"StreamWriterBlob", P_Zorun_StreamWriterBlob_register},  // 185
    {"StreamReaderFile", P_Zorun_StreamReaderFile_register},  // 186
    {"StreamWriterFile", P_Zorun_StreamWriterFile_register},  // 187
    {"StreamReaderSharedMemory", P_Zorun_StreamReaderSharedMemory_register},  // 188
    {"StreamWriterSharedMemory", P_Zorun_StreamWriterSharedMemory_register},  // 189
    {"Hashing", P_Zorun_Hashing_register},  // 190
    {"HashCRC32", P_Zorun_HashCRC32_register},  // 191
    {"HashMD5", P_Zorun_HashMD5_register},  // 192
    {"HashSHA1", P_Zorun_HashSHA1_register},  // 193
    {"HashSHA256", P_Zorun_HashSHA256_register},  // 194
    {"HashSHA3", P_Zorun_HashSHA3_register},  // 195
    {"ZLMDefinitions", P_Zorun_ZLMDefinitions_register},  // 196
    {"ZLMDefinitionsInspector", P_Zorun_ZLMDefinitionsInspector_register},  // 197
    {"ZLMConcept", P_Zorun_ZLMConcept_register},  // 198
    {"ZLMClub", P_Zorun_ZLMClub_register},  // 199
    {"ZLMEnumeration", P_Zorun_ZLMEnumeration_register},  // 200
    {"ZLMEnumerationCase", P_Zorun_ZLMEnumerationCase_register},  // 201
    {"ZLMStructure", P_Zorun_ZLMStructure_register},  // 202
    {"ZLMStructureField", P_Zorun_ZLMStructureField_register},  // 203
    {"ZLMAttachment", P_Zorun_ZLMAttachment_register},  // 204
    {"ZLMTypeKey", P_Zorun_ZLMTypeKey_register},  // 205
    {"ZLMTypeVec", P_Zorun_ZLMTypeVec_register},  // 206
    {"ZLMTypeMat", P_Zorun_ZLMTypeMat_register},  // 207
    {"ZLMTypeTuple", P_Zorun_ZLMTypeTuple_register},  // 208
    {"ZLMTypeOptional", P_Zorun_ZLMTypeOptional_register},  // 209
    {"ZLMTypeVector", P_Zorun_ZLMTypeVector_register},  // 210
    {"ZLMTypeSet", P_Zorun_ZLMTypeSet_register},  // 211
    {"ZLMTypeMap", P_Zorun_ZLMTypeMap_register},  // 212
    {"ZLMTypeVariant", P_Zorun_ZLMTypeVariant_register},  // 213
    {"ZLMTypeXArray", P_Zorun_ZLMTypeXArray_register},  // 214
    {"ZLMTypeReference", P_Zorun_ZLMTypeReference_register},  // 215
    {"ZLMFunctionPrototype", P_Zorun_ZLMFunctionPrototype_register},  // 216
    {"ZLMFunction", P_Zorun_ZLMFunction_register},  // 217
    {"ZLMFunctionPool", P_Zorun_ZLMFunctionPool_register},  // 218
    {"ZLMAttachmentFunction", P_Zorun_ZLMAttachmentFunction_register},  // 219
    {"ZLMAttachmentFunctionPool", P_Zorun_ZLMAttachmentFunctionPool_register},  // 220
    {"ZLMLiteralList", P_Zorun_ZLMLiteralList_register},  // 221
    {"ZLMLiteralValue", P_Zorun_ZLMLiteralValue_register},  // 222
    {"ZLMBuilder", P_Zorun_ZLMBuilder_register},  // 223
    {"ZLMBuilderPart", P_Zorun_ZLMBuilderPart_register},  // 224
    {"ZLMParseReport", P_Zorun_ZLMParseReport_register},  // 225
    {"ZLMParseError", P_Zorun_ZLMParseError_register},  // 226
    {"Error", P_Zorun_Error_register},  // 227
    {"Logging", P_Zorun_Logging_register},  // 228
    {"LoggerConsole", P_Zorun_LoggerConsole_register},  // 229
    {"LoggerNull", P_Zorun_LoggerNull_register},  // 230
    {"LoggerReport", P_Zorun_LoggerReport_register},  // 231
    {"LoggerPrint", P_Zorun_LoggerPrint_register},  // 232
    {"DocumentNode", P_Zorun_DocumentNode_register},  // 233
    {"Html", P_Zorun_Html_register},  // 234
    {"Float16", P_Zorun_Float16_register},  // 235
    {"BlobGetting", P_Zorun_BlobGetting_register},  // 236
    {"DefinitionsMapper", P_Zorun_DefinitionsMapper_register},  // 237
    {"Cancelation", P_Zorun_Cancelation_register},  // 238
    {"CommitDatabaseServer", P_Zorun_CommitDatabaseServer_register},  // 239
    {"Socket", P_Zorun_Socket_register},  // 240
    {"ZorunError", P_Zorun_ZorunError_register},  // 241
}};

// Puts the process-wide way of the walks over a remote driver into the interpreter's
// dictionary (not the module's), as a capsule named as its key, for the test-only module
// to force a way: that module holds a copy of the core of its own. 1, or 0 with the
// Python error set.
int publishRemoteWalkWay() {
    // A capsule keeps the pointer to its name and does not copy the text, so the array must be
    // static to outlive this call. The name serves as dictionary key and as capsule name: a reader
    // looks it up under the key, then passes the same text to PyCapsule_GetPointer, which compares
    // the characters and not the addresses, so another module can use its own literal.
    static constexpr char name[] = "zlzorun.remote_walk_way";
    // The capsule carries the address of the core's own variable, not a copy of its value, so what
    // a reader writes through it takes effect in this module's core. It has no destructor because
    // it does not own that variable.
    PyObject* const capsule = PyCapsule_New(&Zorun::CommitDatabase::remoteWalkWay(), name, nullptr);
    // PyCapsule_New has set the error already, and nothing else has been made that would have to
    // be released.
    if (capsule == nullptr) {
        return 0;
    }
    // PyInit_zlzorun refuses other interpreters before it comes here, so the current interpreter
    // is the main one. An entry already under this key, as from an earlier import that did not
    // finish, is replaced.
    const int stored = PyDict_SetItemString(PyInterpreterState_GetDict(PyInterpreterState_Get()), name, capsule);
    // PyDict_SetItemString takes a reference of its own, so the one from PyCapsule_New is dropped
    // on both paths. After a success the dictionary keeps the capsule alive; after a failure this
    // frees it.
    Py_DECREF(capsule);
    // Turns the dictionary call's 0 or -1 into this function's 1 or 0: stored == 0 gives 1, and
    // stored == -1 gives 0 with the error from the dictionary still set for the import to report.
    return stored == 0;
}

}  // namespace

// The module's objects of static storage (its own, the core's and the ZLM parser's
// tables, names and shared values) are never destroyed: the module is linked with
// --wrap=__cxa_atexit, so that their destructors are handed here instead of to the
// process's exit. Threads that the interpreter's end leaves running may still use them
// until the process is gone, and on Python 3.10 the memory their destruction gives back
// at exit is reused under the interpreter state that such a thread, waiting for the
// interpreter lock, still reads.
extern "C" __attribute__((visibility("hidden"))) int __wrap___cxa_atexit(void (*)(void*), void*, void*) {
    // 0 is the answer of a registration that worked, so the code that sets up a static object
    // carries on as usual while its destructor is forgotten. This also covers statics inside
    // functions, which register on first use. Work that has to happen at exit, such as flushing a
    // file, therefore cannot be left to the destructor of a static object in this module. The
    // symbol is hidden, so that other libraries in the process keep their own exit handling.
    return 0;
}

// Called by Python's import with the interpreter lock held; returns the finished module as a new
// reference, or null with the error set. The order matters: the interpreter is checked before
// anything is made, a repeated import leaves before the process-wide set-up, the hooks are in
// place before the classes can be used, and first is set at the end. An import that fails before
// that point leaves first null, so the next one goes through the whole set-up again, hooks
// included.
PyMODINIT_FUNC PyInit_zlzorun() {
    // The classes, the core's hooks and the objects' locks are the process's own, so the
    // module lives in the main interpreter alone.
    if (PyInterpreterState_Get() != PyInterpreterState_Main()) {
        // The error has to be set before null is returned: Python reports a null without one as a
        // SystemError, which would hide the reason from the user.
        PyErr_SetString(PyExc_ImportError,
                        "zlzorun keeps state for the whole process and cannot be imported in a subinterpreter; "
                        "import it in the main interpreter");
        // Nothing needs undoing here, because neither the module object nor a process-wide hook
        // has been touched yet.
        return nullptr;
    }
    // A second import in the main interpreter (after its entry left sys.modules) gets the
    // names of the first, as a module that cannot be initialised twice does.
    static PyObject* first = nullptr;
    // Makes the module object from the definition, with its name, doc string and version(), but
    // without classes so far. The second argument is the C API version the module states it was
    // built for; when the interpreter has another, Python issues a warning. The reference returned
    // is owned here, so each failing exit below must drop it.
    PyObject* module = PyModule_Create2(&moduleDefinition, 1013);
    if (module == nullptr) {
        return nullptr;
    }
    // Not null means that an earlier import went through the whole set-up, so the hooks, the
    // capsule and the classes are left as they are. After importing, deleting
    // sys.modules["zlzorun"] and importing again, the caller has a new module object, but its
    // TypeBool is the very class of the first one, and values made before the second import still
    // pass isinstance checks.
    if (first != nullptr) {
        // Both dictionaries are borrowed from their modules and need no release. The update copies
        // the names as they stand at this moment, including names that Python code has since added
        // to the first module or replaced in it; a later assignment in one module does not show in
        // the other.
        if (PyDict_Update(PyModule_GetDict(module), PyModule_GetDict(first)) != 0) {
            // Only the new, partly filled module goes; the first one keeps its names, so another
            // import can try again.
            Py_DECREF(module);
            return nullptr;
        }
        // The reference from PyModule_Create2 passes to the caller. first still points to the
        // module of the first import, so a third import copies from that one and not from this.
        return module;
    }
    // The core's waits on peers (connections, remote calls, sync) let other Python
    // threads run, and end when a signal handler raises, as the interpreter's own socket
    // module does.
    P_Zorun::noteMainThread();
    // What unwinds a thread that the ending interpreter ends leaves Python alone.
    P_Zorun::watchInterpreterEnd();
    // A fork never finds a server thread's Python thread state half made.
    P_Zorun::holdThreadStateMakingAcrossForks();
    // The three hooks belong together. The first runs before a wait and returns the thread state
    // as an opaque token, or null when the thread had no interpreter lock to give up; the second
    // takes the lock back with that token, and the third uses it during the wait to run signal
    // handlers. They are installed after noteMainThread, so the thread that may run handlers is
    // known before a wait can ask.
    Zorun::BlockingWait::install(&P_Zorun::leaveInterpreterForWait, &P_Zorun::resumeInterpreterAfterWait,
                                 &P_Zorun::interruptedDuringWait);
    // An error of a dispatch that no notifier takes is printed as Python prints the
    // errors of __del__, never dropped.
    Zorun::CommitStore::setDispatchErrorFallback(&P_Zorun::writeUnraisableDispatchError);
    // A result of 0 comes with the Python error set, so returning null makes the import raise it.
    // The step stands before the classes are registered, so a failure costs little work.
    if (!publishRemoteWalkWay()) {
        // Drops the only reference, which frees the module. The hooks installed above stay in
        // place, as they belong to the process and not to this module object.
        Py_DECREF(module);
        return nullptr;
    }
    // Walks the table from TypeVoid to ZorunError. The position of an entry decides which classes
    // exist when its step runs, and the compiler does not check it: ValueTupleIter, for example,
    // stands right after ValueTuple. Put a new class behind those it makes instances of.
    for (const Registration& registration : registrations) {
        if (!registration.registerIn(module)) {
            PyErr_Print();
        }
    }
    // Two owners need two references: the one from PyModule_Create2 goes to the caller, and this
    // one belongs to first. Without it, removing the module from sys.modules could free it and
    // leave first dangling for the next import, which reads its dictionary. It is not given back,
    // so the first module lives until the process ends.
    Py_INCREF(module);
    // Set only after the loop, so that a later import does not copy names from a module whose
    // import returned null on the way.
    first = module;
    return module;
}
