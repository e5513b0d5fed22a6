// One row of each fake dataset. Each function draws every field of its
// dataset in a fixed order from the row's own generator and only then
// assembles the values, so selecting columns never shifts a draw.

#include <cmath>

#include "TinkerdeskKit/JSONPack/FakeDataGenerator.h"
#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/JSONPack/JSONPackFormat.h"
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"
#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk::FakeDataGenerator {

namespace {

using Record = std::vector<std::pair<std::string_view, JSONValue>>;

// The company domains' top-level domain, reserved for documentation.
constexpr std::string_view companyTopLevelDomain = ".example";

// The company row joins one verb with one noun from the next table, each drawn on its own, so
// every verb has to read well before every noun, as in "Scaling cities".
constexpr std::array<std::string_view, 7> catchPhraseVerbs = {"Empowering", "Reimagining", "Simplifying",
                                                              "Accelerating", "Connecting", "Building", "Scaling"};
constexpr std::array<std::string_view, 9> catchPhraseNouns = {"teams",    "commerce", "care",   "logistics", "learning",
                                                              "payments", "data",     "cities", "energy"};
// These are lower ends rather than final headcounts: the company row adds 0 to 9 to the picked
// base, so 48 stands for 48 to 57 employees.
constexpr std::array<std::int64_t, 9> employeeBases = {5, 12, 25, 48, 120, 350, 800, 2400, 12000};

// The order row compares the picked text with "shipped" and "delivered" to decide whether a
// shipping time exists. Respelling either entry here without changing that comparison would leave
// such orders with a null shipped_at.
constexpr std::array<std::string_view, 7> orderStatuses = {"pending",   "paid",      "processing", "shipped",
                                                           "delivered", "cancelled", "refunded"};

// Only debits draw from this table; credits carry the fixed text "Payroll" instead.
constexpr std::array<std::string_view, 12> merchants = {
    "Corner Market",      "Metro Transit",      "Bean There Café",       "Brightside Energy",
    "StreamBox",          "SkyHigh Airlines",   "Greenleaf Pharmacy",    "Paper Lantern Books",
    "FreshCart Supermarket", "Ironworks Gym",   "CloudNest Hosting",     "Pixel Arcade Games"};
// The pick is separate from the merchant's, so the two columns of a debit are not tied to each
// other.
constexpr std::array<std::string_view, 10> debitCategories = {"groceries", "transport",     "dining", "utilities",
                                                              "rent",      "salary",        "entertainment",
                                                              "travel",    "health",        "shopping"};
// Three chances in five of completed.
constexpr std::array<std::string_view, 5> transactionStatuses = {"completed", "completed", "completed", "pending",
                                                                 "failed"};

constexpr std::array<std::string_view, 10> eventTypes = {"page_view", "click",       "sign_up",  "login",  "logout",
                                                         "add_to_cart", "purchase",  "search",   "share",  "error"};
// The last entry is a marker for a visit without a referring page, so consumers of this column
// cannot expect every value to parse as a URL.
constexpr std::array<std::string_view, 5> referrers = {"https://www.google.com/", "https://news.ycombinator.com/",
                                                       "https://www.facebook.com/", "https://duckduckgo.com/",
                                                       "(direct)"};
constexpr std::array<std::string_view, 5> userAgents = {
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_6) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 "
    "Safari/605.1.15",
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Safari/537.36",
    "Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148",
    "Mozilla/5.0 (X11; Linux x86_64; rv:131.0) Gecko/20100101 Firefox/131.0",
    "curl/8.7.1"};

// The level table repeats entries to weight them: mostly INFO.
constexpr std::array<std::string_view, 8> logLevels = {"DEBUG", "INFO", "INFO", "INFO",
                                                       "INFO",  "WARN", "WARN", "ERROR"};
// The picked name appears twice in a log row, as its own column and inside the square brackets of
// the assembled line.
constexpr std::array<std::string_view, 7> logServices = {"api",    "auth",    "billing",      "search",
                                                         "worker", "gateway", "notifications"};
// Repeats act as weights here too: GET fills three of the eight slots and POST two, while PUT,
// PATCH and DELETE have one each.
constexpr std::array<std::string_view, 8> logMethods = {"GET", "GET", "GET", "POST", "POST", "PUT", "PATCH", "DELETE"};
// The three status tables go with the log level: ERROR rows draw from this one, WARN rows from the
// next, and DEBUG and INFO rows from the last. A code moved between tables would appear beside a
// different level.
constexpr std::array<std::int64_t, 4> errorStatuses = {500, 502, 503, 504};
constexpr std::array<std::int64_t, 4> warningStatuses = {400, 401, 404, 429};
// Listing 200 twice gives it two of the five slots.
constexpr std::array<std::int64_t, 5> successStatuses = {200, 200, 201, 204, 304};
// The message is drawn without regard to level or status, so wording placed here can turn up
// beside any of them.
constexpr std::array<std::string_view, 12> logMessages = {
    "request completed",      "cache miss",          "user authenticated",  "token refreshed",
    "payment captured",       "retrying upstream call", "slow query detected", "rate limit exceeded",
    "job enqueued",           "connection reset by peer", "validation failed", "webhook delivered"};

// A pick of 0 ..< bound.
std::int64_t below(JSONPackRandom& rng, std::uint64_t bound) { return static_cast<std::int64_t>(rng.next() % bound); }

// These short wrappers keep the column lists in the row functions readable and make the JSON type
// of each column visible where it is listed.
JSONValue text(std::string_view value) { return JSONValue::string(value); }
JSONValue integer(std::int64_t value) { return JSONValue::number(value); }
JSONValue fixed(double value, int digits) { return JSONValue::number(Numbers::fixed(value, digits)); }
// Counts back from the shared referenceInstant and not from a clock read here, which keeps a row's
// times the same from run to run. An offset of 0 gives the reference instant itself, and larger
// offsets give earlier times.
JSONValue timeBefore(std::int64_t offset) { return text(JSONPackFormats::dateTimeText(referenceInstant - offset)); }

std::string phone(JSONPackRandom& rng) {
    // The two groups of digits are drawn in separate statements on purpose of order: inside one
    // chain of + the compiler may evaluate the operands in either order, and the same seed could
    // then give different numbers.
    std::string out = "+1-555-" + rng.digits(3);
    out += '-';
    out += rng.digits(4);
    return out;
}

// Serves people's names as well as the company catch phrase. The single space is added even when
// one part is empty.
std::string joinedName(std::string_view first, std::string_view last) {
    std::string out(first);
    out += ' ';
    out += last;
    return out;
}

// x × 100 rounded half away from zero, divided by 100.
double toCents(double x) { return std::round(x * 100) / 100; }

// The name parts are drawn once and reused for the name columns and the email, and a single place
// supplies both city and country, so the columns of one row agree. Inserting, removing or
// reordering a draw changes the values that follow it for an existing seed.
Record person(std::int64_t index, JSONPackRandom& rng) {
    const std::string_view first = rng.pick(FakeValues::firstNames);
    const std::string_view last = rng.pick(FakeValues::lastNames);
    const FakePlace& place = rng.pick(FakeValues::places);
    const std::string birthDate = rng.dateText(1950, 2006);
    const std::string email = FakeValues::email(first, last, rng);
    const std::string phoneNumber = phone(rng);
    const std::string_view gender = rng.pick(FakeValues::genders);
    const std::string_view job = rng.pick(FakeValues::jobTitles);
    // The year is read back from the first four characters of the date text, so this relies on the
    // text beginning with a four-digit year. If parsing fails, the fallback of 2026 makes the age
    // 0. The age is a plain difference of years that ignores month and day: a birth date in 1990
    // gives 2026 - 1990 = 36.
    const std::int64_t birthYear = Numbers::parseInteger(std::string_view(birthDate).substr(0, 4)).value_or(2026);
    // The row index counts from zero while ids count from one, so index 0 becomes id 1. The keys
    // are string literals, which live for the whole program, so the views stored as keys stay
    // valid after the return.
    return {{"id", integer(index + 1)},
            {"first_name", text(first)},
            {"last_name", text(last)},
            {"full_name", text(joinedName(first, last))},
            {"email", text(email)},
            {"phone", text(phoneNumber)},
            {"gender", text(gender)},
            {"birth_date", text(birthDate)},
            {"age", integer(2026 - birthYear)},
            {"job_title", text(job)},
            {"city", text(place.city)},
            {"country", text(place.country)}};
}

// Username and email start from the same two names but choose their forms with separate draws, so
// they are related without having to match. The username is also the seed part of the avatar URL,
// which ties the picture address to the user.
Record user(std::int64_t index, JSONPackRandom& rng) {
    const std::string_view first = rng.pick(FakeValues::firstNames);
    const std::string_view last = rng.pick(FakeValues::lastNames);
    const std::string username = FakeValues::username(first, last, rng);
    // The remainder is always smaller than the bound, so the extra 1 lets the offset reach
    // 86,400,000 itself. The other time offsets are written the same way.
    const std::int64_t createdOffset = below(rng, 86'400'001);
    const std::string uuid = rng.uuid();
    const std::string email = FakeValues::email(first, last, rng);
    const std::string_view role = rng.pick(FakeValues::roles);
    const bool active = rng.unit() < 0.85;
    // Shaped like a bcrypt hash (60 characters) without being one.
    const std::string passwordHash = "$2b$12$" + rng.hex(53);
    const std::int64_t lastLoginOffset = below(rng, 2'592'001);
    return {{"id", integer(index + 1)},
            {"uuid", text(uuid)},
            {"username", text(username)},
            {"email", text(email)},
            {"display_name", text(joinedName(first, last))},
            {"avatar_url", text(std::string(FakeValues::imageServiceBase) + "/seed/" + username + "/200")},
            {"role", text(role)},
            {"active", JSONValue::boolean(active)},
            {"password_hash", text(passwordHash)},
            {"created_at", timeBefore(createdOffset)},
            {"last_login_at", timeBefore(lastLoginOffset)}};
}

// City, region, country, country code, postal pattern and base coordinates all come from one
// place, so a Tokyo row gets a postal code in the Tokyo pattern and a position near Tokyo.
Record address(std::int64_t index, JSONPackRandom& rng) {
    const FakePlace& place = rng.pick(FakeValues::places);
    const std::string street = FakeValues::streetAddress(rng);
    const std::string postal = FakeValues::postalCode(place.postalPattern, rng);
    // Each jitter is scaled by 0.16 and shifted by -0.08, which moves the coordinate at most 0.08
    // degrees from the place for draws between 0 and 1. A draw of 0.75 gives 0.12 - 0.08 = 0.04,
    // turning Berlin's 52.52 into 52.56.
    const double latitudeJitter = rng.unit();
    const double longitudeJitter = rng.unit();
    return {{"id", integer(index + 1)},
            {"street", text(street)},
            {"city", text(place.city)},
            {"region", text(place.region)},
            {"postal_code", text(postal)},
            {"country", text(place.country)},
            {"country_code", text(place.countryCode)},
            {"latitude", fixed(latitudeJitter * 0.16 - 0.08 + place.latitude, 5)},
            {"longitude", fixed(longitudeJitter * 0.16 - 0.08 + place.longitude, 5)}};
}

// The first two words of a company name run together as a slug: "Acme Labs
// Inc." gives "acmelabs"; the legal suffix never takes part.
std::string domainLabel(std::string_view name) {
    std::string joined;
    int pieces = 0;
    std::size_t start = 0;
    // For "Nova Foods Ltd" the first pass takes 0 to 4, the second 5 to 10, and the count of two
    // ends the loop before "Ltd" is reached. An empty name makes one pass, adds nothing and leaves
    // the text empty.
    while (start <= name.size() && pieces < 2) {
        std::size_t end = name.find(' ', start);
        // Without a further space the word runs to the end of the name, so a name of one or two
        // words is still taken whole.
        if (end == std::string_view::npos) end = name.size();
        // Leading or doubled spaces produce an empty stretch, which is skipped without counting as
        // one of the two words.
        if (end > start) {
            joined += name.substr(start, end - start);
            ++pieces;
        }
        // Steps over the space just found. After the last word this lands one past the size, which
        // ends the loop before find or substr could be given that position.
        start = end + 1;
    }
    // The words were joined without a separator, and the slug then lowers the case and drops
    // whatever is not an ASCII letter or digit, so the result fits in a host name.
    return FakeValues::nameSlug(joined);
}

Record company(std::int64_t index, JSONPackRandom& rng) {
    const std::string name = FakeValues::companyName(rng);
    const std::string domain = domainLabel(name) + std::string(companyTopLevelDomain);
    const FakePlace& place = rng.pick(FakeValues::places);
    const std::string_view industry = rng.pick(FakeValues::industries);
    const std::string_view verb = rng.pick(catchPhraseVerbs);
    const std::string_view noun = rng.pick(catchPhraseNouns);
    const std::string phoneNumber = phone(rng);
    const std::int64_t employeeBase = rng.pick(employeeBases);
    // The added 0 to 9 keeps the headcounts from repeating the few base values exactly.
    const std::int64_t employees = employeeBase + below(rng, 10);
    // The remainder runs from 0 to 74, so the years span 1950 to 2024.
    const std::int64_t founded = 1950 + below(rng, 75);
    return {{"id", integer(index + 1)},
            {"name", text(name)},
            {"industry", text(industry)},
            {"catch_phrase", text(joinedName(verb, noun))},
            {"domain", text(domain)},
            {"email", text("hello@" + domain)},
            {"phone", text(phoneNumber)},
            {"employees", integer(employees)},
            {"founded", integer(founded)},
            {"city", text(place.city)},
            {"country", text(place.country)}};
}

Record product(std::int64_t index, JSONPackRandom& rng) {
    const std::string name = FakeValues::productName(rng);
    // Letters and digits are appended in separate statements, which fixes the order of the two
    // draws.
    std::string sku = rng.letters(3, true);
    sku += '-';
    sku += rng.digits(5);
    const std::string_view category = rng.pick(FakeValues::categories);
    // Left non-const, unlike its neighbours, because it is already a JSON value and is moved into
    // the column list below.
    JSONValue price = FakeValues::price(2, 500, rng);
    const std::string_view currency = rng.pick(FakeValues::currencies);
    // Yields 0 to 750, so a product can be out of stock.
    const std::int64_t stock = below(rng, 751);
    // Maps a draw between 0 and 1 onto 2.5 to 5.0, so low ratings do not occur: 0.6 gives 1.5 +
    // 2.5 = 4.0. The column is then written with one decimal.
    const double rating = rng.unit() * 2.5 + 2.5;
    const std::string description = FakeValues::sentence(8, 16, rng);
    const bool active = rng.unit() < 0.9;
    return {{"id", integer(index + 1)},
            {"sku", text(sku)},
            {"name", text(name)},
            {"category", text(category)},
            {"price", std::move(price)},
            {"currency", text(currency)},
            {"stock", integer(stock)},
            {"rating", fixed(rating, 1)},
            {"description", text(description)},
            {"active", JSONValue::boolean(active)}};
}

// The money columns are computed from each other rather than drawn, and the status decides whether
// a shipping time exists. That makes the order of these statements matter beyond the draws
// themselves.
Record order(std::int64_t index, JSONPackRandom& rng) {
    const std::string_view first = rng.pick(FakeValues::firstNames);
    const std::string_view last = rng.pick(FakeValues::lastNames);
    // The added 1 rules out empty orders and gives 1 to 6 items.
    const std::int64_t items = below(rng, 6) + 1;
    const double unitPrice = rng.unit() * 115 + 5;
    // The subtotal is rounded before the tax is taken from it, and the tax before the two are
    // added, so the printed total equals the sum of the printed parts. With 3 items at 19.99 the
    // subtotal is 59.97, the tax 11.994 becomes 11.99 and the total is 71.96.
    const double subtotal = toCents(unitPrice * static_cast<double>(items));
    const double tax = toCents(0.2 * subtotal);
    const std::int64_t createdOffset = below(rng, 31'536'001);
    const std::string_view status = rng.pick(orderStatuses);
    // Stays empty unless the status says the goods have left, and an empty value becomes JSON null
    // in the last column. The extra draw happens only for those two statuses, so the draws after
    // it depend on the status. Other rows are unaffected, since each has its own generator.
    std::optional<std::int64_t> shippedOffset;
    if (status == "shipped" || status == "delivered") shippedOffset = below(rng, 2'592'001);
    const std::string orderNumber = "ORD-" + rng.digits(6);
    const std::int64_t customerID = below(rng, 5000) + 1;
    const std::string email = FakeValues::email(first, last, rng);
    const std::string_view currency = rng.pick(FakeValues::currencies);
    return {{"id", integer(index + 1)},
            {"order_number", text(orderNumber)},
            {"customer_id", integer(customerID)},
            {"customer_name", text(joinedName(first, last))},
            {"email", text(email)},
            {"status", text(status)},
            {"items", integer(items)},
            {"subtotal", fixed(subtotal, 2)},
            {"tax", fixed(tax, 2)},
            {"total", fixed(subtotal + tax, 2)},
            {"currency", text(currency)},
            {"created_at", timeBefore(createdOffset)},
            {"shipped_at", shippedOffset ? timeBefore(*shippedOffset) : JSONValue::null()}};
}

// Takes no index because the id is drawn text instead of a running number. The credit flag is
// settled first, as it steers the amount, its sign, the merchant and the category.
Record transaction(JSONPackRandom& rng) {
    const bool credit = rng.unit() < 0.25;
    const double u = rng.unit();
    // One draw serves both ranges: credits run from 100 to 4000 and debits from 2 to 300. A draw
    // of 0.5 gives 2050 for a credit and 151 for a debit, which the amount column then shows as
    // -151.
    const double magnitude = credit ? u * 3900 + 100 : u * 298 + 2;
    const std::string id = "txn_" + rng.hex(16);
    const std::string account = "acc_" + rng.hex(8);
    const std::string_view currency = rng.pick(FakeValues::currencies);
    // A salary payment has a fixed payer and category, drawn from nothing.
    const std::string_view merchant = credit ? std::string_view("Payroll") : rng.pick(merchants);
    // Only the chosen side of the conditional runs, so a credit uses up no draws for merchant or
    // category, and its later fields come from earlier draws than a debit's would.
    const std::string_view category = credit ? std::string_view("salary") : rng.pick(debitCategories);
    const std::string_view status = rng.pick(transactionStatuses);
    // Two letters, two digits, TEST and fourteen digits make 22 characters, the length of a
    // British IBAN. The two digits after GB are drawn, not computed as a checksum over the rest.
    std::string iban = "GB" + rng.digits(2);
    iban += "TEST";
    iban += rng.digits(14);
    const std::int64_t offset = below(rng, 7'776'001);
    return {{"id", text(id)},
            {"account_id", text(account)},
            {"type", text(credit ? "credit" : "debit")},
            {"amount", fixed(credit ? magnitude : -magnitude, 2)},
            {"currency", text(currency)},
            {"merchant", text(merchant)},
            {"category", text(category)},
            {"status", text(status)},
            {"iban", text(iban)},
            {"timestamp", timeBefore(offset)}};
}

// The fields are drawn independently, so the event type does not influence the path, the referrer
// or the duration. The id is a drawn UUID, so no row index is needed.
Record event(JSONPackRandom& rng) {
    const std::string id = rng.uuid();
    const std::string_view type = rng.pick(eventTypes);
    // Gives 1 to 5000, the same span that orders use for customer_id.
    const std::int64_t userID = below(rng, 5000) + 1;
    const std::string session = rng.hex(24);
    const std::string_view path = rng.pick(FakeValues::sitePaths);
    const std::string_view referrer = rng.pick(referrers);
    const std::string_view userAgent = rng.pick(userAgents);
    const std::string ip = FakeValues::ipv4(rng);
    // The remainder runs from 0 to 29,980, so durations lie between 20 and 30,000 and are never
    // zero.
    const std::int64_t duration = below(rng, 29'981) + 20;
    const std::int64_t offset = below(rng, 1'209'601);
    return {{"id", text(id)},
            {"type", text(type)},
            {"user_id", integer(userID)},
            {"session_id", text(session)},
            {"path", text(path)},
            {"referrer", text(referrer)},
            {"user_agent", text(userAgent)},
            {"ip", text(ip)},
            {"duration_ms", integer(duration)},
            {"timestamp", timeBefore(offset)}};
}

// Yields each value twice, once as a column and once inside the assembled text of the line column.
// The level is drawn early because both status and latency depend on it.
Record logLine(JSONPackRandom& rng) {
    // Kept as text because the column and the start of the line must show the same time.
    const std::string timestamp = JSONPackFormats::dateTimeText(referenceInstant - below(rng, 172'801));
    const std::string_view level = rng.pick(logLevels);
    const std::string_view service = rng.pick(logServices);
    const std::string_view method = rng.pick(logMethods);
    const std::string_view path = rng.pick(FakeValues::sitePaths);
    // Exactly one pick is made whichever table applies, so the level does not shift the draws that
    // follow.
    const std::int64_t status = level == "ERROR"  ? rng.pick(errorStatuses)
                                : level == "WARN" ? rng.pick(warningStatuses)
                                                  : rng.pick(successStatuses);
    // Errors are made slow, with 800 to 9000, while every other level gets 2 to 400. Both branches
    // take a single draw.
    const std::int64_t latency = level == "ERROR" ? below(rng, 8201) + 800 : below(rng, 399) + 2;
    const std::string requestID = rng.hex(12);
    const std::string ip = FakeValues::ipv4(rng);
    const std::string_view message = rng.pick(logMessages);

    // Built only from values already drawn, so the text agrees with the columns. After the
    // timestamp a line may read "WARN  [auth] GET /docs 404 37ms req=", then the request id, a
    // dash and the message. The ip appears only as a column.
    std::string line = timestamp;
    line += ' ';
    line += level;
    // Pads the level to five characters so the brackets line up: INFO and WARN get one space,
    // DEBUG and ERROR none. The size check comes first because the subtraction is unsigned and
    // would wrap to a huge count for a longer level.
    line.append(level.size() < 5 ? 5 - level.size() : 0, ' ');
    line += " [";
    line += service;
    line += "] ";
    line += method;
    line += ' ';
    line += path;
    line += ' ';
    line += Numbers::integerText(status);
    line += ' ';
    line += Numbers::integerText(latency);
    line += "ms req=";
    line += requestID;
    line += " \u2014 ";
    line += message;
    return {{"timestamp", text(timestamp)},
            {"level", text(level)},
            {"service", text(service)},
            {"method", text(method)},
            {"path", text(path)},
            {"status", integer(status)},
            {"latency_ms", integer(latency)},
            {"request_id", text(requestID)},
            {"ip", text(ip)},
            {"message", text(message)},
            {"line", text(line)}};
}

}  // namespace

// The row depends on nothing but the dataset, the index and the seed, so any row can be produced
// alone, in any order, and comes out the same each time.
std::vector<std::pair<std::string_view, JSONValue>> record(FakeDataDataset dataset, std::int64_t index,
                                                           std::uint64_t seed) {
    // The row index enters as a multiple of the generator's own increment,
    // so row i + 1 starts where row i stands after its first step; the raw
    // value's length keeps datasets apart for the same seed and row.
    const auto length = static_cast<std::uint64_t>(rawValue(dataset).size());
    // The sum is done in unsigned 64-bit arithmetic, where overflow wraps by definition. Large
    // seeds and indexes therefore stay well defined, which signed arithmetic would not guarantee.
    JSONPackRandom rng(seed * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull +
                       length);
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a dataset is added.
    switch (dataset) {
    case FakeDataDataset::people: return person(index, rng);
    case FakeDataDataset::users: return user(index, rng);
    case FakeDataDataset::addresses: return address(index, rng);
    case FakeDataDataset::companies: return company(index, rng);
    case FakeDataDataset::products: return product(index, rng);
    case FakeDataDataset::orders: return order(index, rng);
    case FakeDataDataset::transactions: return transaction(rng);
    case FakeDataDataset::events: return event(rng);
    case FakeDataDataset::logs: return logLine(rng);
    }
    // Reached only when the value matches none of the cases; the caller then gets a record without
    // columns.
    return {};
}

}  // namespace tinkerdesk::FakeDataGenerator
