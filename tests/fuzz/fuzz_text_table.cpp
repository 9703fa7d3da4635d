// The text table (title.txt, UTF-16 LE): the loader, and the UTF-16 to UTF-8 conversion under it.
// Every text is valid UTF-8 holding no field or line separator, and text without unpaired
// surrogates converts back to the very same UTF-16.

#include <memory>
#include <string>

#include "fuzz_support.h"
#include "text/text_table.h"

namespace coilix::fuzz {
namespace {

// The code points of a UTF-8 text, or nothing when it is not valid UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<std::u32string> codePoints(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x06 ? 2
                                   : (lead >> 4) == 0x0E ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        out += c;
        i += length;
    }
    return out;
}

std::vector<std::uint8_t> utf16le(const std::u32string& text) {
    std::vector<std::uint8_t> out;
    auto unit = [&out](char32_t u) {
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    };
    for (char32_t c : text) {
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

// Whether every surrogate of the UTF-16 LE units is a high one followed by a low one.
bool pairedSurrogates(std::span<const std::uint8_t> bytes) {
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) { return bytes[2 * i] | (bytes[2 * i + 1] << 8); };
    for (std::size_t i = 0; i < units; ++i) {
        const int u = unit(i);
        if (u >= 0xDC00 && u <= 0xDFFF) return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 == units || unit(i + 1) < 0xDC00 || unit(i + 1) > 0xDFFF) return false;
            ++i;
        }
    }
    return true;
}

}  // namespace
}  // namespace coilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    const auto input = bytesOf(data, size);

    const std::string utf8 = utf16leToUtf8(input);
    const std::optional<std::u32string> points = codePoints(utf8);
    require(points.has_value());
    if (pairedSurrogates(input)) {
        const std::vector<std::uint8_t> back = utf16le(*points);
        const auto whole = input.first(size & ~std::size_t{1});  // an odd last byte is dropped
        require(std::equal(back.begin(), back.end(), whole.begin(), whole.end()));
    }

    // On the heap: clang 14 crashes compiling a local table of 2000 strings.
    const auto table = std::make_unique<TextTable>();
    table->load(input);
    for (Language language : {Language::English, Language::Russian}) {
        for (int line = 0; line <= kTextLines + 1; ++line) {
            const std::string& text = table->text(language, line);
            require(codePoints(text).has_value());
            require(text.find('\\') == std::string::npos && text.find("\r\n") == std::string::npos);
        }
    }
    return 0;
}
