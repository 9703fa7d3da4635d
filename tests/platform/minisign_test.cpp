// Signature checks of downloaded files: keys and signatures are made by the real minisign tool.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fake/fake_files.h"
#include "platform/minisign.h"
#include "tests/support/minisign_tool.h"

namespace coilix {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Puts `end` after the last line too, so lines split from a text that ends in a newline join back
// to the same text.
std::string joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// The bytes of a base64 line holding `size` bytes, decoded by OpenSSL rather than the code under
// test, and encoded back the same way.
std::string decoded(const std::string& line, std::size_t size) {
    // OpenSSL writes three bytes for every four characters and counts padding as zero bytes. A
    // line of 100 characters gives 75 for a field of 74, which is why the result is cut to `size`.
    std::string bytes(line.size(), '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(line.data()),
                                       static_cast<int>(line.size()));
    // Bad base64 gives -1 and fails here.
    EXPECT_GE(length, static_cast<int>(size));
    bytes.resize(size);
    return bytes;
}

std::string encoded(const std::string& bytes) {
    // Four characters for every three bytes begun, and one more for the NUL that OpenSSL writes:
    // 74 bytes need 101, and the NUL is then cut off, leaving 100.
    std::string line(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(line.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    line.resize(static_cast<std::size_t>(length));
    return line;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    // A view only: the text has to outlive the span, so don't pass a temporary that is gone before
    // the span is used.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

using Form = testing::MinisignTool::Form;

// What the check is given: the file, the .minisig text and the public key text.
struct Inputs {
    std::string file;
    std::string signature;
    std::string publicKey;
};

class Minisign : public ::testing::Test {
  protected:
    // A file with every byte value, NUL and line ends included.
    static std::string sampleFile() {
        std::string file;
        // 7 and 256 share no factor, so the first 256 steps already give each byte value once.
        for (int i = 0; i < 1000; ++i) file += static_cast<char>(i * 7 % 256);
        return file;
    }

    void SetUp() override {
        // A fatal failure here keeps the test's body from running without keys.
        ASSERT_TRUE(testing::MinisignTool::present());
        tool_.makeKey("signer");
        tool_.makeKey("other");
    }

    std::string publicKeyFile(const std::string& name) { return tool_.publicKeyFile(name); }
    std::string sign(const std::string& file, Form form) { return tool_.sign(file, form); }

    // Declared before tool_, which is built from its path and must be destroyed before the folder
    // goes.
    fake::TempFolder folder_;
    testing::MinisignTool tool_{folder_.path()};
};

TEST_F(Minisign, GenuineSignaturesAreAccepted) {
    const std::string file = sampleFile();
    // The .pub file holds a comment line and then the key line; the check takes the whole file or
    // the key line alone.
    const std::string keyLine = linesOf(publicKeyFile("signer"))[1];
    const struct {
        const char* name;
        Form form;
        std::string publicKey;
        bool crlf;
    } cases[] = {
        {"prehashed, the .pub file", Form::Prehashed, publicKeyFile("signer"), false},
        {"legacy, the key line", Form::Legacy, keyLine, false},
        {"a signature file with CRLF line ends", Form::Prehashed, keyLine, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string signature = sign(file, c.form);
        // Only the line ends change. The carriage return must not count as part of the base64 or
        // of the trusted comment, which the global signature covers.
        if (c.crlf) signature = joined(linesOf(signature), "\r\n");
        EXPECT_TRUE(verifyMinisign(bytesOf(file), signature, c.publicKey));
    }
}

// The signature file with line `index` (the signature or the global signature) encoded in base64
// that decodes to the same bytes but is not canonical: unused low bits of its last character set.
std::function<void(Inputs&)> nonCanonicalLine(std::size_t index) {
    return [=](Inputs& inputs) {
        static constexpr std::string_view kAlphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::vector<std::string> lines = linesOf(inputs.signature);
        std::string& line = lines[index];
        // The first '=' follows the last character that carries data: 74 bytes end in one '=', 64
        // bytes in two.
        const std::size_t last = line.find('=') - 1;  // both lines end in padding
        // That character has two unused low bits before one '=' and four before two. They are zero
        // in canonical base64, so flipping the lowest turns an 'A' into a 'B', for example, and
        // leaves the decoded bytes alone. Only a check of the encoding itself can refuse the line.
        line[last] = kAlphabet[kAlphabet.find(line[last]) ^ 1];
        inputs.signature = joined(lines);
    };
}

// A change to the decoded signature line: algorithm (2 bytes), key id (8), signature (64).
std::function<void(Inputs&)> changeSignatureLine(const std::function<void(std::string&)>& change) {
    // Captures a copy of `change`, since the function passed in is a temporary that is gone before
    // the case runs.
    return [=](Inputs& inputs) {
        std::vector<std::string> lines = linesOf(inputs.signature);
        std::string fields = decoded(lines[1], 74);
        change(fields);
        // Encoded canonically and at the same length, so the refusal comes from the changed field
        // and not from the base64.
        lines[1] = encoded(fields);
        inputs.signature = joined(lines);
    };
}

TEST_F(Minisign, AnythingButTheGenuineSignatureIsRefused) {
    const struct {
        const char* name;
        Form form;
        std::function<void(Inputs&)> spoil;
    } cases[] = {
        {"a flipped byte in the file", Form::Prehashed, [](Inputs& i) { i.file[500] ^= 1; }},
        {"a flipped byte in the file, legacy", Form::Legacy, [](Inputs& i) { i.file[500] ^= 1; }},
        {"a truncated file", Form::Prehashed, [](Inputs& i) { i.file.pop_back(); }},
        {"another key", Form::Prehashed, [&](Inputs& i) { i.publicKey = publicKeyFile("other"); }},
        {"a public key of another algorithm", Form::Prehashed,
         [](Inputs& i) {
             const std::string key = decoded(linesOf(i.publicKey)[1], 42);
             // Only the two algorithm bytes differ. A bare key line is a form the check accepts,
             // so the missing comment line is not what gets it refused.
             i.publicKey = encoded("EX" + key.substr(2));
         }},
        {"an empty signature", Form::Prehashed, [](Inputs& i) { i.signature.clear(); }},
        {"garbage in the base64", Form::Prehashed,
         [](Inputs& i) {
             std::vector<std::string> lines = linesOf(i.signature);
             lines[1][20] = '*';
             i.signature = joined(lines);
         }},
        {"the signature line in non-canonical base64", Form::Prehashed, nonCanonicalLine(1)},
        {"the global signature in non-canonical base64", Form::Prehashed, nonCanonicalLine(3)},
        {"a signature line too long", Form::Prehashed,
         [](Inputs& i) {
             std::vector<std::string> lines = linesOf(i.signature);
             // Both 20 and 200 are multiples of four, so the line is still well-formed base64 that
             // decodes to 150 bytes too many; the length alone is wrong.
             lines[1].insert(20, std::string(200, 'A'));
             i.signature = joined(lines);
         }},
        {"a cut line", Form::Prehashed,
         [](Inputs& i) { i.signature.resize(i.signature.size() - 20); }},
        {"an altered trusted comment", Form::Prehashed,
         [](Inputs& i) {
             std::vector<std::string> lines = linesOf(i.signature);
             // The file and its own signature still match here, so only the global signature can
             // show the change.
             lines[2] = "trusted comment: Coilix 9.9.9.9";
             i.signature = joined(lines);
         }},
        {"an altered key id", Form::Prehashed,
         changeSignatureLine([](std::string& f) { f[2] ^= 1; })},
        {"an unknown algorithm", Form::Prehashed,
         changeSignatureLine([](std::string& f) { f[1] = 'X'; })},
        {"a prehashed signature marked legacy", Form::Prehashed,
         changeSignatureLine([](std::string& f) { f[1] = 'd'; })},
    };
    const std::string file = sampleFile();
    const std::string signatures[] = {sign(file, Form::Prehashed), sign(file, Form::Legacy)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison picks the signature: false is index 0, prehashed, and true is index 1,
        // legacy. Each case works on its own copies.
        Inputs inputs{file, signatures[c.form == Form::Legacy], publicKeyFile("signer")};
        // Without this, inputs that were bad from the start would pass for a refusal of the
        // change.
        ASSERT_TRUE(verifyMinisign(bytesOf(inputs.file), inputs.signature, inputs.publicKey));
        c.spoil(inputs);
        EXPECT_FALSE(verifyMinisign(bytesOf(inputs.file), inputs.signature, inputs.publicKey));
    }
}

}  // namespace
}  // namespace coilix

namespace coilix {
namespace {

// Catches a check of a file handed over in pieces that differs from the check of the whole
// file, a legacy signature taken without its whole file, or a trusted comment given out that
// the global signature does not cover.
TEST_F(Minisign, AFileInPiecesIsCheckedAsAWhole) {
    const std::string file = sampleFile();
    const std::string keyLine = linesOf(publicKeyFile("signer"))[1];
    const std::string signature = sign(file, Form::Prehashed);
    std::string flipped = file;
    // The last byte, which the loop below hands over as a piece of its own.
    flipped[999] ^= 1;
    std::vector<std::string> forged = linesOf(signature);
    forged[2] = "trusted comment: Coilix 9.9.9.9";
    const struct {
        const char* name;
        std::string file, signature;
        // `usable` is known from the signature text and the key before any of the file arrives;
        // `valid` only once all of it has. A forged comment and the legacy form therefore fail at
        // the start, a changed file at the end.
        bool usable, valid;
    } cases[] = {
        {"genuine", file, signature, true, true},
        {"the last byte flipped", flipped, signature, true, false},
        {"one byte more", file + "x", signature, true, false},
        {"a forged trusted comment", file, joined(forged), false, false},
        {"the legacy form", file, sign(file, Form::Legacy), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MinisignStream check(c.signature, keyLine);
        EXPECT_EQ(check.usable(), c.usable);
        // Given without its "trusted comment: " prefix, and empty when the signature can't be
        // used.
        EXPECT_EQ(check.trustedComment(), c.usable ? "Coilix 1.2.3.2" : "");
        const std::span<const std::uint8_t> bytes = bytesOf(c.file);
        // 333 does not divide the size: 1000 bytes go in at 0, 333, 666 and 999, the last piece
        // holding one byte. Unusable checks are fed as well and must still end in a refusal.
        for (std::size_t at = 0; at < bytes.size(); at += 333) {
            check.update(bytes.subspan(at, std::min<std::size_t>(333, bytes.size() - at)));
        }
        EXPECT_EQ(check.verify(), c.valid);
        // The first call uses the check up, so a second one fails even for the genuine file.
        EXPECT_FALSE(check.verify()) << "once only";
    }
}

}  // namespace
}  // namespace coilix
