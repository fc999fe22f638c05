"""The one table of the remote-call packet classes.

Every packet class of the remote protocols is generated from this table by
generate.py at build time: its class (RPCPacket + the class suffix), its packet name
(the suffix unless given), its packet id, the protocols that register it
(C "RemoteCommitDatabasing", D "RemoteDatabasing", S "RemoteService"), its fields in
declaration and wire order ("name:Kind", the kinds of generate.py), the C++
expression of its description (None: the packet name alone), and, for the
generated round-trip tests, the description of the packet made from the sample
values of its fields (placeholders {B} blob id, {C} commit id, {U1}..{U4} UUIds,
{KI} and {KC} the key's instance and concept ids; None: the packet name alone).
"""


class Packet:
    def __init__(self, kind, suffix, uuid, protocols, fields="", describe=None, expect=None, name=None):
        self.kind = kind
        self.suffix = suffix
        self.className = "RPCPacket" + suffix
        self.name = name or suffix
        self.uuid = uuid
        self.protocols = protocols
        self.fields = [tuple(f.strip().split(":")) for f in fields.split(",") if f.strip()]
        self.describe = describe
        self.expect = expect


def Request(*args, **kwargs):
    return Packet("request", *args, **kwargs)


def Callback(*args, **kwargs):
    return Packet("callback", *args, **kwargs)


def Reply(*args, **kwargs):
    return Packet("reply", *args, **kwargs)


def ErrorReply(*args, **kwargs):
    return Packet("error reply", *args, **kwargs)


MUTATION = "attachmentRuntimeId:UUId, key:Key, "
KEYED = "keyItems(attachmentRuntimeId, key)"
MUTATION_EXPECT = "(a.RId={U1}, k.Id={KI}, k.RId={KC}, "


def size(blob):
    return "std::to_string(%s.size())" % blob


PACKETS = [
    ErrorReply("ThrowError", "896e5f57-3c80-4778-b57b-d7e5b1347644", "CDS", "error:Error",
               "describeText(error.what())", "ThrowError([proc@host]:Zorun.Test:TestErrors:-2:a: b\nc)"),

    # Blob requests.
    Request("CallBlob", "68422c3c-5687-4613-ba55-858d84db51d7", "CD", "blobId:BlobId",
            "describeBlobId(blobId)", "CallBlob({B})"),
    Request("CallBlobDatas", "35b34bef-c28d-40c3-9b95-92141e956987", "C", "blobIds:SetOfBlobId",
            "describeCount(blobIds.size())", "CallBlobDatas(count=2)"),
    Request("CallBlobIds", "5d5d26d7-3f82-4bbb-9255-b59e93077d65", "CD"),
    Request("CallBlobInfo", "9726c7c8-f7a6-4d62-8a57-14a0bd12d241", "CD", "blobId:BlobId",
            "describeBlobId(blobId)", "CallBlobInfo({B})"),
    Request("CallBlobInfos", "737a7dd1-9e8a-41ef-8e20-087e70d2aef0", "CD", "blobIds:SetOfBlobId",
            "describeCount(blobIds.size())", "CallBlobInfos(count=2)"),
    Request("CallBlobRead", "35a21530-bc00-43b0-a838-8dd9c8447d32", "CD", "rowId:Int64, size:UInt64",
            'describeText("rowId=" + std::to_string(rowId) + ", size=" + std::to_string(size))',
            "CallBlobRead(rowId=-5, size=3)"),
    Request("CallBlobStatistics", "fa3cec40-4267-46bf-bf4d-ec3cdf7623d3", "CD"),
    Request("CallBlobStreamClose", "b1357c29-31e8-4d97-b375-6964b1d0c9fa", "CD", "streamId:UUId, blobId:BlobId",
            'describeText("streamId=" + streamId.representation() + ", blobId=" + blobId.representation())',
            "CallBlobStreamClose(streamId={U1}, blobId={B})"),
    Request("CallBlobStreamCreate", "2e082567-667f-4aff-8bf5-acb870ba7fac", "CD",
            "blobLayout:BlobLayout, size:UInt64", "describeLayoutSize(blobLayout, size)",
            "CallBlobStreamCreate(blobLayout=float-3, size=3)"),
    Request("CallBlobStreamDelete", "59846c5f-2689-4283-8f27-6632f5f1398f", "CD", "streamId:UUId",
            'describeText("streamId=" + streamId.representation())', "CallBlobStreamDelete(streamId={U1})"),
    Request("CallBlobStreamWrite", "6b2bc841-475f-45f4-8acb-d396eae19be6", "CD",
            "streamId:UUId, blob:Blob, offset:UInt64",
            'describeText("streamId=" + streamId.representation() + ", size=" + ' + size("blob") +
            ' + ", offset=" + std::to_string(offset))',
            "CallBlobStreamWrite(streamId={U1}, size=3, offset=3)"),
    Request("CallCreateBlob", "b1ac4163-44f1-4a34-bb71-05e6192c2dc3", "D", "blobLayout:BlobLayout, blob:Blob",
            "describeLayoutSize(blobLayout, blob.size())", "CallCreateBlob(blobLayout=float-3, size=3)"),
    Request("CallCreateBlobWithId", "582ad65a-c637-4d28-8583-de843c0105d4", "C",
            "blobId:BlobId, blobLayout:BlobLayout, blob:Blob",
            "describeBlobIdLayoutSize(blobId, blobLayout, blob.size())",
            "CallCreateBlobWithId(blobId={B}, blobLayout=float-3, size=3)"),
    Request("CallCreateBlobs", "fabdf065-e34e-4481-84c4-db1c89d4a917", "C", "blobDatas:VectorOfBlobData",
            "describeCount(blobDatas.size())", "CallCreateBlobs(count=3)"),
    Request("CallCreateZeroBlob", "cb0e4108-87c8-43a7-9952-0310038a5f68", "CD",
            "blobId:BlobId, blobLayout:BlobLayout, size:UInt64", "describeBlobIdLayoutSize(blobId, blobLayout, size)",
            "CallCreateZeroBlob(blobId={B}, blobLayout=float-3, size=3)"),
    Request("CallDelBlob", "35c18953-7e46-49d7-9412-2497d9ba8c38", "D", "blobId:BlobId",
            "describeBlobId(blobId)", "CallDelBlob({B})"),
    Request("CallFreezeBlob", "8a55f1bc-46c6-4116-a539-95c846518a3d", "CD", "blobId:BlobId",
            'describeText("blobId=" + blobId.representation())', "CallFreezeBlob(blobId={B})"),
    Request("CallReadBlob", "33662ad9-ec6b-4cf1-a480-8af4fd02e77b", "CD",
            "blobId:BlobId, size:UInt64, offset:UInt64", "describeBlobIdSizeOffset(blobId, size, offset)",
            "CallReadBlob(blobId={B}, size=3, offset=7)"),
    Request("CallUnknownBlobIds", "56f20d5f-bf61-4dea-abf2-398fdac2ed58", "C", "blobIds:SetOfBlobId",
            "describeCount(blobIds.size())", "CallUnknownBlobIds(count=2)"),
    Request("CallWriteBlob", "52554730-81dc-486e-954b-44d0794d1717", "CD", "blobId:BlobId, blob:Blob, offset:UInt64",
            "describeBlobIdSizeOffset(blobId, blob.size(), offset)", "CallWriteBlob(blobId={B}, size=3, offset=3)"),

    # Commit requests.
    Request("CallChildrenCommitIds", "47778c09-18f5-4e6e-b62d-c0ed01639e81", "C", "commitId:CommitId",
            "describeCommitId(commitId)", "CallChildrenCommitIds({C})"),
    Request("CallCommitData", "d50b10a1-28d1-4461-bdac-61569b5c5e8b", "C", "commitId:CommitId",
            "describeCommitId(commitId)", "CallCommitData({C})"),
    Request("CallCommitDataAll", "738852e8-e797-4385-9bef-1e0c922180b6", "C"),
    Request("CallCommitDatas", "51a9841a-ea15-4c9a-921f-e20b8cc037f0", "C", "commitIds:SetOfCommitId",
            "describeCount(commitIds.size())", "CallCommitDatas(count=2)"),
    Request("CallCommitExists", "534724df-b006-4173-815f-f0e1369bcbfe", "C", "commitId:CommitId",
            "describeCommitId(commitId)", "CallCommitExists({C})"),
    Request("CallCommitHeader", "4490628e-bf12-41da-bf6d-8e0ea8ed931f", "C", "commitId:CommitId",
            "describeCommitId(commitId)", "CallCommitHeader({C})"),
    Request("CallCommitIds", "1eae023a-2386-4ab7-be24-fa9afac3f3a1", "C"),
    Request("CallCommitSyncData", "17add7d7-e22c-4648-a426-1a60ecd59659", "C", "commitIds:SetOfCommitId",
            "describeCount(commitIds.size())", "CallCommitSyncData(count=2)"),
    Request("CallCreateCommitData", "b41eda68-c925-4169-a938-a53af51837d2", "C", "commitData:CommitData",
            "commitData && commitData->header ? describeText(commitData->header->commit_id.representation() + "
            "\", \" + commitData->header->label + \",...\") : describeNil()",
            "CreateCommitData({C}, x, (y),...)", name="CreateCommitData"),
    Request("CallDeleteCommit", "2be08c62-343b-478c-b59b-4b6e5c754fc9", "C", "commitId:CommitId",
            "describeCommitId(commitId)", "CallDeleteCommit({C})"),
    Request("CallFirstCommitId", "9be03670-6a0f-45d3-a21b-508e7ce17292", "C"),
    Request("CallHeadCommitIds", "29bf7ed0-f9d7-4ba9-b099-6d93f424cc22", "C", name="CallCommitHeadIds"),
    Request("CallLastCommitId", "695d8da5-7eb2-4c23-92f1-9a4259eb8cb1", "C"),
    Request("CallNephewCommitIds", "31916f86-d3e3-4b08-b1a6-9b3ed7b5b899", "C", "commitId:CommitId",
            "describeCommitId(commitId)", "CallNephewCommitIds({C})"),
    Request("CallResetCommits", "2a1483c7-d624-461b-80e8-b50e8221ecc4", "C"),

    # Transaction, metadata, document and measurement requests.
    Request("CallBeginTransaction", "41ab4790-010a-440b-98ff-b808a97a2797", "CD", "mode:TransactionMode",
            "describeText(transactionModeName(mode))", "CallBeginTransaction(Exclusive)"),
    Request("CallCommit", "8481378c-8031-44ec-bfa5-6a5278bc6f04", "CD"),
    Request("CallRollback", "07643e11-5878-4b71-b315-4aa4c1396cfa", "CD"),
    Request("CallInTransaction", "48b1072d-7c9e-4c3a-8615-6d02eb06dac4", "CD"),
    Request("CallDataVersion", "61f9236e-52e5-493c-a0c3-e0d76a492df6", "CD"),
    Request("CallPath", "370d2c1b-5281-44ef-98ae-8152f62e50c6", "CD"),
    Request("CallCodecName", "dca55759-86c3-446a-b4f7-ab88a7dc1c0f", "CD"),
    Request("CallUUId", "a85e8540-cd9c-40a6-9b29-a5080107fee9", "CD"),
    Request("CallDocumentation", "6a82da1c-9ce6-4696-a68f-e5cc53bbdb4c", "CD"),
    Request("CallDefinitions", "375fab9b-2ef0-4523-8558-41ae720d719c", "CD"),
    Request("CallExtendDefinitions", "3f969b7e-1a36-4233-9d2a-4b049330f28d", "CD", "definitions:Definitions"),
    Request("CallDefinitionsHexDigest", "22fe6e16-6494-4679-b731-f3241301d49e", "CD"),
    Request("CallDatabases", "6f9c1c93-4c7c-417a-a71c-9ea13cad530f", "D"),
    Request("CallSetDatabase", "f1a042e0-bbbd-47be-ab91-c8ed70ccc9fe", "D", "database:String",
            "describeText(database)", "CallSetDatabase(a,b(c))"),
    Request("CallKeysInAttachment", "3c5cb735-928e-4e80-bc46-954dc87cd52b", "D", "attachmentRuntimeId:UUId",
            "describeUUId(attachmentRuntimeId)", "CallKeysInAttachment({U1})"),
    Request("CallHasInAttachment", "c3b724b3-68c9-4a86-90f9-e8ddb5c2ea23", "D", "attachmentRuntimeId:UUId, key:Key",
            "describeUUId(attachmentRuntimeId)", "CallHasInAttachment({U1})"),
    Request("CallGetInAttachment", "192b4990-0908-4ef4-9a82-1671851a07de", "D", "attachmentRuntimeId:UUId, key:Key",
            "describeUUId(attachmentRuntimeId)", "CallGetInAttachment({U1})"),
    Request("CallSetInAttachment", "65d59112-2473-43d2-869e-4425d55bfed8", "D",
            "attachmentRuntimeId:UUId, key:Key, document:Blob", "describeUUId(attachmentRuntimeId)",
            "CallSetInAttachment({U1})"),
    Request("CallDelInAttachment", "59bfaf69-26c7-496a-aac7-18829818a668", "D", "attachmentRuntimeId:UUId, key:Key",
            "describeUUId(attachmentRuntimeId)", "CallDelInAttachment({U1})"),
    Request("CallPing", "4699f1b4-1efb-4163-a5fb-3b8bd69aafcc", "C"),
    Request("CallUploadData", "612d3514-b175-489a-91a8-d82c6ce9ed13", "C", "size:SizeAsBlob",
            "describeSize(size)", "CallUploadData(size=3)"),
    Request("CallDownloadData", "20d3e400-612d-48bf-a929-a1d3c24d6f2c", "C", "size:SizeAsBlob",
            "describeSize(size)", "CallDownloadData(size=3)"),

    # Service requests and the requests of a database server that nothing here sends.
    Request("CallService", "7604dd0d-2460-461b-b98c-0816b80324d7", "S", "definitions:DefinitionsInline"),
    Request("CallFunction", "29edfd8a-390f-44d2-aa66-552a560bd2ba", "S",
            "poolId:UUId, functionName:String, arguments:Blob"),
    Request("CallAttachmentFunction", "e3c6b1ea-c35c-4d4e-8554-fc9ff2711abf", "S",
            "poolId:UUId, functionName:String, arguments:Blob"),
    Request("CallGetDatabase", "f32fae45-e777-41c9-bead-5472b3f85fbc", "D"),
    Request("CallUnsetDatabase", "95fcabf3-02e7-425c-88d9-c52f5e22dbd2", "D"),

    # Callbacks of a service provider during an attachment-function call.
    Callback("CallAttachmentGettingKeys", "691e5c6e-6bf9-4152-845b-71cef28afb3b", "S", "attachmentRuntimeId:UUId",
             'describeText("a.RId=" + attachmentRuntimeId.representation())',
             "CallAttachmentGettingKeys(a.RId={U1})"),
    Callback("CallAttachmentGettingHas", "5877564d-131e-42dc-b2e2-2fdc51f37739", "S",
             "attachmentRuntimeId:UUId, key:Key", "describeText(" + KEYED + ")",
             "CallAttachmentGettingHas(a.RId={U1}, k.Id={KI}, k.RId={KC})"),
    Callback("CallAttachmentGettingGet", "8b310ffe-54c8-4653-aebd-1e7f8c724a60", "S",
             "attachmentRuntimeId:UUId, key:Key",
             'describeText(' + KEYED + ' + ", cID=" + key.conceptRuntimeId.representation())',
             "CallAttachmentGettingGet(a.RId={U1}, k.Id={KI}, k.RId={KC}, cID={KC})"),
    Callback("CallAttachmentMutatingSet", "2c1caa68-5055-4f3c-9a7a-2ac5dbb11d50", "S",
             MUTATION + "typeBlob:Blob, valueBlob:Blob",
             'describeText(' + KEYED + ' + ", tb=" + ' + size("typeBlob") + ' + ", vb=" + ' + size("valueBlob") + ')',
             "CallAttachmentMutatingSet" + MUTATION_EXPECT + "tb=3, vb=2)"),
    Callback("CallAttachmentMutatingDiff", "4fcd2558-3051-47fa-965d-9b57535a03c2", "S",
             MUTATION + "typeBlob:Blob, valueBlob:Blob, recursive:Bool",
             'describeText(' + KEYED + ' + ", tb=" + ' + size("typeBlob") + ' + ", vb=" + ' + size("valueBlob") +
             ' + ", rec=" + (recursive ? "1" : "0"))',
             "CallAttachmentMutatingDiff" + MUTATION_EXPECT + "tb=3, vb=2, rec=1)"),
    Callback("AttachmentMutatingUpdate", "9cf2e99b-134d-41b5-9277-3dd8720458fe", "S",
             MUTATION + "pathBlob:Blob, typeBlob:Blob, valueBlob:Blob",
             "describeMutation(attachmentRuntimeId, key, pathBlob, typeBlob, valueBlob)",
             "CallAttachmentMutatingUpdate" + MUTATION_EXPECT + "pb=3, tb=2, vb=17)",
             name="CallAttachmentMutatingUpdate"),
] + [
    Callback("CallAttachmentMutating" + operation, uuid, "S", MUTATION + "pathBlob:Blob, typeBlob:Blob, valueBlob:Blob",
             "describeMutation(attachmentRuntimeId, key, pathBlob, typeBlob, valueBlob)",
             "CallAttachmentMutating" + operation + MUTATION_EXPECT + "pb=3, tb=2, vb=17)")
    for operation, uuid in [
        ("UnionInSet", "b44f139b-a893-4e19-9cc9-7e126818bcd2"),
        ("SubtractInSet", "de9b4573-952b-400e-a611-a47e15ef0f58"),
        ("UnionInMap", "9af9664c-668b-4c85-a530-dc2ed84c3482"),
        ("SubtractInMap", "bf1f16fd-7f5f-4aba-979c-73f954e607b8"),
        ("UpdateInMap", "1abfb778-b6d0-47cf-8a26-5741b4d13513"),
    ]
] + [
    Callback("CallAttachmentMutatingInsertInXArray", "37e5f831-7e8c-4f35-ac9e-db596cd699f8", "S",
             MUTATION + "pathBlob:Blob, beforePosition:UUId, newPosition:UUId, typeBlob:Blob, valueBlob:Blob",
             'describeText(' + KEYED + ' + ", pb=" + ' + size("pathBlob") + ' + ", bp=" + '
             'beforePosition.representation() + ", np=" + newPosition.representation() + ", tb=" + ' +
             size("typeBlob") + ' + ", vb=" + ' + size("valueBlob") + ')',
             "CallAttachmentMutatingInsertInXArray" + MUTATION_EXPECT + "pb=3, bp={U2}, np={U3}, tb=2, vb=17)"),
    Callback("CallAttachmentMutatingUpdateInXArray", "c75fdc8e-395d-4ce5-bb7c-6952979cdb28", "S",
             MUTATION + "pathBlob:Blob, position:UUId, typeBlob:Blob, valueBlob:Blob",
             'describeText(' + KEYED + ' + ", pb=" + ' + size("pathBlob") + ' + ", po=" + position.representation()'
             ' + ", tb=" + ' + size("typeBlob") + ' + ", vb=" + ' + size("valueBlob") + ')',
             "CallAttachmentMutatingUpdateInXArray" + MUTATION_EXPECT + "pb=3, po={U2}, tb=2, vb=17)"),
    Callback("CallAttachmentMutatingRemoveInXArray", "b58e58c1-9591-46a6-be03-fac6063862ad", "S",
             MUTATION + "pathBlob:Blob, position:UUId",
             'describeText(' + KEYED + ' + ", pb=" + ' + size("pathBlob") + ' + ", po=" + position.representation())',
             "CallAttachmentMutatingRemoveInXArray" + MUTATION_EXPECT + "pb=3, po={U2})"),

    # Replies.
    Reply("ReturnBlob", "64656673-ea6e-4273-9f2b-1b698302b8b6", "CD", "value:Blob",
          "describeSize(value.size())", "ReturnBlob(size=3)"),
    Reply("ReturnBlobId", "d55d6446-5450-489d-b4fd-6cce84763efd", "D", "value:BlobId",
          "describeBlobId(value)", "ReturnBlobId({B})"),
    Reply("ReturnBlobInfo", "9ae34674-7127-4dc3-9de1-d3ad9f5a3945", "CD", "value:BlobInfo"),
    Reply("ReturnBlobStatistics", "0601d135-c3d8-485c-9db9-83a588286b49", "CD", "value:BlobStatistics"),
    Reply("ReturnBool", "b0a14f40-b9b6-47ee-a08a-ebbe0333c688", "CDS", "value:Bool",
          'describeText(value ? "true" : "false")', "ReturnBool(true)"),
    Reply("ReturnCommitData", "49fab78b-29d4-424e-bbb3-b0dbcf89efd2", "C", "value:CommitData"),
    Reply("ReturnCommitHeader", "3cbf3294-6bb9-4265-8172-fc7af62f1d09", "C", "value:CommitHeader"),
    Reply("ReturnCommitSyncData", "a5118032-425a-4f13-b7a6-43d7fa991e00", "C", "value:CommitSyncData"),
    Reply("ReturnDefinitions", "c094c109-47a8-4829-81d4-3d54c8355f3a", "CD", "value:Definitions"),
    Reply("ReturnDefinitionsExtendInfo", "a440a17e-bac4-4d92-917a-7b234b7a9514", "CD",
          "value:DefinitionsExtendInfo"),
    Reply("ReturnInt64", "62ae3b93-a530-43cc-a63d-aeaa528ad52d", "CD", "value:Int64",
          "describeText(std::to_string(value))", "ReturnInt64(-5)"),
    Reply("ReturnOptionalBlob", "e4d771f5-7227-45fb-9e8e-10aa0822052d", "CD", "value:OptionalBlob",
          "value ? describeSize(value->size()) : describeNil()", "ReturnOptionalBlob(size=3)"),
    Reply("ReturnOptionalCommitId", "b34c6b42-b9c4-4154-999a-8bd19312fba4", "C", "value:OptionalCommitId",
          "value ? describeCommitId(*value) : describeNil()", "ReturnOptionalCommitId({C})"),
    Reply("ReturnOptionalInt64", "2380e33a-4477-4e37-8b5b-fbbc3ee43b61", "CD", "value:OptionalInt64",
          "value ? describeText(std::to_string(*value)) : describeNil()", "ReturnOptionalInt64(-5)"),
    Reply("ReturnOptionalString", "c05107e7-2503-4f37-aa1e-02d8061b8d64", "D", "value:OptionalString",
          "value ? describeText(*value) : describeNil()", "ReturnOptionalString(a,b(c))"),
    Reply("ReturnOptionalUUId", "802c0876-571a-4844-aa47-5344d808b9ce", "C", "value:OptionalUUId",
          "value ? describeUUId(*value) : describeNil()", "ReturnOptionalUUId({U1})"),
    Reply("ReturnPong", "94a13ea5-0ba1-4baa-8d40-c7b35d9eedcf", "C"),
    Reply("ReturnService", "270c8bed-be84-40f1-b977-b2969f94c28b", "S",
          "definitions:DefinitionsInline, functionPools:FunctionPools, attachmentFunctionPools:AttachmentFunctionPools"),
    Reply("ReturnSetOfBlobId", "c0d3592d-6602-4d2c-ab4c-d26ebd79ced6", "CD", "value:SetOfBlobId",
          "describeCount(value.size())", "ReturnSetOfBlobId(count=2)"),
    Reply("ReturnSetOfCommitId", "6beb8e29-308b-484d-9306-237e1b405ee7", "C", "value:SetOfCommitId",
          "describeCount(value.size())", "ReturnSetOfCommitId(count=2)"),
    Reply("ReturnSetOfUUId", "3285d794-8e0b-4d35-92b0-abbf63d3c1db", "CD", "value:SetOfUUId",
          "describeCount(value.size())", "ReturnSetOfUUId(count=2)"),
    Reply("ReturnString", "a0af999c-566a-4e99-9530-fc27172eaaee", "CD", "value:String",
          "describeText(value)", "ReturnString(a,b(c))"),
    Reply("ReturnUUId", "eaf77e55-8613-4495-968d-c52ee5d2ee62", "CD", "value:UUId",
          "describeUUId(value)", "ReturnUUId({U1})"),
    Reply("ReturnValue", "95b9d325-600b-4955-8318-8e9434de16ac", "S", "value:Blob",
          "describeSize(value.size())", "ReturnValue(size=3)"),
    Reply("ReturnVectorOfBlobData", "5097682e-8a87-4410-9c63-1893abba8e96", "C", "value:VectorOfBlobData",
          "describeCount(value.size())", "ReturnVectorOfBlobData(count=3)"),
    Reply("ReturnVectorOfBlobInfo", "447db0b9-3307-4c93-b4fd-954e176f7a06", "CD", "value:VectorOfBlobInfo",
          "describeCount(value.size())", "ReturnVectorOfBlobInfo(count=3)"),
    Reply("ReturnVectorOfCommitData", "61848ea0-be00-421e-a0d0-555554cb13fe", "C", "value:VectorOfCommitData",
          "describeCount(value.size())", "ReturnVectorOfCommitData(count=3)"),
    Reply("ReturnVectorOfKey", "512304cd-5a9e-4fcd-84ff-959182206c7f", "D", "value:VectorOfKey",
          "describeCount(value.size())", "ReturnVectorOfKey(count=2)"),
    Reply("ReturnVectorOfString", "667205eb-1a75-4a6d-bb6e-c0065c42af94", "D", "value:VectorOfString",
          "describeCount(value.size())", "ReturnVectorOfString(count=2)"),
    Reply("ReturnVoid", "2849cd83-ba8d-4619-9bd5-0100ed1d52f7", "CDS"),
]
