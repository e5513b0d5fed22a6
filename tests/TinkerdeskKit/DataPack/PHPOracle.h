#pragma once
// Runs a PHP script with the PHP command-line interpreter (the test oracle
// scripts/setup installs) and gives its standard output.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace tinkerdesk::phporacle {

inline bool hasPHP() { return std::system("command -v php >/dev/null 2>&1") == 0; }

// The script gets the text of `input` as its first argument's file.
inline std::optional<std::string> runPHP(const std::string& script, const std::string& input) {
    // The process id keeps tests that run at the same time (each in a process
    // of its own, all counting from 1) off each other's files.
    static int serial = 0;
    const std::string base = ::testing::TempDir() + "/tinkerdesk-php-" + std::to_string(::getpid()) + "-" +
                             std::to_string(++serial);
    const std::string scriptPath = base + ".php";
    const std::string inputPath = base + ".in";
    const std::string outputPath = base + ".out";
    std::ofstream(scriptPath, std::ios::binary) << "<?php\n" << script;
    std::ofstream(inputPath, std::ios::binary) << input;
    const std::string command =
        "php -n '" + scriptPath + "' '" + inputPath + "' > '" + outputPath + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(outputPath, std::ios::binary);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(scriptPath.c_str());
    std::remove(inputPath.c_str());
    std::remove(outputPath.c_str());
    if (status != 0) {
        ADD_FAILURE() << "php failed: " << output;
        return std::nullopt;
    }
    return output;
}

// json_encode flags that keep texts and float fractions as they are.
inline constexpr const char* phpJSONFlags =
    "JSON_PRESERVE_ZERO_FRACTION | JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES | JSON_THROW_ON_ERROR";

}  // namespace tinkerdesk::phporacle
