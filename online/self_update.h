#pragma once

namespace coilix {

// Whether this build offers new versions and installs them over itself. A distributor's package
// is built without: the package manager updates a packaged program.
inline constexpr bool kSelfUpdate = COILIX_SELF_UPDATE;

}  // namespace coilix
