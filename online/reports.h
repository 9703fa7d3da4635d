#pragma once

// The requests sent to the web form service: the installation and usage reports of the update
// check, the bug report and the rating. Each builder returns the whole address of one HTTP GET.
//
// An empty form address means the program was built without a form and sends nothing: the
// builders do not check it, the caller does, before it builds or sends anything.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "records/statistics.h"

namespace coilix {

// The program's own version, four numbers joined by ".", set when the program is built.
std::string programVersion();

// True when a usage or installation report is due at this start-up: seven or more calendar days
// have passed since the date of the last report, that date lies after the start-up's, or no
// report was ever sent (the last report's day is 0) or its date is no date at all.
bool reportDue(const SystemTime& start, const SystemTime& lastReport);

// A new installation identifier: year, month, day, hour, minute, second and milliseconds of the
// start-up, each in decimal and followed by ".", then the local address (may be empty); the
// first 50 bytes of that, as Settings.bin holds at most 50.
std::string makeInstallId(const SystemTime& start, const std::string& localAddress);

// A query value: the bytes as they stand (UTF-8 for text), the unreserved characters A-Z a-z 0-9
// '-' '.' '_' '~' kept, every other byte as %XX with upper-case hex digits.
std::string percentEncode(std::string_view bytes);

// The report sent once, before the program's first orderly close.
// The identifier is read back from Settings.bin, which a player can edit, so it goes
// percent-encoded: an ordinary identifier (digits, letters, dots) is unchanged, anything else
// cannot add pairs of its own to the query.
std::string installationReport(const std::string& formAddress, const std::string& installId,
                               const std::string& version, int screenWidth, int screenHeight);

// The usage report with the player's lifetime counters, the number of achievements earned and the
// progress of the cheat-menu achievement. The identifier is encoded as in installationReport.
std::string usageReport(const std::string& formAddress, const std::string& installId,
                        const std::string& version, const TStatistics& statistics,
                        int unlockedCount, int cheaterProgress);

// The bug report (rating 0) or the rating (1 to 5) with the player's text, one pair per line of
// the text box in order, each line percent-encoded; no lines, no text pairs.
std::string feedbackQuery(const std::string& formAddress, const std::string& installId, int rating,
                          const std::vector<std::string>& lines);

// The longest feedback request sent, in bytes of its address: common web servers refuse a request
// over 8 KB, and the method, the protocol and the headers travel beside the address.
inline constexpr std::size_t kMaxFeedbackQuery = 8000;

// The length in bytes of feedbackQuery's address for the same arguments, without building it.
std::size_t feedbackQuerySize(const std::string& formAddress, const std::string& installId,
                              int rating, const std::vector<std::string>& lines);

// The longest beginning of `lines` whose request stays within kMaxFeedbackQuery: the lines that
// fit whole, then as much of the next line as fits, cut after a whole UTF-8 character (a line with
// nothing left of it is left out).
std::vector<std::string> fitFeedbackLines(const std::string& formAddress,
                                          const std::string& installId, int rating,
                                          std::vector<std::string> lines);

}  // namespace coilix
