// The hash tool's text model, naming rules and verdicts: the compute's rows,
// limits and key errors, the snapshot's fields, the families and labels, the
// expected-checksum verdicts with the algorithm a pasted value selects, and
// the file pane's words.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

#include "../../HeapInUse.h"
#include "Tinkerdesk/Hash/HashState.h"
#include "Tinkerdesk/Hash/HashText.h"

namespace tinkerdesk {
namespace {

using A = HashAlgorithm;
using Kind = HashVerdict::Kind;

QString q(const char* text) { return QString::fromUtf8(text); }

// Calls the static compute directly, with no HashState involved, so these tests see only the
// function from inputs to rows. The defaults are those of a new state: HMAC off, a UTF-8 key and
// lower-case hex.
HashTextOutput computeFor(const char* input, bool hmac = false, const char* key = "",
                          SecretEncoding encoding = SecretEncoding::utf8,
                          HashOutputFormat format = HashOutputFormat::hexLower) {
    return HashState::compute({q(input), format, hmac, key, encoding});
}

// Keeps the order of the rows, so comparing the result checks the order as well as which
// algorithms are present.
std::vector<A> algorithmsOf(const HashTextOutput& output) {
    std::vector<A> list;
    for (const HashRow& row : output.rows) list.push_back(row.algorithm);
    return list;
}

// A state whose text output is the engine's answer for its inputs.
void settle(HashState& state) { state.setOutput(HashState::compute(state.inputs())); }

TEST(HashState, StartsEmptyWithItsOwnJob) {
    HashState state;
    EXPECT_EQ(state.output(), HashTextOutput::empty());
    EXPECT_EQ(state.algorithm(), A::sha256);
    EXPECT_EQ(state.format(), HashOutputFormat::hexLower);
    EXPECT_EQ(state.source(), HashSource::text);
    EXPECT_FALSE(state.hmac());
    EXPECT_EQ(state.hmacKeyEncoding(), SecretEncoding::utf8);
    HashState other;
    // Addresses are compared because two idle jobs would look alike: each state owns its job and
    // returns that same one on every call.
    EXPECT_NE(&state.file(), &other.file());
    EXPECT_EQ(&state.file(), &state.file());
}

// Each setter announces a new value once and an equal one not at all, so a
// screen refreshing from a control's own signal does not run again.
TEST(HashState, SettersAnnounceOnlyRealChanges) {
    HashState state;
    // Each value differs from a new state's default, so the first call is a real change. Choosing
    // a default here, such as SHA-256, would make the first check fail.
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"input", [&] { state.setInput(q("abc")); }},
        {"algorithm", [&] { state.setAlgorithm(A::md5); }},
        {"format", [&] { state.setFormat(HashOutputFormat::base64); }},
        {"source", [&] { state.setSource(HashSource::file); }},
        {"hmac", [&] { state.setHMAC(true); }},
        {"key", [&] { state.setHMACKey(q("k")); }},
        {"key encoding", [&] { state.setHMACKeyEncoding(SecretEncoding::hex); }},
        {"expected", [&] { state.setExpected(q("00")); }},
    };
    QSignalSpy changes(&state, &HashState::changed);
    QSignalSpy expected(&state, &HashState::expectedChanged);
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        // The count is taken afresh for each setter, so one that announces too often fails under
        // its own name and does not upset those after it.
        const qsizetype before = changes.count();
        set();
        EXPECT_EQ(changes.count(), before + 1);
        set();
        // The setter has now run twice with the same value, and only the first call may have been
        // announced.
        EXPECT_EQ(changes.count(), before + 1);
    }
    // Sixteen calls were made, and just one of them, the first setExpected, may emit this signal.
    // That call emits changed() as well, since it passed the same check as the others.
    EXPECT_EQ(expected.count(), 1);
}

TEST(HashState, ComputeRowsByMode) {
    const HashTextOutput empty = computeFor("");
    // Empty text is valid input and gets all 13 rows. The count is asserted because the lines
    // below use the result of findRow without a null check.
    ASSERT_EQ(empty.rows.size(), 13u);
    EXPECT_EQ(algorithmsOf(empty), std::vector<A>(allHashAlgorithms.begin(), allHashAlgorithms.end()));
    EXPECT_EQ(findRow(empty.rows, A::sha256)->value,
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The raw bytes are measured, not the text, so the output format plays no part.
    for (const HashRow& row : empty.rows) EXPECT_EQ(row.bytes.size(), digestLength(row.algorithm)) << row.id();

    // HMAC keeps the nine algorithms that have one; an empty key is a key.
    const HashTextOutput keyed = computeFor("abc", true, "");
    // Four of the 13 drop out: BLAKE2b-256, CRC32, Adler-32 and xxHash64. The rest keep their
    // usual order.
    EXPECT_EQ(algorithmsOf(keyed), (std::vector<A>{A::md5, A::sha1, A::sha224, A::sha256, A::sha384, A::sha512,
                                                   A::sha3_256, A::sha3_512, A::keccak256}));
    EXPECT_EQ(findRow(keyed.rows, A::sha256)->bytes, *HashTool::hmac({}, bytesOf("abc"), A::sha256));
    // findRow returns null for an algorithm without a row, so a caller that may have HMAC on must
    // check before using it.
    EXPECT_EQ(findRow(keyed.rows, A::crc32), nullptr);

    // The text is hashed as its UTF-8 bytes, nothing added.
    const HashTextOutput accented = computeFor("\u00e9");
    // The character U+00E9 is the two bytes C3 A9 in UTF-8. Hashing its UTF-16 or Latin-1 form
    // would give another digest.
    EXPECT_EQ(findRow(accented.rows, A::md5)->bytes, *HashTool::digest(Bytes{0xC3, 0xA9}, A::md5));
    const HashTextOutput spaced = computeFor(" a\r\n");
    // The leading space and the line ending are part of the input: four bytes, with no trimming
    // and no change of CR LF to LF.
    EXPECT_EQ(findRow(spaced.rows, A::sha1)->bytes, *HashTool::digest(bytesOf(" a\r\n"), A::sha1));
}

TEST(HashState, FormatChangesTheTextsNotTheBytes) {
    const HashTextOutput lower = computeFor("abc");
    const HashTextOutput upper = computeFor("abc", false, "", SecretEncoding::utf8, HashOutputFormat::hexUpper);
    const HashTextOutput base64 = computeFor("abc", false, "", SecretEncoding::utf8, HashOutputFormat::base64);
    // Rows are matched by index, which works because the format affects neither their number nor
    // their order.
    for (std::size_t i = 0; i < lower.rows.size(); ++i) {
        EXPECT_EQ(lower.rows[i].bytes, upper.rows[i].bytes);
        EXPECT_EQ(lower.rows[i].bytes, base64.rows[i].bytes);
        EXPECT_EQ(QString::fromStdString(lower.rows[i].value).toUpper().toStdString(), upper.rows[i].value);
    }
    // The 32 bytes become 44 characters with one padding sign. The value holds both + and /, so it
    // also pins the standard alphabet against the URL-safe one.
    EXPECT_EQ(findRow(base64.rows, A::sha256)->value, "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
}

TEST(HashState, LimitsAndKeyErrorsLeaveNoRows) {
    // The letter a is one byte in UTF-8, so this is exactly 2,000,000 bytes, the largest text that
    // is still hashed. One more letter crosses the limit.
    const QString atLimit(2'000'000, u'a');
    EXPECT_EQ(HashState::compute({atLimit, HashOutputFormat::hexLower, false, "", SecretEncoding::utf8}).rows.size(), 13u);
    // The key is invalid here too, on purpose: the size is judged first, so only error is set and
    // keyError stays empty.
    const HashTextOutput over =
        HashState::compute({atLimit + u'a', HashOutputFormat::hexLower, true, "!!", SecretEncoding::base64});
    EXPECT_TRUE(over.rows.empty());
    ASSERT_TRUE(over.error);
    // Only the end is compared, because the message opens with the size of the input.
    EXPECT_TRUE(over.error->ends_with(". Switch to File to hash large data.")) << *over.error;
    EXPECT_EQ(over.keyError, std::nullopt);

    // The two hex cases fail for different reasons: "abc" has an odd number of digits, while "zz"
    // has an even number but no hex digits.
    const struct {
        const char* key;
        SecretEncoding encoding;
        const char* message;
    } keys[] = {
        {"not base64!", SecretEncoding::base64, "The key is not valid Base64."},
        {"abc", SecretEncoding::hex, "The key is not valid hex (an even number of 0-9 / a-f digits)."},
        {"zz", SecretEncoding::hex, "The key is not valid hex (an even number of 0-9 / a-f digits)."},
    };
    for (const auto& k : keys) {
        const HashTextOutput bad = computeFor("abc", true, k.key, k.encoding);
        EXPECT_TRUE(bad.rows.empty()) << k.key;
        // A bad key is reported in keyError alone, which lets a caller tell it from a problem with
        // the input.
        EXPECT_EQ(bad.error, std::nullopt);
        EXPECT_EQ(bad.keyError, std::optional<std::string>(k.message)) << k.key;
        // The same key text does not matter while HMAC is off.
        EXPECT_EQ(computeFor("abc", false, k.key, k.encoding).rows.size(), 13u);
    }
}

TEST(HashState, SnapshotHoldsTheTextSideOnly) {
    HashState state;
    state.setInput(q("h\u00e9"));
    // The size is in UTF-8 bytes, not characters: one for h and two for the accented letter.
    EXPECT_EQ(state.inputSize(), 3u);
    const HashState::Inputs before = state.inputs();
    state.setAlgorithm(A::md5);
    state.setExpected(q("abc"));
    state.setSource(HashSource::file);
    // The compute makes a row for every algorithm at once, so choosing one, like setting the
    // expected value or the source, needs no new run and must leave the snapshot equal.
    EXPECT_EQ(state.inputs(), before);
    state.setHMACKey(q("k"));
    EXPECT_NE(state.inputs(), before);
    // HMAC is off, so the key changes the snapshot but not the result. Unequal inputs therefore do
    // not promise unequal outputs.
    EXPECT_EQ(HashState::compute(state.inputs()), HashState::compute(before));
    state.setFormat(HashOutputFormat::base64);
    EXPECT_NE(state.inputs().format, before.format);
}

TEST(HashState, ALargeInputIsEncodedByTheComputeNotWhenItIsSetOrSnapshot) {
    // Each keystroke in megabytes of text sets the input and takes a
    // snapshot on the GUI thread: neither may encode or copy the text.
    if (!testing::heapInUse()) GTEST_SKIP() << testing::heapInUseUnknown;
    // These are 2,097,152 characters, 4 MiB as a QString. The text is made before the first
    // reading of the heap, so its own storage is not counted.
    const QString text(qsizetype(2) << 20, u'x');
    HashState state;
    const std::int64_t before = *testing::heapInUse();
    state.setInput(text);
    const HashState::Inputs snapshot = state.inputs();
    // The 1 MiB bound leaves room for small allocations, yet either mistake would pass it: a copy
    // adds 4 MiB and a UTF-8 encoding 2 MiB.
    EXPECT_LT(*testing::heapInUse(), before + (std::int64_t(1) << 20));
    EXPECT_EQ(state.inputSize(), std::size_t(text.size()));
    const HashTextOutput output = HashState::compute(snapshot);
    ASSERT_TRUE(output.error);
    // The size is in decimal units: 2,097,152 bytes are 2.1 MB, over the limit of 2,000,000. The
    // refusal comes from the compute, not from setInput.
    EXPECT_TRUE(output.error->starts_with("Input is 2.1 MB")) << *output.error;
}

TEST(HashAlgorithmNames, DisplayNamesAndFamilies) {
    const struct {
        A algorithm;
        bool hmac;
        const char* name;
    } names[] = {
        {A::sha3_512, true, "HMAC-SHA3-512"}, {A::sha256, true, "HMAC-SHA-256"}, {A::xxhash64, true, "xxHash64"},
        {A::blake2b256, true, "BLAKE2b-256"}, {A::md5, false, "MD5"},            {A::keccak256, true, "HMAC-Keccak-256"},
    };
    // The prefix needs both the flag and an algorithm that has an HMAC, so xxHash64 and
    // BLAKE2b-256 keep their plain names even with the flag on.
    for (const auto& n : names) EXPECT_EQ(displayName(n.algorithm, n.hmac), n.name);

    std::vector<std::string> shown;
    std::vector<A> every;
    for (HashAlgorithmGroup group : allHashAlgorithmGroups) {
        shown.emplace_back(rawValue(group));
        for (A a : algorithms(group)) {
            shown.emplace_back(rawValue(a));
            every.push_back(a);
        }
    }
    // Each group's name is followed by its members, so this one list pins the order of the groups,
    // the order inside them and the spelling of the names.
    EXPECT_EQ(shown, (std::vector<std::string>{"SHA-2", "SHA-224", "SHA-256", "SHA-384", "SHA-512", "SHA-3", "SHA3-256",
                                               "SHA3-512", "Keccak-256", "BLAKE2", "BLAKE2b-256", "Legacy", "MD5",
                                               "SHA-1", "Checksums", "CRC32", "Adler-32", "xxHash64"}));
    std::sort(every.begin(), every.end());
    // After sorting, the list must equal the full one, which proves that each algorithm belongs to
    // exactly one group. A missing or doubled one would make the two differ.
    EXPECT_EQ(every, std::vector<A>(allHashAlgorithms.begin(), allHashAlgorithms.end()));

    EXPECT_EQ(hashAlgorithmGroupFromRawValue("Checksums"), HashAlgorithmGroup::checksums);
    EXPECT_EQ(hashAlgorithmGroupFromRawValue("SHA-3"), HashAlgorithmGroup::sha3);
    // The lookup needs the exact name: another case, a missing letter or a missing hyphen finds
    // nothing.
    for (const char* other : {"checksums", "Checksum", "", "SHA3"})
        EXPECT_EQ(hashAlgorithmGroupFromRawValue(other), std::nullopt) << other;
}

TEST(HashText, Words) {
    EXPECT_EQ(HashText::digestsTitle(false), q("Digests"));
    EXPECT_EQ(HashText::digestsTitle(true), q("HMAC"));
    EXPECT_EQ(HashText::digestsDetail(HashOutputFormat::hexUpper), q("UTF-8 \u00b7 HEX"));
    EXPECT_EQ(HashText::digestsDetail(HashOutputFormat::base64), q("UTF-8 \u00b7 Base64"));
    EXPECT_EQ(HashText::rowHelp(A::keccak256), q("Keccak-256 \u00b7 Ethereum"));
    EXPECT_EQ(HashText::rowHelp(A::sha1), q("SHA-1 \u00b7 legacy"));
    EXPECT_EQ(HashText::rowHelp(A::adler32), q("Adler-32 \u00b7 checksum"));
    EXPECT_EQ(HashText::rowHelp(A::sha256), q("Click to compare with the expected checksum"));
    EXPECT_EQ(HashText::noHMACText(A::crc32), q("No HMAC for CRC32"));
    const struct {
        std::int64_t bytes;
        const char* size;
    } sizes[] = {{0, "0 bytes"}, {1, "1 byte"}, {999, "999 bytes"}, {1'500'000, "1.5 MB"}, {2'000'001, "2 MB"}};
    // Units are decimal, one byte is singular, and a zero after the point is dropped: 2,000,001
    // bytes read "2 MB", not "2.0 MB".
    for (const auto& s : sizes) EXPECT_EQ(HashText::sizeText(s.bytes), q(s.size)) << s.bytes;
    EXPECT_EQ(HashText::timeHelp(0), q("Time to hash 0 bytes"));
    const struct {
        double seconds;
        const char* text;
    } times[] = {{0.44, "0.4 s"}, {0.05, "0.1 s"}, {0, "0.0 s"}, {12.25, "12.2 s"}};
    // One decimal is always kept, even for zero. 12.25 is exact in binary, and its tie goes to the
    // even digit, 12.2; 0.05 is stored slightly above its value and so becomes 0.1.
    for (const auto& t : times) EXPECT_EQ(HashText::secondsText(t.seconds), q(t.text)) << t.seconds;
    // The percentage is cut, not rounded: 42.99 stays at 42, so 100% cannot show before the work
    // is done.
    EXPECT_EQ(HashText::percentText(0.4299), q("42%"));
    EXPECT_EQ(HashText::percentAccessibleValue(1.0), q("100 percent"));
    EXPECT_EQ(HashText::dropAccessibleName(std::nullopt), q("File drop area"));
    // Only the last part of the path is named, with its space as it is and not percent-encoded.
    EXPECT_EQ(HashText::dropAccessibleName(QUrl::fromLocalFile(q("/a/b c.iso"))), q("File b c.iso"));
}

// ---------------------------------------------------------------------------
// Verdicts

const char* sha256abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// With 40 hex digits this is 20 bytes, so against SHA-256 it has the wrong length.
const char* sha1abc = "a9993e364706816aba3e25717850c26c9cd0d89d";
// This is the SHA3-256 digest of the same text. It is as long as a SHA-256 digest, so it gives a
// mismatch by value and not by length.
const char* sha3abc = "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532";

TEST(HashVerdicts, TextSource) {
    // The cases go from nothing usable to a full comparison. "hello" is neither hex nor Base64,
    // while "abcdef" is valid hex for three bytes, a length no algorithm has. Matching ignores
    // letter case and a trailing line break, and it finds the digest in both common checksum
    // lines, with the file name after it or before it.
    const struct {
        const char* expected;
        A algorithm;
        bool hmac;
        Kind kind;
        const char* chipText;  // "" for no chip
        const char* help;
    } cases[] = {
        {"", A::sha256, false, Kind::nothingToCompare, "", ""},
        {"  \n\t", A::sha256, false, Kind::nothingToCompare, "", ""},
        {"hello", A::sha256, false, Kind::notAChecksum, "Not a checksum", "Expected hex or Base64"},
        {"abcdef", A::sha256, false, Kind::unknownLength, "Unknown length", "No algorithm makes 3-byte digests"},
        {"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\n", A::sha256, false, Kind::match,
         "Matches", "Matches SHA-256"},
        {sha1abc, A::sha256, false, Kind::mismatch, "Wrong length", "Not a SHA-256 digest"},
        {sha3abc, A::sha256, false, Kind::mismatch, "No match", "Doesn't match SHA-256"},
        {"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  abc.txt", A::sha256, false, Kind::match,
         "Matches", "Matches SHA-256"},
        {"SHA256 (abc.txt) = ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", A::sha256, false,
         Kind::match, "Matches", "Matches SHA-256"},
        {sha256abc, A::sha256, true, Kind::mismatch, "No match", "Doesn't match HMAC-SHA-256"},
        {sha256abc, A::crc32, true, Kind::noHMAC, "No HMAC for CRC32", ""},
    };
    for (const auto& c : cases) {
        HashState state;
        state.setInput(q("abc"));
        state.setHMAC(c.hmac);
        state.setAlgorithm(c.algorithm);
        state.setExpected(q(c.expected));
        // The verdict compares with the rows of the output, so these must be computed after the
        // input and HMAC are set. The expected value is no input of the compute, so its place
        // before this call does not matter.
        settle(state);
        const HashVerdict verdict = HashText::verdict(state);
        EXPECT_EQ(verdict.kind, c.kind) << c.expected;
        const auto chip = HashText::chip(verdict, state.algorithm());
        // An absent chip is read as empty text, which is how the table writes it.
        EXPECT_EQ(chip ? chip->text : QString(), q(c.chipText)) << c.expected;
        EXPECT_EQ(chip ? chip->help : QString(), q(c.help)) << c.expected;
    }
    // No row for the algorithm (a size or key error): nothing to compare with yet.
    HashState state;
    state.setHMAC(true);
    state.setHMACKeyEncoding(SecretEncoding::hex);
    // Three hex digits are not whole bytes, so the compute returns a key error and no rows. The
    // expected value is a valid checksum, yet it has nothing to be compared with.
    state.setHMACKey(q("abc"));
    state.setExpected(q(sha256abc));
    settle(state);
    EXPECT_EQ(HashText::verdict(state).kind, Kind::waitingForDigest);
    EXPECT_EQ(HashText::chip(HashText::verdict(state), A::sha256), std::nullopt);
}

TEST(HashVerdicts, ChipLooks) {
    // The two mismatches differ only in the last field: true means that the length was wrong, and
    // it changes the spoken name but not the tone or the symbol.
    const struct {
        HashVerdict verdict;
        StatusChip::Tone tone;
        const char* symbol;
        const char* name;
    } looks[] = {
        {{Kind::match, 0, q("SHA-1")}, StatusChip::Tone::success, "checkmark.circle.fill", "Checksum matches SHA-1"},
        {{Kind::mismatch, 0, q("SHA-1"), false}, StatusChip::Tone::failure, "xmark.circle.fill",
         "Checksum does not match SHA-1"},
        {{Kind::mismatch, 0, q("SHA-1"), true}, StatusChip::Tone::failure, "xmark.circle.fill",
         "Checksum has the wrong length for SHA-1"},
        {{Kind::notAChecksum}, StatusChip::Tone::warning, "questionmark.circle.fill", ""},
        {{Kind::noHMAC}, StatusChip::Tone::neutral, "info.circle.fill", ""},
    };
    for (const auto& l : looks) {
        // The verdicts are built by hand, without a state. Adler-32 is passed on purpose: the
        // names still say SHA-1, so they come from the verdict and not from this argument.
        const auto chip = HashText::chip(l.verdict, A::adler32);
        ASSERT_TRUE(chip);
        EXPECT_EQ(chip->tone, l.tone) << chip->text.toStdString();
        EXPECT_EQ(chip->symbol, q(l.symbol));
        EXPECT_EQ(chip->accessibleName, q(l.name));
    }
}

TEST(HashVerdicts, AutomaticAlgorithmChoice) {
    const std::string sha512empty = HashTool::hex(*HashTool::digest({}, A::sha512));
    // An empty choice means that the current algorithm stays. It stays when its digest length
    // already fits and no row matches: 64 ones are 32 bytes, which suits SHA-256, but with MD5
    // selected, at 16 bytes, the first 32-byte algorithm is chosen.
    const struct {
        std::string expected;
        HashSource source;
        A current;
        std::optional<A> choice;
    } cases[] = {
        {sha1abc, HashSource::text, A::sha256, A::sha1},
        // The row that matches wins over the first of the same length.
        {sha3abc, HashSource::text, A::sha256, A::sha3_256},
        {std::string(64, '1'), HashSource::text, A::sha256, std::nullopt},
        {std::string(64, '1'), HashSource::text, A::md5, A::sha256},
        {sha3abc, HashSource::file, A::md5, A::sha256},
        {sha3abc, HashSource::file, A::keccak256, std::nullopt},
        {sha512empty, HashSource::file, A::sha256, A::sha512},
        {"abcdef", HashSource::text, A::sha256, std::nullopt},
        {"hello", HashSource::text, A::sha256, std::nullopt},
        // Over 4096 bytes, even of a valid digest with padding, nothing is parsed.
        {std::string(4100, ' ') + sha1abc, HashSource::text, A::sha256, std::nullopt},
    };
    for (const auto& c : cases) {
        HashState state;
        state.setInput(q("abc"));
        state.setSource(c.source);
        state.setAlgorithm(c.current);
        // The file cases get the text rows too, and those include a match for the SHA3-256 value.
        // Their answer is still SHA-256, which shows that with a file as the source only the
        // length decides.
        settle(state);
        // The pasted text is an argument and is not stored in the state first. The call only
        // returns a choice; the state's algorithm is not checked to change.
        EXPECT_EQ(HashText::autoSelection(QString::fromStdString(c.expected), state), c.choice) << c.expected;
    }
    HashState state;
    state.setInput(q("abc"));
    settle(state);
    state.setExpected(QString::fromStdString(std::string(4100, ' ') + sha1abc));
    // The verdict reads the trimmed text: the SHA-1 value, not the selected length.
    EXPECT_EQ(HashText::verdict(state), (HashVerdict{Kind::mismatch, 0, q("SHA-256"), true}));
    // There is no white space to trim here, so all 4097 bytes remain.
    state.setExpected(QString::fromStdString(std::string(4097, 'a')));
    EXPECT_EQ(HashText::verdict(state).kind, Kind::notAChecksum);
}

}  // namespace
}  // namespace tinkerdesk
