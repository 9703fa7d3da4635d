/*
 * Runs the update check as one sequence of small downloads, handing each result to the caller's
 * events as it arrives. Text files pass through the data folder: fetch or fetchNotes writes one,
 * take reads and removes it, and the parsing helpers turn its bytes into lines or a size. Later
 * steps depend on earlier ones, so a report is reached only after the version and a readable size.
 */
#include "online/update_check.h"

#include <exception>

#include "online/reports.h"
#include "online/update_files.h"

namespace coilix {

namespace {

constexpr std::size_t kNotesLines = 100;
// The notes, the version and the size are small; anything larger is not what the site sends.
constexpr std::size_t kTextLimit = 64 * 1024;

}  // namespace

bool UpdateCheck::fetch(const std::string& file, const std::string& name) {
    return downloader_.downloadFile(addresses_.update + file, name, kTextLimit);
}

bool UpdateCheck::fetchNotes(const std::string& file) {
    // Only the first lines are shown: the transfer stops once they are in, however long the
    // notes are.
    std::size_t lineEnds = 0;
    // Kept between calls of the lambda, so bytes already counted are not counted again as the body
    // grows.
    std::size_t scanned = 0;
    return downloader_.downloadStart(addresses_.update + file, kNotesFile, kTextLimit,
                                     [&](const std::vector<std::uint8_t>& body) {
                                         for (; scanned < body.size(); ++scanned) {
                                             if (body[scanned] == '\n') ++lineEnds;
                                         }
                                         return lineEnds >= kNotesLines;
                                     });
}

std::vector<std::uint8_t> UpdateCheck::take(const std::string& name) {
    auto bytes = files_.read(name, kTextLimit);
    // The bytes are already in memory, so a file that cannot be removed does not spoil the result.
    try {
        files_.remove(name);
    } catch (const std::exception&) {
    }
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

void UpdateCheck::run(const std::function<UpdateCheckInput()>& waitForInput,
                      const UpdateCheckEvents& events) {
    if (addresses_.update.empty()) return;
    try {
        const bool haveVersion = fetch(kVersionFile, kVersionFile);
        const UpdateCheckInput input = waitForInput();
        if (!haveVersion) return;
        const std::string newest = firstLine(take(kVersionFile));
        const bool russian = input.language == Language::Russian;
        if (differsFromOwnVersion(newest, ownVersion_)) {
            if (!fetchNotes(russian ? "Whatsnew_RU.txt" : "Whatsnew_EN.txt")) return;
            // Must come before updateReady: the worker's handler for that sets the flag that tells
            // other threads the version and notes are complete.
            if (events.offeredVersion) events.offeredVersion(newest);
            events.updateReady(textLines(take(kNotesFile), kNotesLines));
        }
        // The result is ignored on purpose of the sequence: without the agreement, the size and
        // the report still follow.
        fetch(russian ? "License_RU.txt" : "License_EN.txt", "License.txt");
        if (!fetch(kAnnouncedSizeFile, kAnnouncedSizeFile)) return;
        const auto size = parseSize(firstLine(take(kAnnouncedSizeFile)));
        if (!size) return;
        events.expectedSize(*size);

        if (!reportDue(input.startTime, input.lastReportDate)) return;
        const std::string id = input.installId.empty()
                                   ? makeInstallId(input.startTime, input.localAddress)
                                   : input.installId;
        // Handed over before the request goes out, so the new date does not depend on whether the
        // sending succeeds.
        events.reporting(input.startTime, id);
        if (addresses_.feedback.empty()) return;
        const std::string request =
            input.firstRun ? installationReport(addresses_.feedback, id, ownVersion_,
                                                input.screenWidth, input.screenHeight)
                           : usageReport(addresses_.feedback, id, ownVersion_, input.statistics,
                                         input.unlockedCount, input.cheaterProgress);
        // The address itself carries the report; the reply's body is dropped.
        network_.get(request, agent_, [](std::span<const std::uint8_t>) {});
    } catch (const std::exception&) {
        // The check is quiet: whatever fails ends it for this run.
    }
}

}  // namespace coilix
