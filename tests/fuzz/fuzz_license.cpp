// The agreements: License_EN.txt and License_RU.txt of the data folder on the first run, in both
// languages, and the License.txt the update check downloads, read from the offer. Each shows
// every line of the text.

#include <algorithm>

#include "fuzz_support.h"

namespace coilix::fuzz {
namespace {

const std::string kSite = "https://site.example/coilix/";

// The lines of a text: one for every LF, and one for text after the last.
std::size_t lineCount(std::span<const std::uint8_t> text) {
    const auto ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return ends + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

bool shows(const fake::FakeTextBox& memo, std::size_t lines) {
    return memo.shown && memo.lines.size() == lines &&
           std::none_of(memo.lines.begin(), memo.lines.end(),
                        [](const std::string& line) { return line.find('\n') != line.npos; });
}

}  // namespace
}  // namespace coilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coilix;
    using namespace coilix::fuzz;
    const auto input = bytesOf(data, size);
    const std::size_t lines = lineCount(input);
    fake::FakePlatform fake;
    put(fake.folder.path(), "License_EN.txt", input);
    put(fake.folder.path(), "License_RU.txt", input);
    fake.online.addresses.update = kSite;
    auto& answers = fake.network.answers;
    answers[kSite + "Lastversion.txt"] = {true, "1.2.3.2\r\n"};
    answers[kSite + "Whatsnew_EN.txt"] = {true, "Faster snake\r\n"};
    answers[kSite + "License_EN.txt"] = {true, std::string(input.begin(), input.end())};
    answers[kSite + "Appsize.txt"] = {true, "1000\r\n"};

    fake::FakeWindow& window = fake.window;
    WholeProgram form(fake.platform);
    form.offer.setDownloadPause(0);
    const fake::FakeTextBox& text = fake::of(form.offer.text());
    form.create();
    fake::fire(form.startUp.picturesTimer());
    fake::fire(form.startUp.picturesTimer());
    require(!window.surfaceShown && shows(text, lines));
    form.offer.switchTextOrLanguage();  // the agreement in Russian
    require(shows(text, lines));
    acceptAgreement(form, window);

    // The offer, once the check has downloaded the agreement too (before it asks for the size).
    require(fake.ui.waitAndRun());
    require(fake.network.waitForRequest(kSite + "Appsize.txt"));
    form.offer.switchTextOrLanguage();  // "Read license agreement"
    require(shows(text, lines));
    form.offer.switchTextOrLanguage();  // back to the notes
    form.offer.decline();
    close(form);
    return 0;
}
