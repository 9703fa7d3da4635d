#include "text/cp1251.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "text/utf8.h"

namespace coilix {

namespace {

// One iconv conversion descriptor, closed with the object.
class Converter {
  public:
    // A throw here means the destructor does not run, so the invalid descriptor is never passed to
    // iconv_close.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure is (iconv_t)-1.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one whole input; false when iconv refuses any of it.
    bool convert(const char* in, std::size_t length, std::string& out) {
        // Back to the initial state, since the descriptor is reused and an earlier refused input
        // may have left it in the middle of something.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* input = const_cast<char*>(in);
        std::size_t left = length;
        while (left > 0) {
            char* output = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t result = iconv(cd_, &input, &left, &output, &room);
            out.append(buffer, static_cast<std::size_t>(output - buffer));
            // E2BIG only means that the buffer is full: iconv has moved `input` and `left` on, and
            // the next round continues from there. On any other error `out` may already hold part
            // of the result.
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

  private:
    iconv_t cd_;
};

// Length by the lead byte: 0xD0 gives 2. A stray continuation byte or an invalid lead gives 1, so
// the caller's loop always advances.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::string toCp1251(const std::string& utf8) {
    Converter converter("WINDOWS-1251", "UTF-8");
    std::string out;
    // Character by character, so that one unknown character costs only itself.
    for (std::size_t i = 0; i < utf8.size();) {
        // Cut to what is left, so a sequence broken off at the end is not read past the string.
        const std::size_t length =
            std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        std::string piece;
        // "Ж", the bytes D0 96, becomes the single byte C6; a result of any other size counts as a
        // failure.
        if (converter.convert(utf8.data() + i, length, piece) && piece.size() == 1) {
            out += piece;
        } else {
            out += '?';
        }
        i += length;
    }
    return out;
}

std::string fromCp1251(const std::string& bytes) {
    Converter converter("UTF-8", "WINDOWS-1251");
    std::string out;
    for (char c : bytes) {
        std::string piece;
        if (converter.convert(&c, 1, piece)) {
            out += piece;
        } else {
            out += '?';  // the one byte Windows-1251 leaves undefined (0x98)
        }
    }
    return out;
}

bool cp1251Holds(char32_t c) {
    // The code point as UTF-8; what is no character at all is not held.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    std::string utf8;
    appendUtf8(utf8, c);
    return c == U'?' || toCp1251(utf8) != "?";
}

// Counts the bytes that are not continuation bytes (10xxxxxx): D0 96 61 gives 2. The text is not
// checked for validity.
std::size_t characterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace coilix
