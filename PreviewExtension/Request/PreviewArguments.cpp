/*
 * Sorts the command line in one pass from left to right into a file, a help request or a one-line
 * problem. Help and an unknown option end the pass at once, so the earlier of them decides; files
 * are counted only after the last argument.
 */
#include "PreviewExtension/Request/PreviewArguments.h"

#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::PreviewArguments {

Invocation parse(const std::vector<std::string>& arguments, bool (*exists)(const std::string& path)) {
    Invocation invocation;
    std::vector<std::string> files;
    bool literal = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Tested before the options, so even "--" counts as a file where one has that name, and
        // then does not end the options.
        if (literal || exists(argument)) {
            files.push_back(argument);
        } else if (argument == "--") {
            literal = true;
        } else if (argument == "-h" || argument == "--help") {
            invocation.action = Invocation::Action::help;
            return invocation;
        } else if (argument == startupReportArgument && i + 1 < arguments.size() && arguments[i + 1] == "YES") {
            invocation.startupReport = true;
            // Steps over "YES", which would otherwise be taken as a file.
            ++i;
        } else if (argument.starts_with('-')) {
            invocation.problem = "unknown option \u201C" + MessageQuote::excerpt(argument) + "\u201D";
            return invocation;
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() != 1) {
        // The action is still its default, usageError; "a b" ends here with two files.
        invocation.problem = files.empty() ? "no file to preview" : "one file at a time";
        return invocation;
    }
    invocation.action = Invocation::Action::preview;
    invocation.file = std::move(files.front());
    return invocation;
}

std::string usage() {
    return "usage: tinkerdesk-preview [-TinkerdeskStartupReport YES] [--] FILE\n"
           "Shows a preview of FILE in a window of its own.\n"
           "  -h, --help  show this help and exit\n"
           "  --          end of options: what follows is the file, even if it starts with \"-\"\n"
           "A file that exists is previewed whatever its name.\n";
}

}  // namespace tinkerdesk::PreviewArguments
