#pragma once

namespace coilix {

// The public key, a base64 key line, whose signature a downloaded update must carry; chosen when
// the program is configured.
const char* updatePublicKey();

}  // namespace coilix
