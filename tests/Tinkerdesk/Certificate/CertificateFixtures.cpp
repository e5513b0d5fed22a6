/*
 * Locates and reads certificate fixtures under the TINKERDESK_FIXTURES directory, in binary mode
 * so that DER bytes and PEM line endings reach the tests unchanged.
 */
#include "CertificateFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tinkerdesk::testing {

QString certificateFixturePath(const char* name) {
    return QStringLiteral(TINKERDESK_FIXTURES "/certificates/") + QString::fromUtf8(name);
}

std::string certificateFixture(const char* name) {
    std::ifstream file(certificateFixturePath(name).toStdString(), std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace tinkerdesk::testing
