/*
 * Fetches a body piece by piece and, where asked, stores it as a data file. Both file variants go
 * through download, which counts the bytes and then pauses, after a failure too, and they gather
 * the body in memory. The data file is written only once the transfer's outcome is known, so a
 * failed transfer never touches it.
 */
#include "online/download.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace coilix {

Transfer Downloader::download(const std::string& url, std::size_t limit,
                              const Network::Receiver& onData) {
    const Transfer transfer =
        network_.fetch(url, agent_, limit, [&](std::span<const std::uint8_t> piece) {
            receivedBytes_ += static_cast<std::int64_t>(piece.size());
            return onData(piece);
        });
    pause_(kPauseMs);
    return transfer;
}

bool Downloader::downloadFile(const std::string& url, const std::string& name, std::size_t limit) {
    std::vector<std::uint8_t> body;
    const Transfer transfer = download(url, limit, [&](std::span<const std::uint8_t> piece) {
        body.insert(body.end(), piece.begin(), piece.end());
        return true;
    });
    return transfer == Transfer::Complete && store(name, body);
}

bool Downloader::downloadStart(
    const std::string& url, const std::string& name, std::size_t limit,
    const std::function<bool(const std::vector<std::uint8_t>&)>& enough) {
    // The length the server announces does not matter: only the beginning is taken.
    std::vector<std::uint8_t> body;
    const Transfer transfer =
        download(url, Network::kNoLimit, [&](std::span<const std::uint8_t> piece) {
            // Trims the piece to the room left: with a limit of 100 and 90 bytes held, a piece of
            // 30 gives its first 10.
            piece = piece.first(std::min(piece.size(), limit - body.size()));
            body.insert(body.end(), piece.begin(), piece.end());
            return body.size() < limit && !enough(body);
        });
    // A receiver that has enough ends the transfer early, which counts as success here, so only
    // Failed is refused, where downloadFile insists on Complete.
    return transfer != Transfer::Failed && store(name, body);
}

bool Downloader::store(const std::string& name, const std::vector<std::uint8_t>& body) {
    if (files_ == nullptr) return false;
    try {
        files_->write(name, body);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace coilix
