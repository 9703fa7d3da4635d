#include "online/reports.h"

namespace coilix {

std::string fileversion() {
    return COILIX_VERSION;
}

namespace {

constexpr std::size_t kInstallIdLength = 50;

// The kind of submission, then the start of the value that carries the identifier and the labels.
std::string head(const std::string& formAddress, const char* kind, const std::string& installId) {
    return formAddress + "?entry.750461711=" + kind + "&entry.2078020227=UserID" +
           percentEncode(installId);
}

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

bool reportDue(const SystemTime& start, const SystemTime& lastReport) {
    const int days = static_cast<int>(start.day) - static_cast<int>(lastReport.day);
    return days >= 7 || lastReport.day == 0;
}

std::string makeInstallId(const SystemTime& start, const std::string& localAddress) {
    std::string id;
    for (std::uint16_t part : {start.year, start.month, start.day, start.hour, start.minute,
                               start.second, start.milliseconds}) {
        id += std::to_string(part) + ".";
    }
    id += localAddress;
    if (id.size() > kInstallIdLength) id.resize(kInstallIdLength);
    return id;
}

std::string percentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string installationReport(const std::string& formAddress, const std::string& installId,
                               const std::string& version, int screenWidth, int screenHeight) {
    return head(formAddress, "Coilix(installation)", installId) + "Version" + version + "Screen" +
           std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "&submit=Submit";
}

std::string usageReport(const std::string& formAddress, const std::string& installId,
                        const std::string& version, const TStatistics& statistics,
                        int unlockedCount, int cheaterProgress) {
    return head(formAddress, "Coilix(report)", installId) + "Version" + version + "Games" +
           std::to_string(statistics.gamesPlayed) + "Score" +
           std::to_string(statistics.scoreTotal) + "Length" +
           std::to_string(statistics.lengthTotal) + "Time" + std::to_string(statistics.timeInGame) +
           "TimePlaying" + std::to_string(statistics.timeTotal) + "Steps" +
           std::to_string(statistics.distanceTotal) + "Achievements" +
           std::to_string(unlockedCount) + "of21" + "SecretMenu" + std::to_string(cheaterProgress) +
           "of1" + "&submit=Submit";
}

std::string feedbackQuery(const std::string& formAddress, const std::string& installId, int rating,
                          const std::vector<std::string>& lines) {
    std::string query = rating != 0 ? head(formAddress, "Coilix(rating)", installId) +
                                          "&entry.555925212=" + std::to_string(rating)
                                    : head(formAddress, "Coilix(bug)", installId);
    for (const std::string& line : lines) query += "&entry.1779644686=" + percentEncode(line);
    return query + "&submit=Submit";
}

}  // namespace coilix
