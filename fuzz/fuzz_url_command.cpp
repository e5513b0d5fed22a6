// Reading a tinkerdesk:// link of arbitrary text: never crashes, hangs or
// throws; every failure has one of the six messages, and a command that
// names a tool, transform or recipe gives the same again when its link is
// built and read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Transforms/URLCommand.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool knownMessage(std::string_view message) {
    return message == "Not a tinkerdesk:// URL" || message == "Input is too large for a URL" ||
           message == "Missing recipe name" || message.starts_with("Unknown tool “") ||
           message.starts_with("Unknown transform “") || message.starts_with("Unknown action “");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    const auto parsed = URLCommand::parse(link);
    if (!parsed) {
        check(knownMessage(parsed.error().message));
        return 0;
    }
    (void)parsed->clipboardEffect({});

    if (const auto* open = std::get_if<URLCommand::Open>(&parsed->value)) {
        const auto again = URLCommand::parse(URLCommand::openURL(open->tool, open->input));
        check(again && *again == *parsed);
    } else if (const auto* run = std::get_if<URLCommand::Run>(&parsed->value)) {
        check(!run->input || run->input->size() <= URLCommand::maxInputBytes);
        const auto again = URLCommand::parse(URLCommand::runURL(run->step.transform, run->input));
        check(again.has_value());
        const auto& step = std::get<URLCommand::Run>(again->value);
        check(step.step.transform == run->step.transform && step.input == run->input);
        check(step.step.argument == defaultArgument(run->step.transform));
    } else if (const auto* recipe = std::get_if<URLCommand::RunRecipe>(&parsed->value)) {
        check(!recipe->name.empty());
        // Empty segments of a name do not survive the trip; other names do.
        const std::string& name = recipe->name;
        if (name.find("//") == std::string::npos && !name.starts_with('/') && !name.ends_with('/')) {
            const auto again = URLCommand::parse(URLCommand::recipeURL(name, recipe->input));
            check(again && *again == URLCommand{URLCommand::RunRecipe{name, recipe->input, false}});
        }
    }
    return 0;
}
