/*
 * Turns the UTF-16 LE resource into two parallel arrays of UTF-8 strings and looks texts up in
 * them. Loading converts everything first, then cuts out lines and their fields. It rewrites every
 * slot, so nothing of an earlier load remains.
 */
#include "text/text_table.h"

#include <string_view>

#include "text/utf8.h"

namespace coilix {

namespace {

// Cuts the text before the first backslash off `rest`; without a backslash the text is empty and
// `rest` stays as it is.
std::string takeField(std::string_view& rest) {
    const auto slash = rest.find('\\');
    if (slash == std::string_view::npos) return {};
    std::string field(rest.substr(0, slash));
    rest.remove_prefix(slash + 1);
    return field;
}

}  // namespace

std::string utf16leToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) -> char16_t {
        return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The low half is then
            // skipped, or it would be read again as unpaired.
            appendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

void TextTable::load(std::span<const std::uint8_t> utf16) {
    if (utf16.size() >= 2 && utf16[0] == 0xFF && utf16[1] == 0xFE) utf16 = utf16.subspan(2);
    const std::string whole = utf16leToUtf8(utf16);
    // `rest` and `line` only view `whole`, which must outlive the loop; takeField copies what is
    // kept.
    std::string_view rest(whole);
    for (int n = 0; n < kTextLines; ++n) {
        std::string_view line;
        if (!rest.empty() || n == 0) {
            const auto end = rest.find("\r\n");
            line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
        }
        // The order matters: the first call moves `line` past the English text, the second takes
        // the Russian, and the marker is left unread.
        texts_[0][n] = takeField(line);
        texts_[1][n] = takeField(line);
    }
}

const std::string& TextTable::text(Language language, int line) const {
    // Static because a reference to it is returned.
    static const std::string kEmpty;
    if (line < 1 || line > kTextLines) return kEmpty;
    return texts_[language == Language::Russian ? 1 : 0][line - 1];
}

}  // namespace coilix
