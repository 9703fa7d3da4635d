// Coilix.txt.minisig and the downloaded file: the signature check of an update. The input is the
// signature text, a zero byte, then the file. The seeds are signed by a key made for them
// (minisign -G -W; its public key is below, its secret key was not kept), in the prehashed and the
// legacy form. A signature that verifies must not verify any other file, and the check of a file
// handed over in pieces agrees with the check of the whole file for the prehashed form.

#include <algorithm>
#include <cstring>

#include "fuzz_support.h"
#include "online/update_key.h"
#include "platform/minisign.h"

namespace {

constexpr const char* kSeedKey = "RWRHs6fgm/cmh9UBsoGpctBCXbYdPqXXe5CvinrMGmDeGQtHNUtiD2mm";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t signatureSize = zero ? static_cast<std::size_t>(zero - data) : size;
    const std::string_view signature(reinterpret_cast<const char*>(data), signatureSize);
    const auto file = zero ? bytesOf(zero + 1, size - signatureSize - 1) : bytesOf(data, 0);

    // In two pieces split where the input says, as a download arrives.
    MinisignStream stream(signature, kSeedKey);
    const bool usable = stream.usable();
    const std::size_t split = file.empty() ? 0 : file.size() / 2 + (file.front() % 3);
    const std::span<const std::uint8_t> whole(file);
    stream.update(whole.first(std::min(split, whole.size())));
    stream.update(whole.subspan(std::min(split, whole.size())));
    const bool streamed = stream.verify();
    require(usable ? streamed == verifyMinisign(file, signature, kSeedKey) : !streamed);

    if (verifyMinisign(file, signature, kSeedKey)) {
        std::vector<std::uint8_t> longer(file.begin(), file.end());
        longer.push_back('\n');
        require(!verifyMinisign(longer, signature, kSeedKey));
        if (!file.empty()) {
            std::vector<std::uint8_t> changed(file.begin(), file.end());
            changed.front() ^= 1;
            require(!verifyMinisign(changed, signature, kSeedKey));
        }
    }
    // The key the program was built with, as it checks a real download.
    verifyMinisign(file, signature, updatePublicKey());
    return 0;
}
