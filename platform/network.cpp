/*
 * Holds a response body to its limit and keeps the reason for an abort, which outcome() reports.
 */
#include "platform/network.h"

namespace coilix {

bool BodyLimit::announced(std::int64_t length) {
    if (length < 0 || static_cast<std::uint64_t>(length) <= limit_) return true;
    outcome_ = Transfer::TooLong;
    return false;
}

bool BodyLimit::take(std::span<const std::uint8_t> piece) {
    if (aborted()) return false;
    // received_ never passes limit_, so the subtraction cannot wrap, as a sum could under
    // kNoLimit.
    if (piece.size() > limit_ - received_) {
        outcome_ = Transfer::TooLong;
        return false;
    }
    received_ += piece.size();
    if (!piece.empty() && !onData_(piece)) {
        outcome_ = Transfer::Stopped;
        return false;
    }
    return true;
}

Transfer BodyLimit::outcome(bool success) const {
    // An abort's recorded reason stands even when success is false.
    return success || aborted() ? outcome_ : Transfer::Failed;
}

}  // namespace coilix
