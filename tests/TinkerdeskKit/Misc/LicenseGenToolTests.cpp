/*
 * Checks licence texts and comment headers against fixed expectations, from the stored text up to
 * the rendered output. Stored texts are hashed with OpenSSL and compared with known checksums.
 * Rendered licences and headers are compared by prefix, suffix and substring, with holder, year
 * and program name both filled in and left empty. Longer headers are split into lines first, so
 * that a mismatch points at one line. The last test ties the order of the enum, its raw values and
 * the comparison table together.
 */
#include "TinkerdeskKit/Misc/LicenseGenTool.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/Misc/LicenseGenTexts.h"

namespace tinkerdesk {
namespace {

// Hashes the bytes exactly as given, so a single extra line break changes the result. OpenSSL
// reports the digest length, 32 bytes for SHA-256, which becomes 64 lower-case hex digits.
std::string sha256(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    // Room for two hex digits and the terminating null. The zero padding in the format keeps a
    // byte such as 10 as "0a"; without it the digits after it would shift.
    char buffer[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", digest[i]);
        hex += buffer;
    }
    return hex;
}

// Drops the breaks themselves: "a\nb\n" gives a and b, and start ends at 4, the size. Text after
// the last break is not returned but fails the check below. Empty text gives an empty list, so
// callers assert the count before they index.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        out.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    EXPECT_EQ(start, text.size()) << "a header ends with one line break";
    return out;
}

// Moves on by one character after a hit, so overlapping hits count as well: "aa" occurs twice in
// "aaa".
std::size_t occurrences(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(LicenseGenTexts, PublishedTextsAreTheStewardsFiles) {
    // The checksums of the files as the FSF, Mozilla, the ASF and Creative Commons publish them.
    EXPECT_EQ(sha256(LicenseGenTexts::gpl3()), "3972dc9744f6499f0f9b2dbf76696f2ae7ad8af9b23dde66d6af86c9dfb36986");
    EXPECT_EQ(sha256(LicenseGenTexts::lgpl3()), "e3a994d82e644b03a792a930f574002658412f62407f5fee083f2555c5f23118");
    EXPECT_EQ(sha256(LicenseGenTexts::mpl2()), "fab3dd6bdab226f1c08630b1dd917e11fcb4ec5e1e020e2c16f83a0a13863e85");
    // The stored text lacks the closing line break that the checksum covers, so it is added before
    // hashing. The last two checks of this test pin that shape.
    EXPECT_EQ(sha256(std::string(LicenseGenTexts::apache2()) + "\n"),
              "cfc7749b96f63bd31c3c42b5c471bf756814053e847c10f3eb003417bc523d30");
    EXPECT_EQ(sha256(LicenseGenTexts::cc0()), "a2010f343487d3f7618affe54f789f5487602331c0a8d03f49e9a7c547cf0499");
    EXPECT_TRUE(LicenseGenTexts::apache2().starts_with("\n"));
    EXPECT_FALSE(LicenseGenTexts::apache2().ends_with("\n"));
}

TEST(LicenseGenTool, RendersFullTextsWithHolderAndYear) {
    EXPECT_EQ(LicenseGenTool::render(LicenseKind::mit, "  Example Authors  ", "2026", "").substr(0, 55),
              "MIT License\n\nCopyright (c) 2026 Example Authors\n\nPermis");
    EXPECT_TRUE(LicenseGenTool::render(LicenseKind::mit, "", "", "").starts_with(
        "MIT License\n\nCopyright (c) [year] [fullname]\n\n"));
    EXPECT_TRUE(LicenseGenTool::render(LicenseKind::isc, "", "", "").starts_with(
        "ISC License\n\nCopyright (c) [year] [fullname]\n\nPermission to use"));
    const std::string bsd3 = LicenseGenTool::render(LicenseKind::bsd3, "", "", "");
    EXPECT_TRUE(bsd3.starts_with("BSD 3-Clause License\n\nCopyright (c) [year], [fullname]\n\nRedistribution"));
    // The third clause must join its neighbours with exactly one blank line on both sides, and the
    // two-clause text must close the same gap when the clause is left out.
    EXPECT_NE(bsd3.find("distribution.\n\n3. Neither"), std::string::npos);
    EXPECT_NE(bsd3.find("permission.\n\nTHIS SOFTWARE"), std::string::npos);
    const std::string bsd2 = LicenseGenTool::render(LicenseKind::bsd2, "A", "1", "");
    EXPECT_EQ(bsd2.find("3. Neither"), std::string::npos);
    EXPECT_NE(bsd2.find("distribution.\n\nTHIS SOFTWARE"), std::string::npos);

    const std::string apache = LicenseGenTool::render(LicenseKind::apache2, "Example Authors", "2026", "");
    EXPECT_NE(apache.find("   Copyright 2026 Example Authors\n"), std::string::npos);
    EXPECT_EQ(apache.find("[yyyy]"), std::string::npos);
    // Rendering has to supply the final line break, since the stored text ends without one.
    EXPECT_TRUE(apache.ends_with("limitations under the License.\n"));

    // Holder, year and name must have no effect on these texts, so the output has to equal the one
    // for empty arguments.
    for (LicenseKind kind : {LicenseKind::gpl3, LicenseKind::lgpl3, LicenseKind::mpl2, LicenseKind::unlicense,
                             LicenseKind::cc0})
        EXPECT_EQ(LicenseGenTool::render(kind, "Someone", "1999", "Foo"), LicenseGenTool::render(kind, "", "", ""));
}

TEST(LicenseGenTool, HeadersBehindTheCommentMarker) {
    EXPECT_EQ(LicenseGenTool::header(LicenseKind::mit, "", "2026", "", "#"),
              "# SPDX-License-Identifier: MIT\n# Copyright (c) 2026 [fullname]\n");
    EXPECT_EQ(LicenseGenTool::header(LicenseKind::cc0, "Example Authors", "", "", "--"),
              "-- SPDX-License-Identifier: CC0-1.0\n-- Example Authors has dedicated this work to the public domain.\n");

    // The 15 lines are two opening lines, a bare marker and twelve lines of notice. The bare
    // marker carries no trailing blank.
    const std::vector<std::string> gpl = lines(LicenseGenTool::header(LicenseKind::gpl3, "A", "1", "", "//"));
    ASSERT_EQ(gpl.size(), 15u);
    EXPECT_EQ(gpl[0], "// SPDX-License-Identifier: GPL-3.0-or-later");
    EXPECT_EQ(gpl[2], "//");
    EXPECT_EQ(gpl[3], "// This program is free software: you can redistribute it and/or modify");
    EXPECT_EQ(gpl[14], "// along with this program.  If not, see <https://www.gnu.org/licenses/>.");
    // The trimmed name replaces "This program" at the start of a sentence and "this program" in
    // the middle of one, hence the three separate checks.
    const std::string foo = LicenseGenTool::header(LicenseKind::gpl3, "A", "1", " Foo ", "//");
    EXPECT_NE(foo.find("// Foo is free software"), std::string::npos);
    EXPECT_NE(foo.find("// Foo is distributed"), std::string::npos);
    EXPECT_NE(foo.find("// along with Foo.  If not"), std::string::npos);
    EXPECT_EQ(occurrences(LicenseGenTool::header(LicenseKind::lgpl3, "A", "1", "", "//"), "GNU Lesser General Public License"),
              3u);

    const std::vector<std::string> apache = lines(LicenseGenTool::header(LicenseKind::apache2, "A", "1", "", ";"));
    ASSERT_EQ(apache.size(), 14u);
    EXPECT_EQ(apache[3], "; Licensed under the Apache License, Version 2.0 (the \"License\");");
    EXPECT_EQ(apache[5], "; You may obtain a copy of the License at");
    // One blank separates the marker from the text; the other four are the indentation of the
    // notice itself.
    EXPECT_EQ(apache[7], ";     http://www.apache.org/licenses/LICENSE-2.0");
    EXPECT_EQ(apache[9], "; Unless required by applicable law or agreed to in writing, software");
    EXPECT_EQ(apache[13], "; limitations under the License.");

    const std::vector<std::string> mpl = lines(LicenseGenTool::header(LicenseKind::mpl2, "A", "1", "", "#"));
    ASSERT_EQ(mpl.size(), 6u);
    EXPECT_EQ(mpl[3], "# This Source Code Form is subject to the terms of the Mozilla Public");
    EXPECT_EQ(mpl[5], "# file, You can obtain one at http://mozilla.org/MPL/2.0/.");
    for (const std::string& line : mpl) EXPECT_FALSE(line.ends_with(' ')) << line;
}

TEST(LicenseGenTool, KindsAndComparison) {
    // Raw values must convert back to the kind they came from; the lookup gives an empty optional
    // for a spelling it does not know, and case matters.
    for (LicenseKind kind : allLicenseKinds) EXPECT_EQ(licenseKind(rawValue(kind)), kind);
    EXPECT_FALSE(licenseKind("mit"));
    EXPECT_EQ(spdx(LicenseKind::lgpl3), "LGPL-3.0-or-later");
    EXPECT_TRUE(usesHolder(LicenseKind::bsd2));
    EXPECT_FALSE(usesHolder(LicenseKind::cc0));
    const auto& rows = LicenseGenTool::comparison();
    ASSERT_EQ(rows.size(), 10u);
    // Rows are addressed by position, so the table must keep the order of the enum list; the fixed
    // indexes below rely on it too.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].kind, allLicenseKinds[i]);
    EXPECT_EQ(rawValue(rows[3].copyleft), "Library");
    EXPECT_EQ(rows[1].id(), "Apache-2.0");
}

}  // namespace
}  // namespace tinkerdesk
