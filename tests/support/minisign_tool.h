#pragma once

// Keys and signatures made by the real minisign tool, in a folder of the test's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace coilix::testing {

class MinisignTool {
  public:
    enum class Form { Prehashed, Legacy };

    explicit MinisignTool(std::filesystem::path folder) : folder_(std::move(folder)) {}

    static std::string readText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Whether the tool was found when the build was configured.
    static ::testing::AssertionResult present() {
        if (std::filesystem::exists(COILIX_MINISIGN)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "minisign was not found when the build was configured (" << COILIX_MINISIGN
               << "); `make deps` installs it";
    }

    // A new key pair without a password: name.pub and name.key.
    void makeKey(const std::string& name) {
        run(joined("-G -W -p '", (folder_ / (name + ".pub")).string(), "' -s '",
                   (folder_ / (name + ".key")).string(), "'"));
    }

    // The whole .pub file, and its key line alone.
    std::string publicKeyFile(const std::string& name) const {
        return readText(folder_ / (name + ".pub"));
    }
    std::string keyLine(const std::string& name) const {
        const std::string text = publicKeyFile(name);
        const auto start = text.find('\n') + 1;
        return text.substr(start, text.find('\n', start) - start);
    }

    // The .minisig text of `file` signed by the key `signer`, its trusted comment naming
    // `version` (the version the tests' update sites offer).
    std::string sign(const std::string& file, Form form, const std::string& signer = "signer",
                     const std::string& version = "1.2.3.2") {
        const std::filesystem::path path = folder_ / "file";
        std::ofstream(path, std::ios::binary) << file;
        run(joined("-S ", form == Form::Legacy ? "-l " : "", "-s '",
                   (folder_ / (signer + ".key")).string(), "' -m '", path.string(), "' -x '",
                   path.string(), ".minisig' -t 'Coilix ", version, "'"));
        return readText(path.string() + ".minisig");
    }

  private:
    // The parts one after another. Appended rather than added up: GCC 12 warns of a copy out of
    // bounds, falsely, in the sums of strings this builds.
    template <typename... Parts>
    static std::string joined(const Parts&... parts) {
        std::string text;
        (text += ... += parts);
        return text;
    }

    void run(const std::string& arguments) {
        const std::filesystem::path log = folder_ / "minisign.log";
        const std::string command =
            joined("'", COILIX_MINISIGN, "' ", arguments, " >'", log.string(), "' 2>&1");
        ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << readText(log);
    }

    std::filesystem::path folder_;
};

}  // namespace coilix::testing
