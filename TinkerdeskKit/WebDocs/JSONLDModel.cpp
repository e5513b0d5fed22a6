// The JSON-LD form model: the ten types, their field tables and the values
// the form, the generator, the reader and the validator share.

#include <array>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

namespace tinkerdesk {

namespace {

using Level = JSONLDField::Level;
using Kind = JSONLDField::Kind;

// Ties an enum value to its schema.org name, which is written as "@type" and matched by
// fromRawValue, to a separate title and, for types that carry repeated items, to the kind of list.
struct TypeRow {
    JSONLDType::Case value;
    std::string_view rawValue;
    std::string_view title;
    std::optional<JSONLDListKind> listKind;
};

// A new type needs a row here, an entry in allTypes and a case in fields; a type without a row
// would silently pass for the first one, Article. Both arrays have a fixed size of 10 that must
// grow with them.
constexpr std::array<TypeRow, 10> typeTable = {{
    {JSONLDType::article, "Article", "Article", std::nullopt},
    {JSONLDType::product, "Product", "Product", std::nullopt},
    {JSONLDType::organization, "Organization", "Organization", std::nullopt},
    {JSONLDType::localBusiness, "LocalBusiness", "Local Business", std::nullopt},
    {JSONLDType::faqPage, "FAQPage", "FAQ Page", JSONLDListKind::faq},
    {JSONLDType::breadcrumbList, "BreadcrumbList", "Breadcrumbs", JSONLDListKind::breadcrumb},
    {JSONLDType::event, "Event", "Event", std::nullopt},
    {JSONLDType::softwareApplication, "SoftwareApplication", "Software App", std::nullopt},
    {JSONLDType::howTo, "HowTo", "How-To", JSONLDListKind::steps},
    {JSONLDType::person, "Person", "Person", std::nullopt},
}};

constexpr std::array<JSONLDType, 10> allTypes = {
    JSONLDType::article, JSONLDType::product,        JSONLDType::organization, JSONLDType::localBusiness,
    JSONLDType::faqPage, JSONLDType::breadcrumbList, JSONLDType::event,        JSONLDType::softwareApplication,
    JSONLDType::howTo,   JSONLDType::person,
};

const TypeRow& row(JSONLDType type) noexcept {
    for (const TypeRow& r : typeTable)
        if (r.value == type.value) return r;
    return typeTable[0];
}

// A field without a placeholder gets an empty one, which sampleForm takes as the sign to leave it
// out.
constexpr JSONLDField field(std::string_view key, std::string_view label, Level level, Kind kind,
                            std::string_view placeholder = {}) {
    return JSONLDField{key, label, level, kind, placeholder};
}

constexpr Level req = Level::required;
constexpr Level rec = Level::recommended;
constexpr Level opt = Level::optional;

// Row order is output order, since generate walks the table. A dot in a key nests: "author.name"
// and "author.url" end up in one "author" object, while "mainEntityOfPage" stays at the top. The
// array size follows from the rows, so a row can be added without changing a count.
const std::array articleFields = {
    field("headline", "Headline", req, Kind::text, "How We Made Our App 3× Faster"),
    field("description", "Description", opt, Kind::multiline),
    field("image", "Image URL", rec, Kind::url, "https://example.com/images/cover.jpg"),
    field("datePublished", "Published", rec, Kind::date, "2026-11-15"),
    field("dateModified", "Modified", rec, Kind::date, "2026-11-16"),
    field("author.name", "Author", rec, Kind::text, "Jane Doe"),
    field("author.url", "Author URL", opt, Kind::url),
    field("publisher.name", "Publisher", rec, Kind::text, "Example Inc."),
    field("publisher.logo", "Publisher Logo", opt, Kind::url),
    field("mainEntityOfPage", "Page URL", opt, Kind::url),
};

// The kind decides how a value is written: "offers.price" with "79.99" becomes a bare number,
// while "gtin13" is text and stays quoted, which keeps leading zeros.
const std::array productFields = {
    field("name", "Name", req, Kind::text, "Wireless Keyboard"),
    field("description", "Description", rec, Kind::multiline),
    field("image", "Image URL", rec, Kind::url),
    field("brand.name", "Brand", rec, Kind::text),
    field("sku", "SKU", rec, Kind::text),
    field("gtin13", "GTIN-13", opt, Kind::text),
    field("offers.price", "Price", rec, Kind::number, "79.99"),
    field("offers.priceCurrency", "Currency", rec, Kind::text, "USD"),
    field("offers.availability", "Availability", rec, Kind::url, "https://schema.org/InStock"),
    field("offers.url", "Offer URL", opt, Kind::url),
    field("aggregateRating.ratingValue", "Rating", opt, Kind::number, "4.6"),
    field("aggregateRating.reviewCount", "Review Count", opt, Kind::number, "128"),
};

const std::array organizationFields = {
    field("name", "Name", req, Kind::text, "Example Inc."),
    field("url", "Website", rec, Kind::url, "https://example.com"),
    field("logo", "Logo URL", rec, Kind::url),
    field("description", "Description", opt, Kind::multiline),
    field("email", "Email", opt, Kind::text),
    field("telephone", "Telephone", opt, Kind::text),
    field("sameAs", "Profiles", rec, Kind::list, "https://twitter.com/example, https://github.com/example"),
};

// openingHours is split at commas, so its placeholder yields two strings, "Mo-Fr 08:00-18:00" and
// "Sa 09:00-14:00"; a comma cannot be part of an entry. The address fields share one object, as do
// the two geo fields.
const std::array localBusinessFields = {
    field("name", "Name", req, Kind::text, "Blue Door Café"),
    field("image", "Image URL", rec, Kind::url),
    field("url", "Website", rec, Kind::url),
    field("telephone", "Telephone", rec, Kind::text),
    field("priceRange", "Price Range", rec, Kind::text, "$$"),
    field("address.streetAddress", "Street", req, Kind::text, "123 Main St"),
    field("address.addressLocality", "City", req, Kind::text, "Springfield"),
    field("address.addressRegion", "Region", opt, Kind::text),
    field("address.postalCode", "Postal Code", rec, Kind::text),
    field("address.addressCountry", "Country", rec, Kind::text, "US"),
    field("geo.latitude", "Latitude", opt, Kind::number),
    field("geo.longitude", "Longitude", opt, Kind::number),
    field("openingHours", "Opening Hours", rec, Kind::list, "Mo-Fr 08:00-18:00, Sa 09:00-14:00"),
};

// "location.address" is a plain string inside the location object. That "address" is also a key of
// nestedTypes has no effect here, because insert looks up only segments that have another one
// after them.
const std::array eventFields = {
    field("name", "Name", req, Kind::text, "Developer Tools Meetup"),
    field("startDate", "Start", req, Kind::date, "2026-12-01T18:30:00+00:00"),
    field("endDate", "End", rec, Kind::date),
    field("description", "Description", rec, Kind::multiline),
    field("image", "Image URL", rec, Kind::url),
    field("eventStatus", "Status", opt, Kind::url, "https://schema.org/EventScheduled"),
    field("eventAttendanceMode", "Attendance", opt, Kind::url, "https://schema.org/OfflineEventAttendanceMode"),
    field("location.name", "Venue", req, Kind::text, "Community Hall"),
    field("location.address", "Venue Address", rec, Kind::text, "1 Main St, Springfield"),
    field("offers.price", "Price", rec, Kind::number),
    field("offers.priceCurrency", "Currency", rec, Kind::text),
    field("offers.url", "Tickets URL", rec, Kind::url),
    field("organizer.name", "Organizer", rec, Kind::text),
    field("organizer.url", "Organizer URL", opt, Kind::url),
};

// A price of "0" passes as a number because a lone zero is allowed as the whole part, so a free
// app gets a bare 0 and not a string.
const std::array softwareApplicationFields = {
    field("name", "Name", req, Kind::text, "Tinkerdesk"),
    field("operatingSystem", "Operating System", rec, Kind::text, "Linux"),
    field("applicationCategory", "Category", rec, Kind::text, "DeveloperApplication"),
    field("description", "Description", opt, Kind::multiline),
    field("offers.price", "Price", req, Kind::number, "0"),
    field("offers.priceCurrency", "Currency", rec, Kind::text, "USD"),
    field("aggregateRating.ratingValue", "Rating", rec, Kind::number),
    field("aggregateRating.ratingCount", "Rating Count", rec, Kind::number),
    field("downloadUrl", "Download URL", opt, Kind::url),
    field("softwareVersion", "Version", opt, Kind::text),
};

// The steps are absent here because they are form items; generate adds them under "step" after
// these fields.
const std::array howToFields = {
    field("name", "Name", req, Kind::text, "How to Brew Pour-Over Coffee"),
    field("description", "Description", rec, Kind::multiline),
    field("totalTime", "Total Time", rec, Kind::duration, "PT10M"),
    field("image", "Image URL", rec, Kind::url),
};

const std::array personFields = {
    field("name", "Name", req, Kind::text, "Jane Doe"),
    field("url", "Website", rec, Kind::url),
    field("image", "Photo URL", rec, Kind::url),
    field("jobTitle", "Job Title", rec, Kind::text),
    field("worksFor.name", "Works For", opt, Kind::text),
    field("email", "Email", opt, Kind::text),
    field("sameAs", "Profiles", rec, Kind::list),
};

}  // namespace

// Gives the key under which generate puts the item array. The return after the switch serves a
// value outside the three kinds.
std::string_view JSONLDListKind::property() const noexcept {
    switch (value) {
        case faq: return "mainEntity";
        case breadcrumb: return "itemListElement";
        case steps: return "step";
    }
    return "mainEntity";
}

// The first label belongs to an item's name and the second to its text, in line with how itemNode
// uses them: for steps the text holds the instructions.
std::pair<std::string_view, std::string_view> JSONLDListKind::labels() const noexcept {
    switch (value) {
        case faq: return {"Question", "Answer"};
        case breadcrumb: return {"Name", "URL"};
        case steps: return {"Step", "Instructions"};
    }
    return {"Question", "Answer"};
}

std::string_view JSONLDType::id() const noexcept { return row(*this).rawValue; }
std::string_view JSONLDType::title() const noexcept { return row(*this).title; }
std::optional<JSONLDListKind> JSONLDType::listKind() const noexcept { return row(*this).listKind; }

// Compares exactly, case included, with the schema.org name and not the title: "LocalBusiness" is
// found, "Local Business" is not.
std::optional<JSONLDType> JSONLDType::fromRawValue(std::string_view text) noexcept {
    for (const TypeRow& r : typeTable)
        if (r.rawValue == text) return JSONLDType(r.value);
    return std::nullopt;
}

// Own names first, then aliases. The result does not remember which alias was given: "NewsArticle"
// resolves to article, whose id is "Article", so generating from it writes the broader type.
std::optional<JSONLDType> JSONLDType::resolve(std::string_view text) {
    if (auto type = fromRawValue(text)) return type;
    const auto& table = aliases();
    if (const auto found = table.find(text); found != table.end()) return found->second;
    return std::nullopt;
}

std::span<const JSONLDType> JSONLDType::allCases() noexcept { return allTypes; }

// Built on the first call and then shared. The keys are views of string literals, which live as
// long as the program; a key made from a temporary string would dangle.
const std::unordered_map<std::string_view, JSONLDType>& JSONLDType::aliases() {
    static const std::unordered_map<std::string_view, JSONLDType> table = {
        {"NewsArticle", article},
        {"BlogPosting", article},
        {"TechArticle", article},
        {"Report", article},
        {"Corporation", organization},
        {"NGO", organization},
        {"EducationalOrganization", organization},
        {"Restaurant", localBusiness},
        {"Store", localBusiness},
        {"Dentist", localBusiness},
        {"Hotel", localBusiness},
        {"CafeOrCoffeeShop", localBusiness},
        {"MobileApplication", softwareApplication},
        {"WebApplication", softwareApplication},
        {"VideoGame", softwareApplication},
        {"MusicEvent", event},
        {"BusinessEvent", event},
        {"SportsEvent", event},
    };
    return table;
}

// Returns a cleaned copy and leaves the form itself alone. Values lose outer whitespace and blank
// ones disappear, so afterwards a missing key is the one way a field is empty.
JSONLDForm JSONLDForm::trimmed() const {
    JSONLDForm out;
    out.type = type;
    for (const auto& [key, text] : values) {
        const std::string_view value = Unicode::trimmed(text);
        if (!value.empty()) out.values.emplace(key, std::string(value));
    }
    for (const JSONLDListItem& item : items) {
        // An item goes only when both halves are blank, so a crumb with a name and no URL stays.
        // Kept items are copied as they are, outer blanks included.
        if (Unicode::isHorizontalBlank(item.name) && Unicode::isHorizontalBlank(item.text)) continue;
        out.items.push_back(item);
    }
    return out;
}

std::string_view JSONLDIssue::rawValue(Severity severity) noexcept {
    switch (severity) {
        case Severity::error: return "error";
        case Severity::warning: return "warning";
        case Severity::info: return "info";
    }
    return "error";
}

// Searches through rawValue, so the two directions agree; a new severity must be added to this
// list as well as to the switch.
std::optional<JSONLDIssue::Severity> JSONLDIssue::severityFromRawValue(std::string_view text) noexcept {
    for (const Severity s : {Severity::error, Severity::warning, Severity::info})
        if (rawValue(s) == text) return s;
    return std::nullopt;
}

// Built from severity, path and message, for example "error|offers.price|" followed by the
// message. Two issues equal in all three share an id.
std::string JSONLDIssue::id() const {
    std::string out(rawValue(severity));
    out += '|';
    out += path;
    out += '|';
    out += message;
    return out;
}

std::int64_t JSONLDReport::errors() const noexcept {
    std::int64_t count = 0;
    for (const JSONLDIssue& issue : issues) count += issue.severity == JSONLDIssue::Severity::error;
    return count;
}

std::int64_t JSONLDReport::warnings() const noexcept {
    std::int64_t count = 0;
    for (const JSONLDIssue& issue : issues) count += issue.severity == JSONLDIssue::Severity::warning;
    return count;
}

namespace JSONLDSchema {

// Holds the text unescaped; quote escapes it during rendering, so a caller that escaped it
// beforehand would get doubled backslashes.
Node Node::string(std::string text) {
    Node node;
    node.kind = Kind::string;
    node.text = std::move(text);
    return node;
}

// The text is written as it stands, without quotes or a check, so the caller must supply a valid
// JSON number; numberNode tests the shape and itemNode passes std::to_string output.
Node Node::number(std::string text) {
    Node node;
    node.kind = Kind::number;
    node.text = std::move(text);
    return node;
}

Node Node::array(std::vector<Node> elements) {
    Node node;
    node.kind = Kind::array;
    node.elements = std::move(elements);
    return node;
}

Node Node::object(std::vector<std::pair<std::string, Node>> pairs) {
    Node node;
    node.kind = Kind::object;
    node.pairs = std::move(pairs);
    return node;
}

// The spans point to the constant tables above and stay valid after the call. The two types with
// an empty span are described by their items alone.
std::span<const JSONLDField> fields(JSONLDType type) noexcept {
    switch (type.value) {
        case JSONLDType::article: return articleFields;
        case JSONLDType::product: return productFields;
        case JSONLDType::organization: return organizationFields;
        case JSONLDType::localBusiness: return localBusinessFields;
        case JSONLDType::faqPage: return {};
        case JSONLDType::breadcrumbList: return {};
        case JSONLDType::event: return eventFields;
        case JSONLDType::softwareApplication: return softwareApplicationFields;
        case JSONLDType::howTo: return howToFields;
        case JSONLDType::person: return personFields;
    }
    return {};
}

// Looked up by one segment, not by the whole path, so "offers" gets "Offer" under Product and
// Event alike.
const std::unordered_map<std::string_view, std::string_view>& nestedTypes() {
    static const std::unordered_map<std::string_view, std::string_view> table = {
        {"author", "Person"},
        {"publisher", "Organization"},
        {"brand", "Brand"},
        {"offers", "Offer"},
        {"aggregateRating", "AggregateRating"},
        {"address", "PostalAddress"},
        {"geo", "GeoCoordinates"},
        {"location", "Place"},
        {"organizer", "Organization"},
        {"worksFor", "Organization"},
    };
    return table;
}

// Cuts a key at its dots into views, so the key must outlive the result. "offers.price" has its
// dot at 6 and gives "offers" and "price"; an empty key gives no segments, and insert then does
// nothing.
std::vector<std::string_view> segments(std::string_view key) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // start may equal the size after a final dot; that round finds an empty piece, drops it and
    // ends.
    while (start <= key.size()) {
        const std::size_t dot = key.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? key.size() : dot;
        if (end > start) out.push_back(key.substr(start, end - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}

}  // namespace JSONLDSchema

}  // namespace tinkerdesk
