/*
 * Supplies the word tables and small builders from which fake names, addresses, companies,
 * products, prices and web values are put together. Builders that need chance take the caller's
 * generator by reference and advance it, so the number and order of their draws affect everything
 * the caller draws afterwards. The slug function uses no chance; emails and usernames rest on it
 * to turn accented names into plain ASCII. Editing, resizing or reordering a table can change what
 * an existing seed yields.
 */
#include "TinkerdeskKit/JSONPack/FakeValues.h"

#include <algorithm>
#include <cmath>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::FakeValues {

// Here and in the other tables the declared size must follow the entries. Too many fail to
// compile, but too few leave empty views at the end, which could then be picked as blank names.
const std::array<std::string_view, 46> firstNames = {
    "Aarav",  "Aisha",  "Akira",   "Alejandro", "Amara",  "Ana",      "Ananya",   "Carlos", "Chiara", "Chloé",
    "Daniel", "Dmitri", "Elena",   "Emma",      "Fatima", "Felix",    "Hana",     "Ingrid", "Isabella",
    "Jamal",  "James",  "Javier",  "Kenji",     "Leila",  "Liam",     "Lucas",    "Mateo",  "Maya",   "Mei",
    "Mohammed", "Nadia", "Noah",   "Olivia",    "Omar",   "Priya",    "Rafael",   "Sakura", "Santiago",
    "Sofia",  "Søren",  "Thomas",  "Wei",       "Yara",   "Yusuf",    "Zara",     "Zoë"};

// Spaces and apostrophes are fine here because emails and usernames pass through the slug: "Da
// Silva" becomes "dasilva" and "O'Brien" becomes "obrien".
const std::array<std::string_view, 42> lastNames = {
    "Abe",     "Adeyemi", "Andersson", "Bauer",   "Brown",  "Chen",     "Costa",  "Da Silva", "Dubois",
    "Fischer", "García",  "Gupta",     "Haddad",  "Hansen", "Ivanova",  "Jensen", "Johnson",  "Kim",
    "Kowalski", "Kumar",  "Larsen",    "Lee",     "Martin", "Mensah",   "Müller", "Nakamura", "Nguyen",
    "Novak",   "O'Brien", "Okafor",    "Patel",   "Petrov", "Rossi",    "Santos", "Sato",     "Schmidt",
    "Smith",   "Tanaka",  "Walker",    "Wang",    "Williams", "Yilmaz"};

// Each row keeps facts that must agree: city, region, country, country code, latitude, longitude
// and postal pattern. In the pattern # stands for a digit and @ for a capital letter, while other
// characters are copied. The outer double braces are for std::array and the plain array inside it.
const std::array<FakePlace, 26> places = {{
    {"Amsterdam", "North Holland", "Netherlands", "NL", 52.37, 4.90, "#### @@"},
    {"Austin", "Texas", "United States", "US", 30.27, -97.74, "#####"},
    {"Bengaluru", "Karnataka", "India", "IN", 12.97, 77.59, "######"},
    {"Berlin", "Berlin", "Germany", "DE", 52.52, 13.40, "#####"},
    {"Bogotá", "Bogotá D.C.", "Colombia", "CO", 4.71, -74.07, "######"},
    {"Cairo", "Cairo Governorate", "Egypt", "EG", 30.04, 31.24, "#####"},
    {"Cape Town", "Western Cape", "South Africa", "ZA", -33.92, 18.42, "####"},
    {"Chicago", "Illinois", "United States", "US", 41.88, -87.63, "#####"},
    {"Dublin", "County Dublin", "Ireland", "IE", 53.35, -6.26, "@## @#@#"},
    {"Lagos", "Lagos State", "Nigeria", "NG", 6.52, 3.38, "######"},
    {"Lisbon", "Lisbon", "Portugal", "PT", 38.72, -9.14, "####-###"},
    {"London", "England", "United Kingdom", "GB", 51.51, -0.13, "@@# #@@"},
    {"Madrid", "Community of Madrid", "Spain", "ES", 40.42, -3.70, "#####"},
    {"Mexico City", "Mexico City", "Mexico", "MX", 19.43, -99.13, "#####"},
    {"Nairobi", "Nairobi County", "Kenya", "KE", -1.29, 36.82, "#####"},
    {"New York", "New York", "United States", "US", 40.71, -74.01, "#####"},
    {"Paris", "Île-de-France", "France", "FR", 48.86, 2.35, "#####"},
    {"São Paulo", "São Paulo", "Brazil", "BR", -23.55, -46.63, "#####-###"},
    {"Seoul", "Seoul", "South Korea", "KR", 37.57, 126.98, "#####"},
    {"Singapore", "Singapore", "Singapore", "SG", 1.35, 103.82, "######"},
    {"Stockholm", "Stockholm County", "Sweden", "SE", 59.33, 18.07, "### ##"},
    {"Sydney", "New South Wales", "Australia", "AU", -33.87, 151.21, "####"},
    {"Tokyo", "Tokyo", "Japan", "JP", 35.68, 139.69, "###-####"},
    {"Toronto", "Ontario", "Canada", "CA", 43.65, -79.38, "@#@ #@#"},
    {"Vancouver", "British Columbia", "Canada", "CA", 49.28, -123.12, "@#@ #@#"},
    {"Warsaw", "Masovia", "Poland", "PL", 52.23, 21.01, "##-###"},
}};

// Used both at the front of usernames and as the host label in URLs, so entries should stay
// lower-case words without spaces or punctuation.
const std::array<std::string_view, 25> handleWords = {
    "alpha", "bright", "cloud",  "delta",  "ember",  "field", "glow",  "harbor", "island",
    "jungle", "kernel", "lumen", "metro",  "nimbus", "orbit", "pixel", "quill",  "river",
    "signal", "timber", "union", "vector", "willow", "yonder", "zephyr"};

// All of these fall under names reserved for documentation and testing, so a made-up address does
// not belong to a real mailbox.
const std::array<std::string_view, 6> emailDomains = {"example.com",  "example.net", "example.org",
                                                      "mail.example", "inbox.test",  "post.example"};

const std::array<std::string_view, 3> siteDomains = {"example.com", "example.org", "example.net"};

// Every path begins with a slash, which lets the URL builder append it straight after the domain.
const std::array<std::string_view, 14> sitePaths = {
    "/",        "/pricing", "/docs",   "/blog",         "/login",         "/signup",           "/cart",
    "/checkout", "/account", "/search", "/api/v1/users", "/api/v1/orders", "/api/v1/products", "/health"};

const std::array<std::string_view, 20> streetNames = {"Oak",    "Maple",  "Cedar", "Pine",   "Elm",
                                                      "Birch",  "Willow", "River", "Lake",   "Harbor",
                                                      "Spring", "Bay",    "Bridge", "Mill",  "Market",
                                                      "Church", "Castle", "King",  "Queen",  "Crown"};

const std::array<std::string_view, 9> streetTypes = {"Street", "Avenue", "Road",  "Lane",     "Drive",
                                                     "Way",    "Court",  "Place", "Boulevard"};

// Single words only: the company domain is formed from the first two words of the name, so a
// two-word entry would push the kind out of it.
const std::array<std::string_view, 28> companyWords = {
    "Acme",    "Apex",     "Aster",    "Beacon",     "Bluebird", "Cascade",  "Cobalt",
    "Copper",  "Crescent", "Evergreen", "Falcon",    "Granite",  "Helix",    "Horizon",
    "Juniper", "Keystone", "Lighthouse", "Meridian", "Nova",     "Oakridge", "Orion",
    "Pinnacle", "Quantum", "Redwood",  "Sierra",     "Summit",   "Vertex",   "Zenith"};

const std::array<std::string_view, 15> companyKinds = {"Labs",     "Systems",  "Works",    "Analytics", "Dynamics",
                                                       "Logistics", "Foods",   "Health",   "Media",     "Robotics",
                                                       "Software", "Partners", "Energy",   "Studio",    "Supply"};

// Comes third in the name, after word and kind, and so stays out of the domain.
const std::array<std::string_view, 8> companySuffixes = {"Inc.", "Ltd", "LLC", "GmbH", "Co.", "Group", "S.A.", "AG"};

const std::array<std::string_view, 14> productAdjectives = {"Compact", "Ergonomic", "Wireless", "Classic", "Premium",
                                                            "Smart",   "Portable",  "Rugged",   "Slim",    "Organic",
                                                            "Vintage", "Modular",   "Recycled", "Ultra"};

const std::array<std::string_view, 10> productMaterials = {"Steel", "Wooden", "Cotton",    "Leather", "Ceramic",
                                                           "Bamboo", "Glass", "Aluminium", "Wool",    "Carbon"};

const std::array<std::string_view, 18> productNouns = {"Chair",  "Lamp",     "Backpack", "Keyboard", "Mug",
                                                       "Headphones", "Watch", "Notebook", "Bottle",  "Jacket",
                                                       "Speaker", "Desk",    "Wallet",   "Sneakers", "Tent",
                                                       "Camera", "Blender",  "Monitor"};

// No entry may be empty, because the sentence builder reads the first character of a word without
// checking.
const std::array<std::string_view, 25> loremWords = {
    "lorem", "ipsum", "dolor",  "sit",   "amet",   "consectetur", "adipiscing", "elit",    "sed",
    "do",    "eiusmod", "tempor", "incididunt", "ut", "labore",   "et",         "dolore",  "magna",
    "aliqua", "enim",  "minim",  "veniam", "quis", "nostrud",     "exercitation"};

// Fractions added to a whole amount, so each stays below 1. The 0.0 entry produces round prices.
const std::array<double, 5> priceCents = {0.99, 0.49, 0.0, 0.95, 0.5};

const std::array<std::string_view, 3> genders = {"female", "male", "non-binary"};

const std::array<std::string_view, 15> jobTitles = {
    "Software Engineer",  "Product Manager", "Designer",          "Data Analyst",    "Account Executive",
    "Customer Success Manager", "Marketing Lead", "Operations Manager", "QA Engineer", "DevOps Engineer",
    "Support Specialist", "Finance Manager", "Recruiter",         "CTO",             "Office Manager"};

const std::array<std::string_view, 6> roles = {"admin", "editor", "viewer", "member", "owner", "guest"};

const std::array<std::string_view, 14> industries = {
    "Software",  "Retail",      "Healthcare", "Finance",            "Logistics",   "Manufacturing", "Education",
    "Media",     "Energy",      "Hospitality", "Real Estate",       "Telecommunications", "Agriculture", "Travel"};

const std::array<std::string_view, 10> categories = {"Electronics", "Home",   "Office", "Outdoors", "Apparel",
                                                     "Kitchen",     "Sports", "Books",  "Toys",     "Beauty"};

const std::array<std::string_view, 8> currencies = {"USD", "EUR", "GBP", "JPY", "CAD", "AUD", "CHF", "SEK"};

namespace {

// The first character of a slug (slugs are ASCII), or nothing for an empty one.
std::string_view firstLetter(std::string_view slug) { return slug.substr(0, slug.empty() ? 0 : 1); }

// The cast is lossless for the callers here, whose values do not exceed 9999. A value beyond the
// signed 64-bit maximum would come out negative.
std::string decimal(std::uint64_t value) { return Numbers::integerText(static_cast<std::int64_t>(value)); }

}  // namespace

// Can return an empty string when nothing in the name folds to an ASCII letter or digit, so
// callers must cope with that.
std::string nameSlug(std::string_view name) {
    // Folding decomposes accented letters and drops their marks, so "é"
    // leaves "e"; letters without an ASCII base ("ø") disappear.
    const std::string folded = Unicode::foldForSearch(name);
    std::string slug;
    slug.reserve(folded.size());
    for (const char c : folded) {
        // Bytes of multi-byte UTF-8 characters fall outside all three ranges whether char is
        // signed or not, so leftovers of folding are dropped whole and never split.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter || (c >= '0' && c <= '9')) slug.push_back(ASCII::lower(c));
    }
    return slug;
}

// For Ana Kim the four forms are ana.kim, akim, ana followed by 1 to 99, and ana_kim. The numbered
// form takes one draw more than the others, and the domain is drawn last in every case.
std::string email(std::string_view first, std::string_view last, JSONPackRandom& rng) {
    const std::string f = nameSlug(first);
    const std::string l = nameSlug(last);
    std::string local;
    switch (rng.next() % 4) {
    case 0: local = f + "." + l; break;
    // The helper returns nothing for an empty slug, so a name that folds away leaves just the last
    // name here.
    case 1: local = std::string(firstLetter(f)) + l; break;
    case 2: local = f + decimal(rng.next() % 99 + 1); break;
    default: local = f + "_" + l; break;
    }
    return local + "@" + std::string(rng.pick(emailDomains));
}

// For Ana Kim the forms are anak followed by 1 to 999, ana_kim, or a handle word in front as in
// pixelana. The middle form takes one draw, the other two take two.
std::string username(std::string_view first, std::string_view last, JSONPackRandom& rng) {
    const std::string f = nameSlug(first);
    const std::string l = nameSlug(last);
    switch (rng.next() % 3) {
    case 0: return f + std::string(firstLetter(l)) + decimal(rng.next() % 999 + 1);
    case 1: return f + "_" + l;
    default: return std::string(rng.pick(handleWords)) + f;
    }
}

std::string streetAddress(JSONPackRandom& rng) {
    // The added 1 keeps house numbers between 1 and 9999, so there is no number 0.
    std::string out = decimal(rng.next() % 9999 + 1);
    out += ' ';
    out += rng.pick(streetNames);
    out += ' ';
    out += rng.pick(streetTypes);
    return out;
}

// The result is as long as the pattern, and an empty pattern gives an empty string. Each # or @
// costs one draw and other characters none, so "@@# #@@" takes six draws and may give "QX4 7BD".
std::string postalCode(std::string_view pattern, JSONPackRandom& rng) {
    std::string out;
    out.reserve(pattern.size());
    for (const char c : pattern) {
        if (c == '#') {
            // Adding the unsigned 64-bit remainder widens the character, hence the cast back. The
            // same holds for the letters, where remainders 0 to 25 reach from A to Z.
            out.push_back(static_cast<char>('0' + rng.next() % 10));
        } else if (c == '@') {
            out.push_back(static_cast<char>('A' + rng.next() % 26));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The order of word, kind and suffix matters outside this function, because the company row builds
// its domain from the first two words.
std::string companyName(JSONPackRandom& rng) {
    std::string out(rng.pick(companyWords));
    out += ' ';
    out += rng.pick(companyKinds);
    out += ' ';
    out += rng.pick(companySuffixes);
    return out;
}

std::string productName(JSONPackRandom& rng) {
    std::string out(rng.pick(productAdjectives));
    out += ' ';
    out += rng.pick(productMaterials);
    out += ' ';
    out += rng.pick(productNouns);
    return out;
}

// The bounds must satisfy min <= max, since std::clamp is undefined otherwise. The amount is drawn
// before the cents, and swapping the two changes the prices of existing seeds.
JSONValue price(double min, double max, JSONPackRandom& rng) {
    const double u = rng.unit();
    const double cents = rng.pick(priceCents);
    // Scaling is cut to a whole amount before the cents are added: for 2 to 500 a draw of 0.5
    // gives 251, and 0.99 makes it 251.99. The clamp catches both ends, such as cents that would
    // pass the maximum or a fractional minimum that the floor undercuts.
    const double value = std::clamp(std::floor(u * (max - min) + min) + cents, min, max);
    return JSONValue::number(Numbers::fixed(value, 2));
}

// The word count is drawn first, then one word per step, and repeats are possible. A count of zero
// or less would give just the full stop.
std::string sentence(std::int64_t minWords, std::int64_t maxWords, JSONPackRandom& rng) {
    const std::int64_t count = rng.integer(minWords, maxWords);
    std::string out;
    for (std::int64_t k = 0; k < count; ++k) {
        if (k > 0) out += ' ';
        const std::string_view word = rng.pick(loremWords);
        if (k == 0) {
            // Only the first word is capitalised, so the table itself can stay in lower case.
            out += ASCII::upper(word.front());
            out += word.substr(1);
        } else {
            out += word;
        }
    }
    out += '.';
    return out;
}

std::string ipv4(JSONPackRandom& rng) {
    // Gives 11 to 223, which leaves out first octets such as 0 and 10 as well as the multicast
    // range from 224 up. The last octet below runs from 1 to 254, avoiding 0 and 255.
    const std::uint64_t a = rng.next() % 213 + 11;
    const std::uint64_t b = rng.next() % 256;
    const std::uint64_t c = rng.next() % 256;
    const std::uint64_t d = rng.next() % 254 + 1;
    // The four draws were stored in named values first, because the operands of a chain of + have
    // no fixed order of evaluation.
    return decimal(a) + "." + decimal(b) + "." + decimal(c) + "." + decimal(d);
}

std::string fullName(JSONPackRandom& rng) {
    std::string out(rng.pick(firstNames));
    out += ' ';
    out += rng.pick(lastNames);
    return out;
}

// Draws its own names, so the address is unrelated to a full name drawn beside it. The picks are
// stored before the call because function arguments are evaluated in no fixed order, which could
// swap the draws.
std::string personEmail(JSONPackRandom& rng) {
    const std::string_view first = rng.pick(firstNames);
    const std::string_view last = rng.pick(lastNames);
    return email(first, last, rng);
}

std::string url(bool withPath, JSONPackRandom& rng) {
    std::string out = "https://";
    out += rng.pick(handleWords);
    out += '.';
    out += rng.pick(siteDomains);
    if (withPath) out += rng.pick(sitePaths);
    return out;
}

}  // namespace tinkerdesk::FakeValues
