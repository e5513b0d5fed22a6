// The feed's version order over arbitrary text: nothing crashes, and it is
// an order: reflexive, antisymmetric, transitive over three versions, and
// blind to surrounding white space.
//
// Input: up to three versions separated by NUL bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QList>
#include <QString>

#include "VantrellUpdates/UpdateVersion.h"

using namespace vantrell::updates;

namespace {
int sign(int value) { return (value > 0) - (value < 0); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<QByteArray> pieces = input.split('\0');
    while (pieces.size() < 3) pieces.append(QByteArray());
    const QString a = QString::fromUtf8(pieces[0]);
    const QString b = QString::fromUtf8(pieces[1]);
    const QString c = QString::fromUtf8(pieces[2]);
    if (compareVersions(a, a) != 0) std::abort();
    if (sign(compareVersions(a, b)) != -sign(compareVersions(b, a))) std::abort();
    if (compareVersions(a, b) <= 0 && compareVersions(b, c) <= 0 && compareVersions(a, c) > 0) std::abort();
    if (compareVersions(QStringLiteral(" ") + a + QStringLiteral("\n"), a) != 0) std::abort();
    return 0;
}
