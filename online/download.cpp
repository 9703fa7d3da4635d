#include "online/download.h"

#include <exception>
#include <vector>

namespace coilix {

bool Downloader::downloadfile(const std::string& url, const std::string& name, std::size_t limit) {
    std::vector<std::uint8_t> body;
    bool tooLong = false;
    bool ok = network_.get(url, agent_, [&](std::span<const std::uint8_t> piece) {
        receivedBytes_ += static_cast<std::int64_t>(piece.size());
        if (tooLong || body.size() + piece.size() > limit) {
            tooLong = true;
            return;
        }
        body.insert(body.end(), piece.begin(), piece.end());
    });
    ok = ok && !tooLong;
    if (ok) {
        try {
            ok = files_.write(name, body);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    pause_(kPauseMs);
    return ok;
}

}  // namespace coilix
