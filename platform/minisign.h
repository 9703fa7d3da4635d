#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace coilix {

// Whether `signature` (the text of a .minisig file) is a valid minisign signature of `file` by the
// key in `publicKey` (the base64 key line of a minisign public key, or the whole .pub file text).
//
// Both the prehashed form (Ed25519 over the file's BLAKE2b-512) and the legacy form (Ed25519 over
// the file itself) are accepted. The signature's key id must be the key's, and the trusted comment
// must carry a valid global signature. Anything malformed gives false: the function never throws,
// and reads the file in place, so its memory does not grow with the inputs.
bool verifyMinisign(std::span<const std::uint8_t> file, std::string_view signature,
                    std::string_view publicKey);

// A minisign signature checked against a file handed over piece by piece, so that a large file
// need not be held in memory: only the prehashed form (Ed25519 over BLAKE2b-512) is checked so,
// since the legacy form signs the whole file at once, and is refused.
class MinisignStream {
  public:
    // Reads the signature and the key, and checks the global signature over the trusted comment.
    MinisignStream(std::string_view signature, std::string_view publicKey);
    ~MinisignStream();
    MinisignStream(const MinisignStream&) = delete;
    MinisignStream& operator=(const MinisignStream&) = delete;

    // A well-formed prehashed signature by the key, with a genuine trusted comment.
    bool usable() const;
    // The trusted comment, genuine when usable(); empty otherwise.
    const std::string& trustedComment() const { return trustedComment_; }
    // The next bytes of the file.
    void update(std::span<const std::uint8_t> piece);
    // Whether the signature holds for the bytes handed over; false when not usable.
    bool verify();

  private:
    struct State;
    std::unique_ptr<State> state_;
    std::string trustedComment_;
};

}  // namespace coilix
