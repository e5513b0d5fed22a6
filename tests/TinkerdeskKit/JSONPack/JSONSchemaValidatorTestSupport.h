#pragma once

// Running the validator over schema and instance texts, and reading its
// issues as one line each, for the validator's test files.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"

namespace tinkerdesk::test {

// A generous budget: only the time-out tests pass a small one.
inline constexpr double testRegexSeconds = 3.0;

inline JSONSchemaValidateResult validated(std::string_view schema, std::string_view instance,
                                          bool assertFormats = false) {
    auto result = JSONSchemaValidator::validate(instance, schema, JSONSchemaValidateOptions{assertFormats},
                                                testRegexSeconds);
    EXPECT_TRUE(result.has_value()) << schema << " / " << instance << ": "
                                    << (result ? std::string() : result.error().description());
    return result ? *result : JSONSchemaValidateResult{};
}

// "instancePath | schemaPath | keyword | message" per listed issue.
inline std::vector<std::string> issueLines(const JSONSchemaValidateResult& result) {
    std::vector<std::string> lines;
    for (const JSONSchemaIssue& issue : result.issues)
        lines.push_back(issue.instancePath + " | " + issue.schemaPath + " | " + issue.keyword + " | " + issue.message);
    return lines;
}

inline std::vector<std::string> issuesOf(std::string_view schema, std::string_view instance,
                                         bool assertFormats = false) {
    return issueLines(validated(schema, instance, assertFormats));
}

// The messages alone, for tables about wording.
inline std::vector<std::string> messagesOf(std::string_view schema, std::string_view instance,
                                           bool assertFormats = false) {
    std::vector<std::string> messages;
    for (const JSONSchemaIssue& issue : validated(schema, instance, assertFormats).issues)
        messages.push_back(issue.message);
    return messages;
}

using Lines = std::vector<std::string>;

}  // namespace tinkerdesk::test
