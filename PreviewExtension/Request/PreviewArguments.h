#pragma once
// The previewer's command line: `tinkerdesk-preview [--] FILE`, with
// -h/--help and the start-up report's "-TinkerdeskStartupReport YES".
// An argument that names an existing file is that file whatever it looks
// like, so a file called "-h" previews; after "--" every argument is a
// file. Only an argument starting with "-" that names no file and is no
// option is refused, as is a line without exactly one file.

#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk::PreviewArguments {

inline constexpr std::string_view startupReportArgument = "-TinkerdeskStartupReport";
// The usage status of the command line's convention (sysexits' EX_USAGE).
inline constexpr int usageStatus = 64;

struct Invocation {
    enum class Action { preview, help, usageError };
    Action action = Action::usageError;
    std::string file;           // for preview: as given
    bool startupReport = false;
    std::string problem;        // for usageError: one line, without the program's name
};

// arguments without the program's name; exists says whether a path names
// an existing file (of any type).
Invocation parse(const std::vector<std::string>& arguments, bool (*exists)(const std::string& path));

// The help, for standard output; a usage error writes it to standard error.
std::string usage();

}  // namespace tinkerdesk::PreviewArguments
