"""The hash classes against the hashlib and zlib digests, fed and answering with
zlzorun.ValueBlob objects."""
import hashlib
import inspect
import zlib

import pytest

import zlzorun


def crc32_digest(data):
    return zlib.crc32(data).to_bytes(4, "big")


# (class name, constructor arguments, reference digest of bytes, name, digest size, block size)
ALGORITHMS = [
    ("HashCRC32", (), crc32_digest, "crc32", 4, 1),
    ("HashMD5", (), lambda d: hashlib.md5(d).digest(), "md5", 16, 64),
    ("HashSHA1", (), lambda d: hashlib.sha1(d).digest(), "sha1", 20, 64),
    ("HashSHA256", (), lambda d: hashlib.sha256(d).digest(), "sha256", 32, 64),
    ("HashSHA3", ("224",), lambda d: hashlib.sha3_224(d).digest(), "sha3_224", 28, 144),
    ("HashSHA3", (), lambda d: hashlib.sha3_256(d).digest(), "sha3_256", 32, 136),
    ("HashSHA3", ("384",), lambda d: hashlib.sha3_384(d).digest(), "sha3_384", 48, 104),
    ("HashSHA3", ("512",), lambda d: hashlib.sha3_512(d).digest(), "sha3_512", 64, 72),
]
IDS = [a[3] for a in ALGORITHMS]

# Bytes that differ from position to position, so that a dropped or repeated piece shows.
DATA = bytes((i * 31 + 7) & 0xFF for i in range(1000))


@pytest.mark.parametrize("cls, args, reference, name, digest_size, block_size", ALGORITHMS, ids=IDS)
def test_names_sizes_and_the_digest_of_nothing(cls, args, reference, name, digest_size, block_size):
    hasher = getattr(zlzorun, cls)(*args)
    assert (hasher.name(), hasher.digest_size(), hasher.block_size()) == (name, digest_size, block_size)
    assert hasher.hexdigest() == reference(b"").hex()


@pytest.mark.parametrize("cls, args, reference, name, digest_size, block_size", ALGORITHMS, ids=IDS)
def test_sizes_around_the_block_boundaries(cls, args, reference, name, digest_size, block_size):
    around = [block_size - 9, block_size - 8, block_size - 1, block_size, block_size + 1, 2 * block_size,
              2 * block_size + 1]
    for size in sorted({0, 1, 3, len(DATA)} | {max(0, size) for size in around}):
        data = DATA[:size]
        hasher = getattr(zlzorun, cls)(*args)
        hasher.update(zlzorun.ValueBlob(data))
        assert hasher.hexdigest() == reference(data).hex(), size
        assert hasher.digest().encoded() == reference(data), size
        assert getattr(zlzorun, cls).hash(zlzorun.ValueBlob(data), *args) == reference(data).hex(), size


@pytest.mark.parametrize("cls, args, reference, name, digest_size, block_size", ALGORITHMS, ids=IDS)
def test_uneven_updates_and_digests_on_the_way(cls, args, reference, name, digest_size, block_size):
    hasher = getattr(zlzorun, cls)(*args)
    fed = 0
    for piece in [0, 1, block_size - 1, 7, block_size, 2 * block_size + 3, 0, 5, 300]:
        hasher.update(zlzorun.ValueBlob(DATA[fed:fed + piece]))
        fed += piece
        # Asking twice does not end the hash: the next update continues the stream.
        assert hasher.hexdigest() == hasher.hexdigest() == reference(DATA[:fed]).hex(), fed
    hasher.reset()
    assert hasher.name() == name
    hasher.update(zlzorun.ValueBlob(b"abc"))
    assert hasher.hexdigest() == reference(b"abc").hex()


def test_crc32_digest_is_most_significant_byte_first():
    hasher = zlzorun.HashCRC32()
    hasher.update(zlzorun.ValueBlob(b"123456789"))
    assert hasher.hexdigest() == "cbf43926"
    assert hasher.digest().encoded() == bytes.fromhex("cbf43926")


@pytest.mark.parametrize("cls", ["HashMD5", "HashSHA3"])
def test_hashing_shares_the_running_state(cls):
    hasher = getattr(zlzorun, cls)()
    hashing = hasher.hashing()
    assert isinstance(hashing, zlzorun.Hashing)
    hashing.update(zlzorun.ValueBlob(b"ab"))
    hasher.update(zlzorun.ValueBlob(b"c"))
    assert hasher.hexdigest() == hashing.hexdigest() == getattr(hashlib, hasher.name())(b"abc").hexdigest()
    assert (hashing.name(), hashing.digest_size(), hashing.block_size()) == (
        hasher.name(), hasher.digest_size(), hasher.block_size())
    assert hashing.digest().encoded() == getattr(hashlib, hasher.name())(b"abc").digest()
    hashing.reset()
    assert hasher.hexdigest() == getattr(hashlib, hasher.name())(b"").hexdigest()


def test_hashing_outlives_its_hasher():
    hashing = zlzorun.HashSHA1().hashing()
    hashing.update(zlzorun.ValueBlob(b"abc"))
    assert hashing.hexdigest() == hashlib.sha1(b"abc").hexdigest()


def test_hashing_is_an_interface_without_constructor():
    with pytest.raises(TypeError):
        zlzorun.Hashing()
    hashing = zlzorun.HashSHA256().hashing()
    assert type(hashing) is zlzorun.Hashing
    assert not hasattr(hashing, "hash") and not hasattr(hashing, "hashing")
    assert zlzorun.Hashing.__doc__ == "An interface to abstract a hasher.\n\nNote: Not directly instantiable.\n"


@pytest.mark.parametrize("bits", ["128", "0256", " 256", "256 ", "", "2560"])
def test_sha3_refuses_other_bit_texts(bits):
    with pytest.raises(ValueError, match=r"^bits must be 224, 256, 384 or 512\.$"):
        zlzorun.HashSHA3(bits)
    with pytest.raises(ValueError, match=r"^bits must be 224, 256, 384 or 512\.$"):
        zlzorun.HashSHA3.hash(zlzorun.ValueBlob(b"abc"), bits)


def test_sha3_bits_is_a_str_taken_by_position_or_keyword():
    assert zlzorun.HashSHA3(bits="384").digest_size() == 48
    assert zlzorun.HashSHA3.hash(blob=zlzorun.ValueBlob(b"abc"), bits="224") == hashlib.sha3_224(b"abc").hexdigest()
    with pytest.raises(TypeError):
        zlzorun.HashSHA3(256)
    with pytest.raises(TypeError):
        zlzorun.HashSHA3.hash(zlzorun.ValueBlob(b"abc"), 256)


def test_constructors_without_parameters_ignore_what_they_are_given():
    assert zlzorun.HashMD5(1, 2, x=3).hexdigest() == hashlib.md5(b"").hexdigest()
    assert zlzorun.HashCRC32("x").name() == "crc32"


def test_blob_arguments_must_be_blob_values():
    hasher = zlzorun.HashMD5()
    for wrong in [b"abc", "abc", bytearray(b"abc"), None]:
        with pytest.raises(TypeError):
            hasher.update(wrong)
        with pytest.raises(TypeError):
            zlzorun.HashMD5.hash(wrong)
    assert hasher.hexdigest() == hashlib.md5(b"").hexdigest()


def test_digest_is_a_blob_of_the_digest_bytes():
    digest = zlzorun.HashSHA256().digest()
    assert type(digest) is zlzorun.ValueBlob
    assert bytes(digest) == hashlib.sha256(b"").digest()


def test_method_tables_and_texts():
    def methods(cls):
        return [name for name in vars(cls) if not name.startswith("__")]

    plain = ["update", "reset", "name", "digest_size", "block_size", "digest", "hexdigest", "hash", "hashing"]
    for cls in ["HashCRC32", "HashMD5", "HashSHA1", "HashSHA256"]:
        assert methods(getattr(zlzorun, cls)) == plain
        assert getattr(zlzorun, cls).hexdigest.__doc__ == "Return the digest in hexadecimal."
        assert str(inspect.signature(getattr(zlzorun, cls))) == "()"
    assert methods(zlzorun.HashSHA3) == [
        "update", "reset", "name", "block_size", "digest_size", "digest", "hexdigest", "hash", "hashing"]
    assert methods(zlzorun.Hashing) == plain[:7]
    assert zlzorun.HashSHA3.hexdigest.__doc__ == "Return the hexa digest."
    assert str(inspect.signature(zlzorun.HashSHA3)) == "(bits)"
    assert zlzorun.HashSHA3.__doc__ == (
        "A class used to hash a data with SHA3.\nSupported bits are 224, 256, 384 or 512.")
    assert zlzorun.HashMD5.update.__text_signature__ == "($self, blob)"
    assert zlzorun.HashSHA3.hash.__text_signature__ == "($module, blob, bits='256')"
