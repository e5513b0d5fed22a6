// The JSON-LD reader and validator and the meta-tag reader and checks over
// arbitrary text: nothing crashes or hangs, every failure has a message, a
// form read from JSON-LD is written back as JSON-LD that reads again as the
// same type, a report's counts agree with its issues, and an ASCII page's
// tags do not depend on how its characters are found.
//
// Input: one byte (its value modulo 4 picks JSON-LD parseForm, JSON-LD
// validate, meta-tag parse or meta-tag issues), then the text. For issues the
// text's lines fill the model's text fields in order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void fuzzParseForm(std::string_view text) {
    const auto form = JSONLDSchema::parseForm(text);
    if (!form) {
        check(!form.error().message.empty());
        return;
    }
    for (const bool wrapped : {false, true}) {
        const std::string json = JSONLDSchema::generate(*form, wrapped);
        const auto again = JSONLDSchema::parseForm(json);
        check(again.has_value());
        check(again->type == form->type);
    }
}

void fuzzValidate(std::string_view text) {
    const JSONLDReport report = JSONLDSchema::validate(text);
    std::int64_t errors = 0;
    std::int64_t warnings = 0;
    for (const JSONLDIssue& issue : report.issues) {
        check(!issue.path.empty() && !issue.message.empty());
        check(issue.path.front() == '$' || issue.path.front() == '[');
        errors += issue.severity == JSONLDIssue::Severity::error;
        warnings += issue.severity == JSONLDIssue::Severity::warning;
    }
    check(report.errors() == errors && report.warnings() == warnings);
    check(report.isValid() == (errors == 0));
}

void checkModel(const MetaTagsModel& model) {
    for (const MetaTagsIssue& issue : MetaTagsGenerator::issues(model)) check(!issue.message.empty());
    (void)MetaTagsGenerator::breadcrumb(model.url);
    (void)MetaTagsGenerator::host(model.image);
    (void)MetaTagsGenerator::truncate(model.title, MetaTagsGenerator::titleLimit);
    (void)MetaTagsGenerator::truncate(model.description, model.description.size() % 17);
    const std::string html = MetaTagsGenerator::html(model);
    check(html.starts_with("<!-- Primary -->\n"));
    const auto again = MetaTagsGenerator::parse(html);
    if (!again) check(!again.error().message.empty());
}

void fuzzMetaParse(std::string_view text) {
    // An ASCII page is read byte by byte; behind a closed comment with a
    // non-ASCII character in it, the same page is read by its character
    // table, and the tags must be the same.
    if (Unicode::isASCII(text))
        check(MetaTagsGenerator::scanTags("<!-- é -->" + std::string(text)) == MetaTagsGenerator::scanTags(text));
    const auto model = MetaTagsGenerator::parse(text);
    if (!model) {
        check(!model.error().message.empty());
        return;
    }
    checkModel(*model);
}

void fuzzMetaIssues(std::string_view text) {
    MetaTagsModel model;
    std::string* fields[] = {&model.title,    &model.description,   &model.url,        &model.image,
                             &model.imageAlt, &model.siteName,      &model.twitterHandle, &model.themeColor,
                             &model.ogType,   &model.locale};
    std::size_t field = 0;
    std::size_t start = 0;
    while (field < std::size(fields) && start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        *fields[field++] = std::string(text.substr(start, end - start));
        start = end + 1;
    }
    model.index = text.size() % 2 == 0;
    model.follow = text.size() % 3 == 0;
    model.largeImageCard = text.size() % 5 != 0;
    checkModel(model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: fuzzParseForm(text); break;
        case 1: fuzzValidate(text); break;
        case 2: fuzzMetaParse(text); break;
        default: fuzzMetaIssues(text); break;
    }
    return 0;
}
