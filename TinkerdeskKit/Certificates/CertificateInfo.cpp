/*
 * Derives display text and validity status from a decoded certificate's stored fields, changing
 * none of them. The subject and issuer texts come from nameString, and the self-signed test
 * compares those two texts.
 */
#include "TinkerdeskKit/Certificates/CertificateInfo.h"

namespace tinkerdesk {

std::string nameString(const std::vector<NameAttribute>& name) {
    std::string text;
    for (const NameAttribute& attribute : name) {
        if (!text.empty()) text += ", ";
        text += attribute.name;
        text += '=';
        text += attribute.value;
    }
    return text;
}

std::optional<std::string> CertificateInfo::subjectCommonName() const {
    for (const NameAttribute& attribute : subject)
        if (attribute.name == "CN") return attribute.value;
    return std::nullopt;
}

std::string CertificateInfo::subjectString() const { return nameString(subject); }

std::string CertificateInfo::issuerString() const { return nameString(issuer); }

bool CertificateInfo::isSelfSigned() const { return subjectString() == issuerString(); }

CertificateInfo::Status CertificateInfo::status(std::chrono::system_clock::time_point now) const {
    // Certificate times reach year 9999, past what the clock's nanoseconds
    // hold, so the comparison runs in whole seconds plus the clock's fraction.
    using std::chrono::seconds;
    // floor rounds towards the past even before 1970, so the remainder tested below is never
    // negative.
    const Date whole = std::chrono::floor<seconds>(now);
    const bool fraction = now - whole > std::chrono::system_clock::duration::zero();
    constexpr std::int64_t day = 86400;
    const auto floorDays = [](std::int64_t s) { return s >= 0 ? s / day : -((-s + day - 1) / day); };
    if (whole < notBefore) {
        const std::int64_t ahead = (notBefore - whole).count();
        // Rounds up: one second ahead gives 1 day, and 86,401 seconds give 2.
        return Status::notYetValid((ahead + day - 1) / day);
    }
    if (whole > notAfter || (whole == notAfter && fraction)) return Status::expired(floorDays((whole - notAfter).count()));
    // A second already begun is no longer fully left: half a second into the last 86,400 leaves
    // 86,399, hence 0 days.
    const std::int64_t left = (notAfter - whole).count() - (fraction ? 1 : 0);
    return Status::valid(floorDays(left));
}

}  // namespace tinkerdesk
