/*
 * Checks CRC-32, MD5, SHA-1, SHA-256 and four SHA-3 sizes against fixed reference digests. One
 * table pairs a maker of streaming hashers with a one-shot function for each algorithm, and the
 * loops look entries up by name, so both ways are held to the same digests. Messages are rebuilt
 * from a length, or stored where they come from a standard. The HashPaths tests run twice,
 * changing a shared hardware setting before each run and putting it back to true afterwards. The
 * last tests work on the plain state structures and helper functions, where the buffer counts can
 * be seen.
 */
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_HashCRC32.h"
#include "core/foundation/Zorun_HashMD5.h"
#include "core/foundation/Zorun_HashSHA1.h"
#include "core/foundation/Zorun_HashSHA256.h"
#include "core/foundation/Zorun_HashSHA3.h"
#include "core/hash/hash_common.h"
#include "core/hash/hash_cpu.h"
#include "core/hash/md5.h"
#include "core/hash/sha1.h"
#include "core/hash/sha256.h"
#include "core/hash/sha3.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace Zorun {
namespace {

// n bytes of (i * 31 + 7) & 0xff.
Blob hashTestBytes(std::size_t n) {
    Blob bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Since 31 is odd, the values pass through all 256 bytes before they repeat: 7, 38, 69 and
        // so on, with i = 8 giving 255 and i = 9 wrapping to 30. Neighbouring 64-byte blocks
        // therefore differ, and a block that is skipped, repeated or swapped changes the input of
        // the hash.
        bytes[i] = static_cast<std::uint8_t>((i * 31 + 7) & 0xff);
    }
    return bytes;
}

// Takes the characters without a terminating zero, so "abc" gives exactly 3 bytes; one byte more
// would change the digest.
Blob hashTestText(const std::string& text) { return Blob(text.begin(), text.end()); }

// Joins the two ways to a digest so that one loop can serve every algorithm: make returns a new
// streaming hasher, and hash returns the hexadecimal text of a whole message in one call. The name
// is the key used by the case tables and also what the hasher's own name() must return.
struct HashTestAlgorithm {
    std::string name;
    std::function<std::shared_ptr<Hashing>()> make;
    std::function<std::string(const void*, std::size_t)> hash;
};

const std::vector<HashTestAlgorithm>& hashTestAlgorithms() {
    // Built on the first call and kept until the program ends, so the references handed out by
    // hashTestAlgorithm stay valid. The SHA-3 entries wrap their one-shot function in a lambda
    // that binds the bit size, because the signature of the hash field has no place for it.
    static const std::vector<HashTestAlgorithm> all = {
        {"crc32", [] { return HashCRC32::make(); }, HashCRC32::hash},
        {"md5", [] { return HashMD5::make(); }, HashMD5::hash},
        {"sha1", [] { return HashSHA1::make(); }, HashSHA1::hash},
        {"sha256", [] { return HashSHA256::make(); }, HashSHA256::hash},
        {"sha3_224", [] { return HashSHA3::make(224); }, [](const void* d, std::size_t n) { return HashSHA3::hash(d, n, 224); }},
        {"sha3_256", [] { return HashSHA3::make(256); }, [](const void* d, std::size_t n) { return HashSHA3::hash(d, n, 256); }},
        {"sha3_384", [] { return HashSHA3::make(384); }, [](const void* d, std::size_t n) { return HashSHA3::hash(d, n, 384); }},
        {"sha3_512", [] { return HashSHA3::make(512); }, [](const void* d, std::size_t n) { return HashSHA3::hash(d, n, 512); }},
    };
    return all;
}

// Searches the table from the front. An unknown name throws instead of returning a default, so a
// misspelt row in a case table ends the test with the name in the exception and cannot pass
// unnoticed.
const HashTestAlgorithm& hashTestAlgorithm(const std::string& name) {
    for (const HashTestAlgorithm& algorithm : hashTestAlgorithms()) {
        if (algorithm.name == name) {
            return algorithm;
        }
    }
    throw std::invalid_argument(name);
}

// One reference row. It holds only the length of the message, since hashTestBytes rebuilds the
// bytes from it; a change to that formula would make all the generated digests wrong.
struct HashDigestCase {
    std::string algorithm;
    std::size_t length;
    std::string hexdigest;
};

// Python's zlib.crc32 and hashlib over hashTestBytes(length): lengths around every
// block boundary (55/56/63/64/65, the SHA-3 rates and twice them), for SHA-1 around
// the three- and four-block limits of the one-pass digest (183/184, 247/248) and, for
// CRC-32, around the 8-byte steps and the 16- and 64-byte folds.
const std::vector<HashDigestCase> hashGeneratedCases = {
    {"crc32", 0, "00000000"},
    {"crc32", 1, "4c667a2e"},
    {"crc32", 7, "3e483922"},
    {"crc32", 8, "a7560428"},
    {"crc32", 9, "ca12fefe"},
    {"crc32", 15, "8f77fabb"},
    {"crc32", 16, "0636a895"},
    {"crc32", 17, "71b8d951"},
    {"crc32", 55, "7bce8a99"},
    {"crc32", 56, "90cbb96b"},
    {"crc32", 63, "794b269d"},
    {"crc32", 64, "84c86088"},
    {"crc32", 65, "34e57bec"},
    {"crc32", 79, "44266f40"},
    {"crc32", 80, "5a4e9304"},
    {"crc32", 127, "4a84318a"},
    {"crc32", 128, "9c4ce8e8"},
    {"crc32", 129, "0f93dfac"},
    {"crc32", 191, "66863fb0"},
    {"crc32", 192, "2cb072c4"},
    {"crc32", 200, "12cddc6f"},
    {"crc32", 1000, "8902161e"},
    {"crc32", 4109, "9449fb31"},
    {"md5", 0, "d41d8cd98f00b204e9800998ecf8427e"},
    {"md5", 1, "89e74e640b8c46257a29de0616794d5d"},
    {"md5", 55, "c9e512626618c9980ef21a96597af94c"},
    {"md5", 56, "ecde7caa08e9f5657c863df107cac60a"},
    {"md5", 63, "2f0301069e1c40af7f6c8f843b1b13f2"},
    {"md5", 64, "b6bf87c24b1bc334e2541387a92b981b"},
    {"md5", 65, "f168246f08b6134d66bd2a10343fa9f1"},
    {"md5", 119, "d5dc3d8264de3aa24dee105910ee27fe"},
    {"md5", 120, "bcc139b3848923904860d1eefd6e5923"},
    {"md5", 127, "27670172396247fa5f68637f13f8933d"},
    {"md5", 128, "3e85b70ffc8df5c735ecf2a8f14f1bee"},
    {"md5", 129, "e45ecac9930fe93de302f98ba673ba36"},
    {"md5", 1000, "2b1e78d5765de9e10495a01412a1cf22"},
    {"md5", 4109, "cd326e536783eb60a290104d222302fa"},
    {"sha1", 0, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"sha1", 1, "5d1be7e9dda1ee8896be5b7e34a85ee16452a7b4"},
    {"sha1", 55, "749bbefb28edc4638b28b2b9a9e03ab9a4032b90"},
    {"sha1", 56, "a5b6e9c29d201c774753ff8e7fb64931656f5e63"},
    {"sha1", 63, "d1a454409359fc372b4d22b3cea6488d6ba1be00"},
    {"sha1", 64, "39a0d8b645ad85f1f976731ed112ac9455e28b78"},
    {"sha1", 65, "d0c96e18890114a14716e9686528d2e3fdba8d9e"},
    {"sha1", 119, "562ecf8a430f8e1056e3619bae33628e9a1d0a4e"},
    {"sha1", 120, "353f6d2bf0e91aa91b74a2e0b3f297510f7d825f"},
    {"sha1", 127, "bebc42d2d3d1e5fb8ad8895c2dcef2d68a6c279a"},
    {"sha1", 128, "0060f2a7e34b6e4d459f560197ef93243732a400"},
    {"sha1", 129, "3a16082d1bf09b604907ec6908b9893ca3e937c0"},
    {"sha1", 183, "870cbbfb74a4bb71369de543b8e0f3473f29a602"},
    {"sha1", 184, "3ab35d8a160f267b435f0a325ff461a64d3c7b7b"},
    {"sha1", 246, "40053f38dc7f21f286b2a3e723da19b719f6fd4c"},
    {"sha1", 247, "b32e76f63cf8387774947d7a29fdbda4c2d3cb2b"},
    {"sha1", 248, "995518a83bdad075509ce70deb58ff611ef6a8e5"},
    {"sha1", 1000, "414475341017ec91703435a6f290324818f983e9"},
    {"sha1", 4109, "a8824398f846b0a38cedea01ff1732ea6bf1d37a"},
    {"sha256", 0, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"sha256", 1, "ca358758f6d27e6cf45272937977a748fd88391db679ceda7dc7bf1f005ee879"},
    {"sha256", 55, "8aa994584139d128848eeebc4e815639ba5ab6e6e39574195a63ac4f14f7c43b"},
    {"sha256", 56, "ad574708f75c044c9b85de64cb568ee7711ff4f36448c6242f053ba8f6cc2b63"},
    {"sha256", 63, "280ed3e8ff1df845b2e7dfe6ac6cee817bef20e783cc65abc41b818b4d2fe076"},
    {"sha256", 64, "c6ab9724ade5b6a7a1edfffb12f3aa9181351355af8fd08c919952ad211339dd"},
    {"sha256", 65, "788367c73c7ddf4c53f65e68cc0d943e6227ab55b0e78ba63ace822b1c6301c0"},
    {"sha256", 119, "3d610547d68216dedf7435a4fb6260353911f6b3fd3f18805ddb8be285d726fe"},
    {"sha256", 120, "1f80156a804cb7862ad113e8200e9d74499723e7c7854d5f48776d3148e09656"},
    {"sha256", 127, "192409cd280e14b743642ad1343fbd3e82d9305de72c078117745a679210cc3d"},
    {"sha256", 128, "cc548ca2dec1f6fe4f58b2e27aa9c7521607df1130d140b55a4dad0665302356"},
    {"sha256", 129, "81e89a7b2911aaa7795f9e3d4910cb47d6cd2b00d83b8399481527261a1a7519"},
    {"sha256", 1000, "5097e7d587352f5097062ae679f37bda5802d9f875aba14c8cb4d1a188ada179"},
    {"sha256", 4109, "5c4bc6d5a4b514ff10fb2555a9b74cd2652e63cfbf8c98ec114f53f8119b6eef"},
    {"sha3_224", 0, "6b4e03423667dbb73b6e15454f0eb1abd4597f9a1b078e3f5b5a6bc7"},
    {"sha3_224", 1, "cede129be98611a262bb6aa1ca460aec32328141ef164038c3d39fb5"},
    {"sha3_224", 55, "e72812a6b9ec7f4419fc95fc2cdbbab42289c02b28c7e3549639db90"},
    {"sha3_224", 56, "532ef4b5a321179090d20d01d28449d2d8ed76c2112ec7942a788328"},
    {"sha3_224", 63, "b2082f7083fe751cbcf5a34e75ba4a5f0fd41a679c8c3e3db06ed7ec"},
    {"sha3_224", 64, "6e80471101efb045b91757aa9ae15827bda75ed7292103d7e890dfb5"},
    {"sha3_224", 65, "9d6ac27743a2738bd5580f87096a4011f52dbde7767672eef5f354d7"},
    {"sha3_224", 127, "7f6df0961b4d549092c1d2cbd1d4e611b1ff2e955be633652f3c882c"},
    {"sha3_224", 128, "893ad15a0b19dcbabfd9bfcf9ed8f684a1e162546e42afb4ec3f7409"},
    {"sha3_224", 129, "250cf8cfcc3302e5fe0e890a7930d7f9e7c8c8f730359506cf1696c3"},
    {"sha3_224", 143, "cebd5e21a7cf837343b82f921dcdb51b20e94a30fa97241cb59d859a"},
    {"sha3_224", 144, "3ce60a8c0c0455d78859a85f69a988499f50f34404b7552fb72244f3"},
    {"sha3_224", 145, "62eb48af0677968d04a8b23cfb27e516af1b3126c2cd9900f290c5e8"},
    {"sha3_224", 287, "19a05ad7642ef7ab6787d727a1638f6f21e7d73fbe51e48bad80cec3"},
    {"sha3_224", 288, "bd6b4ce442317a159c28b3b4cc481c040a9c8a4ca1e626fc1e41d7d9"},
    {"sha3_224", 289, "cec72ecf021b16015e68e9f2d9d0802e96e10b9f0900dc38ca4e006c"},
    {"sha3_224", 1000, "7989dfd171a962c2ddef4ca6034a480e33f92d9ec131d6e378309cee"},
    {"sha3_224", 4109, "63786e7fb40ddd00b4034bb72452dd148c2a11e57eb598dc12b1e379"},
    {"sha3_256", 0, "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
    {"sha3_256", 1, "5223f7670b3b9ba04f57d477478ae77a58190d89f21da0b0be774735e23f9c96"},
    {"sha3_256", 55, "916e9565e8ea6b0e2d16fdb98146e036085123d9ad35fc56fa1f94b67f17e13b"},
    {"sha3_256", 56, "e2e529b7576e7d6fc169ca348ad1500f98be7cdc265471165cd4bb7771ba94c9"},
    {"sha3_256", 63, "3e786335b657a079a7e730379448af9c5e14671da4e13ef3dfc736147d642df5"},
    {"sha3_256", 64, "b30a993739c6a79760c167106940937d1f5c3b8c3f0e09f9b3400a4dd1991374"},
    {"sha3_256", 65, "6be301390ae0774ab8f7d59686dff6c7576505cb4a229fd6e6e369d1795108b6"},
    {"sha3_256", 127, "ad7db1e12f5f8bdad0d465b6398310cb0114c386f8c3f39e0560c23c9b30ad62"},
    {"sha3_256", 128, "9e916e6e7aab95dc0123604f9c2aed99190072c898aec94e806a0d94121fa190"},
    {"sha3_256", 129, "03d10b6558814908ec9dfa856c1c70a118a91910db6a69d2e8c9bd3bee3d186e"},
    {"sha3_256", 135, "27177c35076523ab12bf3c60c7e340ac833bee9017b0b9d273d25f1bc8759ce1"},
    {"sha3_256", 136, "bf55dd8c0b4dd0f226d019f9b85d74e3d77cd13409e1306665a44cc688a93d6e"},
    {"sha3_256", 137, "b88ad98270115d9a7d164a81476b4b1c999eac7a9b67cfe013c365496a599e11"},
    {"sha3_256", 271, "0a4ee8fd7f5dc6285c6e3901fd80a20e0fed1d40e0bfb6e01b22b822e5b71009"},
    {"sha3_256", 272, "b323515ec9ee619c2c497029753e8a92bb26ef831e9523799cc7b0bfe3f912aa"},
    {"sha3_256", 273, "b6ab1e9b93e1e9fce42f918be7ba286f26c2c5513187a42a8eb666262fc97bed"},
    {"sha3_256", 1000, "e9612e6ecfc2fc3c9467302e2563d3155906eaf49e0bb663e460791ef2fec839"},
    {"sha3_256", 4109, "6da3a433b9bc731ea80c13de1f110b7f1699fe2e2cd99e0975203aa6c29b3875"},
    {"sha3_384", 0, "0c63a75b845e4f7d01107d852e4c2485c51a50aaaa94fc61995e71bbee983a2ac3713831264adb47fb6bd1e058d5f004"},
    {"sha3_384", 1, "63f5763974f03d59b3305ba886d80e8872d9695ca21d3ecb1612e50ed45c3ea4b69c2a2004f5b19d57e455f6d276e0f8"},
    {"sha3_384", 55, "03f94700116a9f3e27653fcc11149787e7d1e5d9efc5caee24f4f15a3443e3198e12411dee2d1de282d3552113c263f5"},
    {"sha3_384", 56, "e35412c31acc45055a41e2ef705358fed4daf02ba91799e7d91745ac4877e7ce0b573a252abdd541329392be05859dff"},
    {"sha3_384", 63, "3483fcc8fc4cccef09c0a05792bab20475ba768d1931afb25c820ff9ede2406aeec350a02d7a83ea06de54ade8bfea83"},
    {"sha3_384", 64, "800060d19ad1bcc6f62a85d30923b03c8c3e6185e60d84ac6155c2844af77f529ed8e4c5e082a50dbe7b8188b4def8c5"},
    {"sha3_384", 65, "7aa7c5dd6eb311cf841168edc785105e45c310066aec83cb0638c9466845ba9fc70e45f9bb7d818171176210d2bf3e90"},
    {"sha3_384", 103, "89d3106193588af14d213f1c255f5c41d777c9343d93f761a1f3a62e6bf71e8e0487af222ab85777de9700043b5f9bbc"},
    {"sha3_384", 104, "4f31c05e040f370e5a5fed88aade66aea3224117cdabc87510439766e595091c87ec72f91045d3a637f360ba957f14e9"},
    {"sha3_384", 105, "e146b047ccae1f418cc3816d4ee139ce0a639b9f6d062e78b20fd0b00706e50cf1acd34b728c0729f804dd7a819a81b8"},
    {"sha3_384", 127, "890781c6c232d7806bee748b94ec6e56fd83c6acae39a700b40fd22eac76eba5fb5c78b3040de74fba86800a4827f572"},
    {"sha3_384", 128, "9d2e249ccb5e8084f18a82de1376cd2d025b21ee0deaaba5952d5cf22e5aa8295b5d5b2143f9b75d7075e2c37ee190b1"},
    {"sha3_384", 129, "9c8d319c7c6d1c281cabb89ce231249ae831e9842feb054d033ebf331681cbfd25244e83e572ef4b518c793c3903be66"},
    {"sha3_384", 207, "4610ff9e223c44853350b92192c971e50c3209ab94694acf426dfc996ff8b6713617c364d0eeac01b31219f50c3e0996"},
    {"sha3_384", 208, "ce5577e140757f1a4248e4dd53615f6ba83cf061bfb6b5941cc9a58bc34f2bba8f75de4ebca5df1ef80401778e8b2939"},
    {"sha3_384", 209, "003a500b72b97e9f47fc1727d512d096a1762cf7bd514ae24845354b87623554a645dd2ca40a65f54f54bb1da2407ec0"},
    {"sha3_384", 1000, "70f30a5988edf28989c9d1bce5b07762120fbf8c9f53a466db2a02aed8c0f08bd24f70a57da28269c565575524967823"},
    {"sha3_384", 4109, "79109115125e15dde5642ff6b8377d82d8a0044a917095177125f41bbde8be3c3e40c504c83a81b670f315221cc07634"},
    {"sha3_512", 0, "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a615b2123af1f5f94c11e3e9402c3ac558f500199d95b6d3e301758586281dcd26"},
    {"sha3_512", 1, "340d7ff9f80cab5032d68e7437a7aad37695f663934c54922f7f09b22be42c32e17e6ab08abf273f9f23121120fa1660e262f8625c97419bacd73310392f8b3f"},
    {"sha3_512", 55, "0b4f88490d619fcbd1626379be8512ea4f9985d24886657026d88f113ca3adf7a32046306fe8c1a8627bb3593e0f1a1edf5a8e84b2e10e78c4e48f061c09c7ce"},
    {"sha3_512", 56, "8db761b87b9d4f0313b69ecda1275ac9fdebd6c8667efa06776dccd9bef63e490fd658eb0a578b71f359479b1b3f304a1d1545643c2e3f411527d93071fae52a"},
    {"sha3_512", 63, "c2b588cc99fcc084de01e454725526e4cde9d27fbe2a7fda3b10e088bbebe60f14da4facca3eb14d3d9c6a693bb74c20bfc7ed553633fa41b3445d6ef64eaf19"},
    {"sha3_512", 64, "724541e66c432692939e06b97a1c670f5535a73cdde84655d4621df6769e86b0b610a031113f664820be9d4989477f0cc5ecb47745ccb2a8cd8875f6b3ebc856"},
    {"sha3_512", 65, "5f1093c69aad95c9d91693083ae5cd69eb9c6b46509b1ec617fa522f83198ed43d3157a8edd1002e480540e30cf010fe7756c8fe31af0bb8e0a98c91cd441ca9"},
    {"sha3_512", 71, "15e93a11d76e7f88387b7aff41ec4e220da38c1bfb86ae472321667489308ad1b8b1aa6e2c3413a9e6d558381f27e62177924b53af5c5bcbfaed6e3b42b4105c"},
    {"sha3_512", 72, "9032e99e709fc9205b3f5f15f68f4f02f5afa4ffbed99628ad385247be2b492d82cf4e7871339535baf2424443100cff38587507401d0f241e5006a474788726"},
    {"sha3_512", 73, "8d24425518611222be23bf73f200e9bb9985b21143ddc579c6884cdf6137122477e039b8c174fcfd9df773459c9b048edc855fcd5bccbee8c6533556113f7ecd"},
    {"sha3_512", 127, "c4c1ca7e67550e19e2a043fb232c17a443a5975277c3b65c39d3e30be58c5eec6f6276dc03400c7869fd5dcfbb71360e8b1c52e29efd2bf20bc3e3debce4bb93"},
    {"sha3_512", 128, "3db3b4e6f1a545d00d7b38144abee8ade814bbd0843701d14d6a1a1bd03d07a5096507c971c03fa3904c2b0f358bfc640c325edf04fc53ef054933a2f95ae52c"},
    {"sha3_512", 129, "ead279c3cbbf0948d54e86c44232c421db2e9ef4c960e126a3c2b05ffcb410bc706fa42a842b2d90e364633d0a135e4074e0052d4a23f1e01f96bcbebb85a2b2"},
    {"sha3_512", 143, "f5936fb3d32236ec8e833628620036519d05a5a5e018737d6fe601b665e88a183f1aaff742f017690a82c6e667c2b3232439967329a9f80646df439c97bbf8e1"},
    {"sha3_512", 144, "325163bfe34550a34c220034f05427f523a2f9c23f8a1dda8c52543559b4a3977f6b1c4eae10e219cb0b6f82bd0f8625e44cd750db06e1a808f864a9777b097a"},
    {"sha3_512", 145, "0b9d4c5626ad8d86d0b513b69f32a1e5fc441a5d641b96dab364fa748c555baffe90d3414c912c3a5b6f0b790a1d40f28f3c89167a9dbd5310ba5f55a8c7adb6"},
    {"sha3_512", 1000, "842d060a3f1a6d6b80aaf57258f0edb7e1c0abcfa112479ac989b1527d0b0c5ef6da88b7f6c80cd05a7a1e08d46865bf02620044ded6ef5c21c8902a38d4f909"},
    {"sha3_512", 4109, "0feece19f68f2f34b07959754c31c36a8c4d4c6794388ba9f284962a5c376bfe85cc2f33fb1aeb13620eab60175112c6554a1aa9644dac0c3c6b64e946fe1291"},
};

// Unlike HashDigestCase this row carries its message, because these texts do not follow the
// hashTestBytes formula.
struct HashPublishedCase {
    std::string algorithm;
    Blob message;
    std::string hexdigest;
};

// The standards' own test messages: the empty one, "abc", the 448-bit message and a
// million "a" of FIPS 180-4 and FIPS 202, the RFC 1321 suite and the CRC check value.
const std::vector<HashPublishedCase>& hashPublishedCases() {
    const Blob abc = hashTestText("abc");
    // 56 characters, the shortest length whose SHA-1 or SHA-256 padding needs a second block: 56 +
    // 1 marker byte + 8 length bytes = 65, one more than 64.
    const Blob long448 = hashTestText("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
    // Parentheses choose the count-and-value constructor; in braces the two numbers would be taken
    // as elements. A million is 15625 * 64, so for SHA-1 and SHA-256 the message ends on a block
    // boundary and the padding takes a block of its own.
    const Blob million(1000000, 'a');
    // Static, because the function returns a reference to it.
    static const std::vector<HashPublishedCase> cases = {
        {"crc32", hashTestText("123456789"), "cbf43926"},
        {"md5", {}, "d41d8cd98f00b204e9800998ecf8427e"},
        {"md5", abc, "900150983cd24fb0d6963f7d28e17f72"},
        {"md5", hashTestText("message digest"), "f96b697d7cb7938d525a2f31aaf161d0"},
        {"md5", hashTestText("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"sha1", abc, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"sha1", long448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"sha1", million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"sha256", abc, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"sha256", long448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"sha256", million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"sha3_224", abc, "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf"},
        {"sha3_256", abc, "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
        {"sha3_256", long448, "41c0dba2a9d6240849100376a8235e2c82e1b9998a999e21db32dd97496d3376"},
        {"sha3_256", million, "5c8875ae474a3634ba4fd55ec85bffd661f32aca75c6d699d0cdcb6c115891c1"},
        {"sha3_384", abc,
         "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf228376d25"},
        {"sha3_512", abc,
         "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec57647e3934057340b4cf408"
         "d5a56592f8274eec53f0"},
    };
    return cases;
}

// Runs each test once with the hardware paths allowed and once on the portable code.
class HashPaths : public ::testing::TestWithParam<bool> {
protected:
    // Must run before any hashing of the test, so that the whole body stays on the path chosen by
    // the parameter.
    void SetUp() override { HashCpu::allowHardware(GetParam()); }
    // Runs after a failed assertion too. Without it the tests that do not use this fixture would
    // stay on the portable code after a Portable run.
    void TearDown() override { HashCpu::allowHardware(true); }
};

// Makes two instances of every TEST_P of this fixture. The lambda replaces the default index in
// the test name, so a failure reads Hardware or Portable rather than 0 or 1; GoogleTest allows
// only letters, digits and underscores in it.
INSTANTIATE_TEST_SUITE_P(Paths, HashPaths, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Hardware" : "Portable";
                         });

TEST_P(HashPaths, OneShotHashesMatchTheReference) {
    for (const HashDigestCase& c : hashGeneratedCases) {
        // For length 0 the data pointer of the empty Blob may be null, so the one-shot functions
        // have to accept null together with a size of zero.
        const Blob message = hashTestBytes(c.length);
        EXPECT_EQ(hashTestAlgorithm(c.algorithm).hash(message.data(), message.size()), c.hexdigest)
            << c.algorithm << " of " << c.length << " bytes";
    }
    // These rows come from outside the generator, so they would still catch a fault shared by
    // hashTestBytes and the generated table.
    for (const HashPublishedCase& c : hashPublishedCases()) {
        EXPECT_EQ(hashTestAlgorithm(c.algorithm).hash(c.message.data(), c.message.size()), c.hexdigest)
            << c.algorithm << " of " << c.message.size() << " bytes";
    }
}

// Feeds the message in pieces (empty ones, single bytes, whole and split blocks),
// taking a digest after every piece: the digests along the way must equal the
// one-shot hash of the prefix, and the last one the reference.
TEST_P(HashPaths, PiecesAndDigestsOnTheWayGiveTheSameDigest) {
    // The first pattern brings the bytes fed to 1, 1, 8, 72, 85, 221, 224, 424 and 495, so pieces
    // start inside a block, complete it and run across several. The second gives 64, 127, 128,
    // 272, 344 and 448: it meets the 64-byte boundary exactly, stops one byte short of the next
    // and then fills it with a single byte. 272 is also twice the 136-byte rate of SHA3-256.
    const std::vector<std::vector<std::size_t>> patterns = {{1, 0, 7, 64, 13, 136, 3, 200, 71}, {64, 63, 1, 144, 72, 104}};
    for (const HashDigestCase& c : hashGeneratedCases) {
        const HashTestAlgorithm& algorithm = hashTestAlgorithm(c.algorithm);
        const Blob message = hashTestBytes(c.length);
        for (const std::vector<std::size_t>& pattern : patterns) {
            // A new hasher for each pattern, so no state is carried over from the previous one.
            const std::shared_ptr<Hashing> hasher = algorithm.make();
            std::size_t fed = 0;
            // The loop counts bytes and not pieces: an empty piece moves i on but leaves fed
            // alone, so a pattern needs at least one piece that is not empty, or the loop would
            // not end. A message of length 0 skips the loop, and its digest comes from a hasher
            // that sees only the null update below.
            for (std::size_t i = 0; fed < message.size(); ++i) {
                // The pattern starts again when it is used up, and the last piece is cut to what
                // is left. A message of 9 bytes is fed as 1, 0, 7 and then 1 in place of 64.
                const std::size_t piece = std::min(pattern[i % pattern.size()], message.size() - fed);
                hasher->update(message.data() + fed, piece);
                fed += piece;
                // Taking a digest must not change the running state: if padding leaked into it,
                // the comparison after the next piece would fail. ASSERT ends the test at the
                // first difference, since a wrong state would spoil every later prefix as well.
                ASSERT_EQ(hasher->hexdigest(), algorithm.hash(message.data(), fed)) << c.algorithm << " at " << fed;
            }
            // Null with length zero must be accepted and must add nothing, so the reference digest
            // still applies.
            hasher->update(nullptr, 0);
            const std::string hexdigest = hasher->hexdigest();
            EXPECT_EQ(hexdigest, c.hexdigest) << c.algorithm << " of " << c.length << " bytes";
            // The raw bytes are read between two calls of hexdigest. They must be the same digest
            // in another form, and none of the three calls may disturb the others.
            const Blob digest = hasher->digest();
            ASSERT_EQ(digest.size(), hasher->digestSize());
            EXPECT_EQ(HashCommon::hexText(digest.data(), digest.size()), hexdigest);
            EXPECT_EQ(hasher->hexdigest(), hexdigest);
        }
    }
}

TEST(Hashers, NamesAndSizes) {
    struct Expected {
        std::string name;
        std::size_t digestSize;
        std::size_t blockSize;
    };
    // The block size of a SHA-3 hash is its rate, the 200 bytes of state less twice the digest
    // size: 224 bits give 200 - 56 = 144, and 512 bits give 200 - 128 = 72. CRC-32 works byte by
    // byte and is listed with 1.
    const std::vector<Expected> expected = {
        {"crc32", 4, 1},      {"md5", 16, 64},       {"sha1", 20, 64},      {"sha256", 32, 64},
        {"sha3_224", 28, 144}, {"sha3_256", 32, 136}, {"sha3_384", 48, 104}, {"sha3_512", 64, 72},
    };
    for (const Expected& e : expected) {
        const std::shared_ptr<Hashing> hasher = hashTestAlgorithm(e.name).make();
        EXPECT_EQ(hasher->name(), e.name);
        EXPECT_EQ(hasher->digestSize(), e.digestSize) << e.name;
        EXPECT_EQ(hasher->blockSize(), e.blockSize) << e.name;
        // Two hexadecimal digits stand for each byte. The hasher has had no update yet, so this
        // also shows that a digest can be asked for at once.
        EXPECT_EQ(hasher->hexdigest().size(), 2 * e.digestSize) << e.name;
    }
}

TEST(Hashers, FreshCrc32IsZero) {
    HashCRC32 crc;
    // CRC-32 starts from all ones and inverts the result, so with no input the two cancel out and
    // four zero bytes remain.
    EXPECT_EQ(crc.digest(), Blob(4, 0));
    EXPECT_EQ(crc.hexdigest(), "00000000");
}

TEST(Hashers, ResetStartsOver) {
    const Blob message = hashTestBytes(300);
    for (const HashTestAlgorithm& algorithm : hashTestAlgorithms()) {
        const std::shared_ptr<Hashing> hasher = algorithm.make();
        // 150 bytes are no multiple of any block size above 1, so those hashers hold both
        // compressed data and waiting bytes here: 150 - 128 = 22 for the 64-byte blocks, 150 - 136
        // = 14 for SHA3-256. reset has to drop both, or the second half would start with the rest
        // of the first.
        hasher->update(message.data(), 150);
        hasher->reset();
        // The second half differs from the first, as 150 is not a multiple of the 256-byte period
        // of hashTestBytes. A reset that did nothing, or an update that was lost, cannot give the
        // expected digest.
        hasher->update(message.data() + 150, 150);
        EXPECT_EQ(hasher->hexdigest(), algorithm.hash(message.data() + 150, 150)) << algorithm.name;
        // reset clears the message but keeps the algorithm, which for SHA-3 includes the bit size
        // in the name.
        EXPECT_EQ(hasher->name(), algorithm.name);
    }
}

TEST(Hashers, Sha3RefusesOtherBitSizes) {
    // 255 and 257 are the neighbours of a valid size and catch a check that rounds to bytes or
    // tests a range. With 1024 the rate would be negative, 200 - 256, and with 0 there would be no
    // digest at all.
    for (const std::uint16_t bits : {0, 128, 255, 257, 1024}) {
        try {
            HashSHA3::make(bits);
            // Records the failure and lets the loop go on, so the remaining sizes are still tried.
            ADD_FAILURE() << bits;
        } catch (const Error& e) {
            EXPECT_EQ(e.component(), "Zorun.HashSHA3");
            EXPECT_EQ(e.domain(), "GeneralErrors");
            // Code 2 of the GeneralErrors domain is a failed assertion, so the size is refused by
            // an assertion and not by an error of its own.
            EXPECT_EQ(e.code(), 2);
        }
        // The one-shot function must refuse the size as well, although it does not hand out a
        // hasher.
        EXPECT_THROW(HashSHA3::hash("abc", 3, bits), Error);
    }
}

// A full block is compressed at once; total counts compressed bytes only.
TEST(HashPrimitives, BlockBufferNeverStaysFull) {
    const Blob message = hashTestBytes(200);
    sha1_state sha1;
    sha1_init(sha1);
    // 63 bytes are one short of a block: they all wait, and nothing is counted in total yet.
    sha1_update(sha1, message.data(), 63);
    EXPECT_EQ(sha1.waiting, 63u);
    EXPECT_EQ(sha1.total, 0u);
    // The byte that fills the block causes the compression in this same call, not in the next one.
    // waiting goes from 63 to 0 and total to 64, so there is room in the buffer whenever an update
    // begins.
    sha1_update(sha1, message.data() + 63, 1);
    EXPECT_EQ(sha1.waiting, 0u);
    EXPECT_EQ(sha1.total, 64u);
    // 130 bytes are two whole blocks and 2 more, so total rises by 128 to 192 and 2 bytes wait.
    sha1_update(sha1, message.data() + 64, 130);
    EXPECT_EQ(sha1.waiting, 2u);
    EXPECT_EQ(sha1.total, 192u);

    sha3_state sha3;
    sha3_init(sha3, 384);
    // 384 bits are 48 bytes, so the rate is 200 - 2 * 48 = 104.
    EXPECT_EQ(sha3.rate, 104u);
    sha3_update(sha3, message.data(), 103);
    EXPECT_EQ(sha3.waiting, 103u);
    // The byte that completes the rate follows the same rule as in SHA-1: 103 + 1 = 104 is
    // absorbed at once and waiting is 0 again.
    sha3_update(sha3, message.data() + 103, 1);
    EXPECT_EQ(sha3.waiting, 0u);
    // One block has been absorbed by now, so reset must clear the state words and not just the
    // counter; the last check compares with the digest of the empty message to prove it. The bit
    // size and the rate have to survive, or the state would need a new sha3_init.
    sha3_reset(sha3);
    EXPECT_EQ(sha3.bits, 384);
    EXPECT_EQ(sha3.rate, 104u);
    EXPECT_EQ(sha3_hexdigest(sha3), HashSHA3::hash(nullptr, 0, 384));
}

// The digest of two ranges in one pass, against hashlib, whatever the split: messages
// that fit the pass's buffer (up to 247 bytes), the lengths at its limits and longer ones.
TEST(HashPrimitives, Sha1DigestOfTwoRangesMatchesTheReference) {
    for (const HashDigestCase& c : hashGeneratedCases) {
        // The table is shared by all algorithms; only its SHA-1 rows apply to this function.
        if (c.algorithm != "sha1") {
            continue;
        }
        // The padding takes 9 bytes, a marker and the 8-byte length. 183 + 9 = 192 fills three
        // blocks exactly and 247 + 9 = 256 fills four, so one byte more, 184 or 248, needs a
        // further block.
        const Blob message = hashTestBytes(c.length);
        // The minimum keeps each split inside the message; otherwise c.length - split would wrap
        // round to a huge size for short messages. A length of 183 is split at 0, 1, 49, 91 and
        // 183, while a length of 0 gives five splits at 0.
        for (const std::size_t split : {std::size_t{0}, std::min<std::size_t>(1, c.length), std::min<std::size_t>(49, c.length),
                                        c.length / 2, c.length}) {
            std::uint8_t digest[20];
            // With a split at 0 the first range is empty, and with a split at c.length the second
            // one is. The second pointer then stands at the end of the message and must not be
            // read.
            sha1_digest_of(message.data(), split, message.data() + split, c.length - split, digest);
            EXPECT_EQ(HashCommon::hexText(digest, sizeof digest), c.hexdigest) << c.length << " split at " << split;
        }
    }
}

// Every byte value's two digits, against the C library's own lower-case hexadecimal.
TEST(HashPrimitives, HexTextOfEveryByteValue) {
    std::uint8_t bytes[256];
    std::string expected;
    for (int value = 0; value < 256; ++value) {
        bytes[value] = static_cast<std::uint8_t>(value);
        // Room for two digits and the terminating zero that snprintf writes.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", value);
        // The digits of byte value v therefore start at position 2 * v of expected, which the
        // substr below relies on.
        expected += digits;
    }
    EXPECT_EQ(HashCommon::hexText(bytes, sizeof bytes), expected);
    // A length of zero gives an empty text even though the pointer is valid.
    EXPECT_EQ(HashCommon::hexText(bytes, 0), "");
    // Every length up to 40 from an odd start: runs of sixteen bytes and the bytes after.
    for (std::size_t length = 0; length <= 40; ++length) {
        // 201 + 40 = 241 stays within the 256 bytes. Two digits a byte put the start of the
        // expected text at 402. A length of 15 has no run of sixteen, 17 has one run and a single
        // byte, and 40 has two runs and 8 bytes.
        EXPECT_EQ(HashCommon::hexText(bytes + 201, length), expected.substr(2 * 201, 2 * length)) << length;
    }
}

}  // namespace
}  // namespace Zorun
