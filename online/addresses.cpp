/*
 * Gathers the program's web addresses, letting an environment variable override each built-in one.
 */
#include "online/addresses.h"

#include <cstdlib>

namespace coilix {

namespace {

std::string chosen(const char* variable, const char* builtIn) {
    const char* value = std::getenv(variable);
    // getenv gives null only for an unset variable, so testing the pointer rather than the text
    // lets an empty value win.
    return value != nullptr ? value : builtIn;
}

}  // namespace

OnlineAddresses configuredAddresses() {
    return OnlineAddresses{
        chosen("COILIX_UPDATE_URL", COILIX_UPDATE_URL),
        chosen("COILIX_FEEDBACK_URL", COILIX_FEEDBACK_URL),
        chosen("COILIX_WIKI_URL", COILIX_WIKI_URL),
        chosen("COILIX_SITE_URL", COILIX_SITE_URL),
    };
}

}  // namespace coilix
