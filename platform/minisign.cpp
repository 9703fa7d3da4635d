#include "platform/minisign.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace coilix {
namespace {

constexpr std::size_t kAlgorithmSize = 2;
constexpr std::size_t kKeyIdSize = 8;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kSignatureSize = 64;
// The global signature covers the file signature and the trusted comment, so the comment is
// copied once; a longer one is refused to keep that copy small.
constexpr std::size_t kTrustedCommentLimit = std::size_t{1} << 16;

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// The public key: algorithm "Ed", key id, Ed25519 key.
struct PublicKey {
    std::array<std::uint8_t, kAlgorithmSize + kKeyIdSize + kKeySize> bytes;
    std::span<const std::uint8_t> algorithm() const {
        return std::span(bytes).first(kAlgorithmSize);
    }
    std::span<const std::uint8_t> keyId() const {
        return std::span(bytes).subspan(kAlgorithmSize, kKeyIdSize);
    }
    const std::uint8_t* key() const { return bytes.data() + kAlgorithmSize + kKeyIdSize; }
};

// The signature file: algorithm, key id and file signature; trusted comment; global signature.
struct Signature {
    std::array<std::uint8_t, kAlgorithmSize + kKeyIdSize + kSignatureSize> bytes;
    std::string_view trustedComment;
    std::array<std::uint8_t, kSignatureSize> globalSignature;
    std::span<const std::uint8_t> algorithm() const {
        return std::span(bytes).first(kAlgorithmSize);
    }
    std::span<const std::uint8_t> keyId() const {
        return std::span(bytes).subspan(kAlgorithmSize, kKeyIdSize);
    }
    const std::uint8_t* fileSignature() const { return bytes.data() + kAlgorithmSize + kKeyIdSize; }
};

// Lines of a text, each without its "\n" or "\r\n"; a last line without an end counts too.
class Lines {
  public:
    explicit Lines(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> next() {
        if (done_) return std::nullopt;
        const std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            done_ = true;
            rest_ = {};
        } else {
            rest_.remove_prefix(end + 1);
            done_ = rest_.empty();
        }
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

  private:
    std::string_view rest_;
    bool done_ = rest_.empty();
};

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Decodes `text` into exactly out.size() bytes. Only the one canonical encoding of that many bytes
// is accepted: padded to whole groups of four, with the unused low bits zero.
bool decodeBase64(std::string_view text, std::span<std::uint8_t> out) {
    const std::size_t padding = (3 - out.size() % 3) % 3;
    if (text.size() != (out.size() + 2) / 3 * 4) return false;
    const std::string_view data = text.substr(0, text.size() - padding);
    if (text.substr(data.size()).find_first_not_of('=') != std::string_view::npos) return false;
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t written = 0;
    for (const char c : data) {
        const int value = base64Value(c);
        if (value < 0) return false;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out[written++] = static_cast<std::uint8_t>(bits >> bitCount);
            bits &= (1u << bitCount) - 1;
        }
    }
    return written == out.size() && bits == 0;
}

bool isAlgorithm(std::span<const std::uint8_t> algorithm, std::string_view name) {
    return std::equal(algorithm.begin(), algorithm.end(), name.begin(), name.end());
}

// The key line is the first line, or the one after the untrusted comment of a .pub file.
std::optional<PublicKey> parsePublicKey(std::string_view text) {
    Lines lines(text);
    std::optional<std::string_view> line = lines.next();
    if (line && line->starts_with(kUntrustedPrefix)) line = lines.next();
    if (!line) return std::nullopt;
    PublicKey key;
    if (!decodeBase64(*line, key.bytes) || !isAlgorithm(key.algorithm(), "Ed")) {
        return std::nullopt;
    }
    return key;
}

// The first four lines, in order; what follows them is not read.
std::optional<Signature> parseSignature(std::string_view text) {
    Lines lines(text);
    Signature signature;
    const std::optional<std::string_view> untrusted = lines.next();
    if (!untrusted || !untrusted->starts_with(kUntrustedPrefix)) return std::nullopt;
    const std::optional<std::string_view> signatureLine = lines.next();
    if (!signatureLine || !decodeBase64(*signatureLine, signature.bytes)) return std::nullopt;
    const std::optional<std::string_view> trusted = lines.next();
    if (!trusted || !trusted->starts_with(kTrustedPrefix)) return std::nullopt;
    signature.trustedComment = trusted->substr(kTrustedPrefix.size());
    if (signature.trustedComment.size() > kTrustedCommentLimit) return std::nullopt;
    const std::optional<std::string_view> globalLine = lines.next();
    if (!globalLine || !decodeBase64(*globalLine, signature.globalSignature)) return std::nullopt;
    return signature;
}

bool ed25519Verify(const std::uint8_t* key, const std::uint8_t* signature,
                   std::span<const std::uint8_t> message) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key, kKeySize), EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          EVP_MD_CTX_free);
    // An empty span may have no address; OpenSSL is given a valid one all the same.
    static constexpr std::uint8_t kNothing = 0;
    const bool valid =
        pkey && context &&
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) == 1 &&
        EVP_DigestVerify(context.get(), signature, kSignatureSize,
                         message.empty() ? &kNothing : message.data(), message.size()) == 1;
    // A refused signature leaves errors queued on this thread; they concern no one else.
    if (!valid) ERR_clear_error();
    return valid;
}

// The key's own signature, whose trusted comment is genuine: the key ids match and the global
// signature covers the file signature and the comment.
bool genuine(const PublicKey& key, const Signature& signature) {
    if (!std::ranges::equal(signature.keyId(), key.keyId())) return false;
    std::vector<std::uint8_t> global(signature.fileSignature(),
                                     signature.fileSignature() + kSignatureSize);
    global.insert(global.end(), signature.trustedComment.begin(), signature.trustedComment.end());
    return ed25519Verify(key.key(), signature.globalSignature.data(), global);
}

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

bool verify(std::span<const std::uint8_t> file, std::string_view signatureText,
            std::string_view publicKeyText) {
    const std::optional<PublicKey> key = parsePublicKey(publicKeyText);
    const std::optional<Signature> signature = parseSignature(signatureText);
    // The trusted comment is checked first: it costs no pass over the file.
    if (!key || !signature || !genuine(*key, *signature)) return false;

    if (isAlgorithm(signature->algorithm(), "Ed")) {
        return ed25519Verify(key->key(), signature->fileSignature(), file);
    }
    if (isAlgorithm(signature->algorithm(), "ED")) {
        std::array<std::uint8_t, 64> hash;
        unsigned int hashSize = 0;
        static constexpr std::uint8_t kNothing = 0;
        if (EVP_Digest(file.empty() ? &kNothing : file.data(), file.size(), hash.data(), &hashSize,
                       EVP_blake2b512(), nullptr) != 1 ||
            hashSize != hash.size()) {
            ERR_clear_error();
            return false;
        }
        return ed25519Verify(key->key(), signature->fileSignature(), hash);
    }
    return false;
}

}  // namespace

struct MinisignStream::State {
    PublicKey key;
    Signature signature;
    DigestContext hash{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    bool usable = false;
};

MinisignStream::MinisignStream(std::string_view signatureText, std::string_view publicKeyText)
    : state_(std::make_unique<State>()) {
    const std::optional<PublicKey> key = parsePublicKey(publicKeyText);
    const std::optional<Signature> signature = parseSignature(signatureText);
    if (!key || !signature || !isAlgorithm(signature->algorithm(), "ED")) return;
    if (!genuine(*key, *signature)) return;
    if (!state_->hash || EVP_DigestInit_ex(state_->hash.get(), EVP_blake2b512(), nullptr) != 1) {
        ERR_clear_error();
        return;
    }
    state_->key = *key;
    state_->signature = *signature;
    trustedComment_ = std::string(signature->trustedComment);
    // The comment now lives here; the signature text it was read from need not outlive us.
    state_->signature.trustedComment = {};
    state_->usable = true;
}

MinisignStream::~MinisignStream() = default;

bool MinisignStream::usable() const {
    return state_->usable;
}

void MinisignStream::update(std::span<const std::uint8_t> piece) {
    if (!state_->usable || piece.empty()) return;
    if (EVP_DigestUpdate(state_->hash.get(), piece.data(), piece.size()) != 1) {
        ERR_clear_error();
        state_->usable = false;
    }
}

bool MinisignStream::verify() {
    if (!state_->usable) return false;
    state_->usable = false;  // the hash is finished: once only
    std::array<std::uint8_t, 64> hash;
    unsigned int hashSize = 0;
    if (EVP_DigestFinal_ex(state_->hash.get(), hash.data(), &hashSize) != 1 ||
        hashSize != hash.size()) {
        ERR_clear_error();
        return false;
    }
    return ed25519Verify(state_->key.key(), state_->signature.fileSignature(), hash);
}

bool verifyMinisign(std::span<const std::uint8_t> file, std::string_view signature,
                    std::string_view publicKey) {
    try {
        return verify(file, signature, publicKey);
    } catch (...) {
        // Only an allocation can throw here; a signature that cannot be checked is not valid.
        return false;
    }
}

}  // namespace coilix
