#pragma once
// The certificate fixtures (tests/fixtures/certificates, made once by its
// script): a chain of three, an RSA certificate as PEM and as DER.

#include <QString>

#include <string>

namespace tinkerdesk::testing {

// The file's bytes; empty (and a test failure) when it cannot be read.
std::string certificateFixture(const char* name);
QString certificateFixturePath(const char* name);

}  // namespace tinkerdesk::testing
