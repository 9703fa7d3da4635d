#pragma once

#include <cstdint>
#include <span>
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

// The public key, a base64 key line, whose signature a downloaded update must carry; chosen when
// the program is configured.
const char* updatePublicKey();

}  // namespace coilix
