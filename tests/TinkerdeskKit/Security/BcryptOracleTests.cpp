// bcrypt against python's bcrypt package on random passwords, both ways:
// python checks hashes made here, and hashes python makes verify here.
// tests/tools/bcrypt_oracle.py answers for python. Passwords are random
// bytes without zero bytes (python refuses those), of 0 to 100 bytes, so
// the 72-byte limit is crossed both ways. Skips when python3 or its bcrypt
// package is missing.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Security/Bcrypt.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

using namespace tinkerdesk;

namespace {

namespace fs = std::filesystem;

// Writes one command per line to a temporary file, feeds it to the script and returns the lines it
// prints. If the pipe cannot be opened the result is empty, so the caller has to compare counts
// before indexing.
std::vector<std::string> askPython(const std::vector<std::string>& commands) {
    // The process id keeps test processes running at the same time from sharing a file.
    const fs::path input = fs::temp_directory_path() / ("bcrypt-oracle-" + std::to_string(::getpid()) + ".txt");
    {
        // The inner scope closes the stream, so all commands are on disk before the shell opens
        // the file.
        std::ofstream out(input);
        for (const std::string& c : commands) out << c << '\n';
    }
    const std::string command = std::string("'") + TINKERDESK_BCRYPT_PYTHON + "' '" + TINKERDESK_TEST_TOOLS +
                                "/bcrypt_oracle.py' < '" + input.string() + "'";
    // unique_ptr calls its deleter only for a non-null pointer, so a failed popen never reaches
    // pclose.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    if (pipe)
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    // pclose waits for the child to end, and only then is its input file removed.
    pipe.reset();
    fs::remove(input);
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string randomPassword(SeededGenerator& random) {
    const std::size_t length = static_cast<std::size_t>(RandomPick::index(101, random));
    std::string password;
    // Adding 1 shifts the pick away from zero, giving byte values from 1 to 255.
    for (std::size_t i = 0; i < length; ++i) password += static_cast<char>(1 + RandomPick::index(255, random));
    return password;
}

// The "-" holds the place of an empty password, which would otherwise leave nothing between two
// spaces; it cannot be mistaken for hex digits.
std::string hexOf(const std::string& password) {
    return password.empty() ? "-" : HashTool::hex(bytesOf(password));
}

// Parallel to forms: the same index must name the same variant in both.
const BcryptVariant variants[] = {BcryptVariant::a, BcryptVariant::b, BcryptVariant::y};
const char* const forms[] = {"2a", "2b", "2y"};

}  // namespace

TEST(BcryptOracle, OursVerifyInPythonAndPythonsVerifyHere) {
    if (std::string(TINKERDESK_BCRYPT_PYTHON).empty())
        GTEST_SKIP() << "no python3 with the bcrypt package (scripts/setup installs python3-bcrypt)";
    SeededGenerator random(0xBC);
    // Each password adds three commands, so its answers stand at 3 * i, 3 * i + 1 and 3 * i + 2.
    // Changing the number of commands means changing those indices.
    constexpr int count = 40;
    std::vector<std::string> passwords;
    std::vector<std::string> ours;
    std::vector<std::string> commands;
    for (int i = 0; i < count; ++i) {
        passwords.push_back(randomPassword(random));
        const int form = i % 3;
        // Costs 4 and 5 keep the run short; with three forms, all six pairs come up in every six
        // passwords.
        const int cost = 4 + i % 2;
        const auto made = Bcrypt::hash(passwords.back(), cost, variants[form]);
        ASSERT_TRUE(made.has_value());
        ours.push_back(made->hash);
        commands.push_back("check " + hexOf(passwords.back()) + " " + made->hash);
        // A near miss must fail there too.
        commands.push_back("check " + hexOf(passwords.back() + "x") + " " + made->hash);
        commands.push_back("hash " + hexOf(passwords.back()) + " " + forms[form] + " " + std::to_string(cost));
    }
    const std::vector<std::string> answers = askPython(commands);
    // Must stop the test here, since the loop below indexes answers without checking.
    ASSERT_EQ(answers.size(), commands.size()) << "the oracle stopped early";
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(commands[3 * i]);
        // At exactly 72 bytes the added "x" is already ignored, so the near miss matches, hence
        // >=. The password itself lost nothing, which is why passwordTruncated below is compared
        // with > 72.
        const bool truncated = passwords[i].size() >= 72;
        EXPECT_EQ(answers[3 * i], "yes");
        // Beyond the limit an extra byte changes nothing.
        EXPECT_EQ(answers[3 * i + 1], truncated ? "yes" : "no");
        const std::string& theirs = answers[3 * i + 2];
        ASSERT_EQ(theirs.size(), 60u) << theirs;
        EXPECT_EQ(theirs.substr(0, 4), std::string("$") + forms[i % 3] + "$");
        const auto verified = Bcrypt::verify(passwords[i], theirs);
        ASSERT_TRUE(verified.has_value()) << verified.error().message;
        EXPECT_TRUE(verified->matches) << theirs;
        EXPECT_EQ(verified->passwordTruncated, passwords[i].size() > 72);
    }
}
