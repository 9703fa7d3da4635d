// The public key built into the program, alone in its file so that a test build of the program
// can link another key in its place.

#include "online/update_key.h"

#ifndef COILIX_UPDATE_PUBLIC_KEY
#error "COILIX_UPDATE_PUBLIC_KEY must be defined: the build passes the configured key"
#endif

namespace coilix {

const char* updatePublicKey() {
    return COILIX_UPDATE_PUBLIC_KEY;
}

}  // namespace coilix
