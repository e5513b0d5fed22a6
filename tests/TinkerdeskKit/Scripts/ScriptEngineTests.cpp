// The script engine end to end: scripts run in the helper program, and every
// way a script can fail (syntax, throws, no main, endless loops, deep
// recursion, a memory bomb, too much output) ends with its own message and
// leaves no helper behind.

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <climits>
#include <fstream>
#include <sstream>
#include <thread>

#include "TinkerdeskKit/Scripts/ScriptEngine.h"

using namespace tinkerdesk;

namespace {

UserScript script(std::string source, std::string id = "test.js") {
    UserScript s;
    s.id = std::move(id);
    s.name = "test";
    s.source = std::move(source);
    return s;
}

Expected<std::string, ScriptError> runText(const std::string& source, std::string_view input = "",
                                           double timeout = ScriptEngine::defaultTimeout) {
    return ScriptEngine::run(script(source), input, std::nullopt, timeout);
}

// The outcome as one short text: long outputs by their size, so that a
// failing case does not print megabytes.
std::string failure(const Expected<std::string, ScriptError>& r) {
    if (!r) return r.error().message;
    return r->size() > 64 ? "ok: " + std::to_string(r->size()) + " bytes" : "ok: " + *r;
}

std::size_t childProcesses() {
    std::size_t count = 0;
    const std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state, parent;
        rest >> state >> parent;
        if (parent == self) ++count;
    }
    return count;
}

TEST(ScriptEngine, TheHelperProgramIsBesideTheBuild) {
    EXPECT_TRUE(std::filesystem::exists(ScriptEngine::hostProgram())) << ScriptEngine::hostProgram();
}

// The helper kept ready waits for its request for as long as the
// application runs: its threads must sleep meanwhile, not poll.
TEST(ScriptEngine, AWaitingHelperSleeps) {
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
    const std::string program = ScriptEngine::hostProgram().string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(sockets[1]);

    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    const auto wakeups = [&] {
        long total = 0;
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream status(task.path() / "status");
            for (std::string line; std::getline(status, line);)
                if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
        }
        return total;
    };
    // The engine's start wakes the threads, for longer on a loaded machine:
    // the helper must fall quiet within a few seconds and stay so for a
    // quarter second. A watchdog polling every 4 ms wakes about 60 times in
    // one.
    long quietest = LONG_MAX;
    for (int window = 0; window < 20 && quietest >= 15; ++window) {
        const long before = wakeups();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        quietest = std::min(quietest, wakeups() - before);
    }
    close(sockets[0]);  // the end of its input: the helper ends
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) kill(pid, SIGKILL);
    EXPECT_LT(quietest, 15);
}

TEST(ScriptEngine, DebiansEngineStopsScriptsWithTheHardLimit) { EXPECT_TRUE(ScriptEngine::supportsHardTimeout()); }

TEST(ScriptEngine, TimeoutTextRoundsToWholeSeconds) {
    EXPECT_EQ(ScriptEngine::timeoutText(2.0), "Timed out after 2 s (the script ran too long)");
    EXPECT_EQ(ScriptEngine::timeoutText(0.1), "Timed out after 0 s (the script ran too long)");
    EXPECT_EQ(ScriptEngine::timeoutText(2.5), "Timed out after 3 s (the script ran too long)");
    EXPECT_EQ(ScriptEngine::timeoutText(12345.0), "Timed out after 12345 s (the script ran too long)");
}

TEST(ScriptEngine, FailureTable) {
    struct Case {
        const char* source;
        std::string expected;
    } cases[] = {
        {"function main(s) { return s.text.toUpperCase(); }", "ok: ABC"},
        {"function main(s) { throw 'plain'; }", "plain"},
        {"\nfunction main(s) {\n  throw new Error('boom');\n}", "Error: boom (line 3)"},
        // What a script throws is quoted like any input: sixty characters, escapes shown.
        {"function main(s) { throw new Error('x'.repeat(100000)); }",
         "Error: " + std::string(53, 'x') + "\u2026 (line 1)"},
        {"function main(s) { throw '\\u001b[31mred\\u202e'; }", "U+001B[31mredU+202E"},
        {"var x = 1;", "The script must define function main(state)"},
        {"function main(s) { throw new Error('Execution Terminated by me'); }",
         "Timed out after 2 s (the script ran too long)"},
        {"function main(s) { throw new Error('execution EXCEEDED'); }",
         "Timed out after 2 s (the script ran too long)"},
        {"function main(s) { s.postError('first'); s.postError('second'); }", "first\nsecond"},
        {"function main(s) { return 'x'.repeat(10000000); }", "ok: 10000000 bytes"},
        {"function main(s) { return 'x'.repeat(10000001); }", "Output is larger than 10 MB"},
        {"var __tdRun = 5; function main(s) {}", "Couldn't start the script runtime"},
        {"function main(s) { return require('nothing-here'); }",
         "Cannot find module \u201Cnothing-here\u201D (file modules need the scripts folder)"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(runText(c.source, "abc")), c.expected) << c.source;
}

// 50 MiB of infos never reach the caller: the result is refused on its way
// back, or (where the helper's own copies weigh more, as under the
// sanitizers) the helper's memory cap ends the run first. The time limit is
// far off, so that a loaded machine's slow copies meet a size limit first.
TEST(ScriptEngine, EndlessInfosDoNotFillTheCaller) {
    const std::string message = failure(runText(
        "function main(s) { var i = 'i'.repeat(1 << 20); for (var n = 0; n < 50; n++) s.postInfo(i); }", "", 60.0));
    EXPECT_TRUE(message == "Output is larger than 10 MB" || message == ScriptEngine::memoryText) << message;
}

TEST(ScriptEngine, SyntaxErrorsCarryTheirLineAndRunNoPass) {
    Expected<std::string, ScriptError> r = runText("function main(s) {\n  return s.text +;\n}");
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().message.starts_with("SyntaxError")) << r.error().message;
    EXPECT_TRUE(r.error().message.ends_with(" (line 2)")) << r.error().message;
}

TEST(ScriptEngine, DeepRecursionEndsWithTheEnginesStackError) {
    Expected<std::string, ScriptError> r = runText("function f(n) { return f(n + 1) + 1; } function main(s) { return f(0); }");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().message.find("RangeError"), std::string::npos) << r.error().message;
}

TEST(ScriptEngine, AZeroTimeLimitFailsAtOnce) {
    EXPECT_EQ(failure(runText("function main(s) { return 'x'; }", "", 0)),
              "Timed out after 0 s (the script ran too long)");
}

// The two long cases: the hard limit of the engine, and the memory cap.
TEST(ScriptEngine, EndlessLoopsAndMemoryBombsEndWithTheirMessages) {
    EXPECT_EQ(failure(runText("function main(s) { for (;;) {} }")), "Timed out after 2 s (the script ran too long)");
    EXPECT_EQ(failure(runText("function main(s) { let a = []; for (;;) a.push(new Array(1e6).fill(0)); }")),
              ScriptEngine::memoryText);
    EXPECT_LE(childProcesses(), 1u);  // at most the one helper kept ready for the next run
}

// A caller that gives up on an endless script gets the helper back at
// once: the run ends as cancelled, not after its time limit, and nothing
// but the helper kept ready for the next run is left.
TEST(ScriptEngine, ACancelledRunKillsAndReapsItsHelper) {
    const UserScript endless = script("function main(s) { for (;;) {} }");
    for (const bool cancelledBefore : {false, true}) {
        CancellationToken token;
        if (cancelledBefore) token.cancel();
        std::thread canceller([&token] {
            // The script is running in its helper by now, or about to.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            token.cancel();
        });
        auto r = ScriptEngine::run(endless, ScriptDocument{"x", {}}, std::nullopt, 30.0, token);
        canceller.join();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message, ScriptEngine::cancelledText) << "cancelled before: " << cancelledBefore;
        EXPECT_LE(childProcesses(), 1u) << "cancelled before: " << cancelledBefore;
    }
    // The text form takes the token too.
    CancellationToken token;
    token.cancel();
    EXPECT_EQ(failure(ScriptEngine::run(endless, "x", std::nullopt, 30.0, token)), ScriptEngine::cancelledText);
}

TEST(ScriptEngine, TheDocumentFormReturnsSelectionsAndInfos) {
    ScriptDocument document{"hello world", {{0, 5}, {6, 5}}};
    auto r = ScriptEngine::run(script("function main(s) { s.postInfo('saw ' + s.text); return s.text.toUpperCase(); }"),
                               document, std::nullopt);
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(r->text, "HELLO WORLD");
    EXPECT_EQ(r->selections, (std::vector<ScriptTextRange>{{0, 5}, {6, 5}}));
    EXPECT_EQ(r->infos, (std::vector<std::string>{"saw hello", "saw world"}));
    EXPECT_EQ(r->selectionCount, 2);
    EXPECT_TRUE(r->changed);
}

TEST(ScriptEngine, RunsAtOnceSeeNothingOfEachOther) {
    const std::string source =
        "var seen = typeof globalThis.marker; globalThis.marker = 1; "
        "function main(s) { return seen + ':' + s.text; }";
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = failure(runText(source, std::to_string(i))); });
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], "ok: undefined:" + std::to_string(i));
}

}  // namespace
