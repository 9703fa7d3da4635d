#pragma once

#include "platform/network.h"

namespace coilix {

// The addresses built in when the program is configured, each overridden by COILIX_UPDATE_URL,
// COILIX_FEEDBACK_URL, COILIX_WIKI_URL or COILIX_SITE_URL when that is set (also when set to
// nothing).
OnlineAddresses configuredAddresses();

}  // namespace coilix
