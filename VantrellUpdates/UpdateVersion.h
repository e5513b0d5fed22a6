#pragma once
// Version order for the feed: dotted parts compared one by one, numbers as
// numbers ("1.10" after "1.9"), a missing part as 0 ("1.2" equals "1.2.0").
// A part's text after its digits is a pre-release tag that comes before the
// bare number ("2.0b1" before "2.0"), tags compared as text among themselves.
// Digit runs of any length compare without overflow. Qt Core only.

#include <QString>

namespace vantrell::updates {

// Negative, zero or positive as a is older than, equal to or newer than b.
int compareVersions(const QString& a, const QString& b);

}  // namespace vantrell::updates
