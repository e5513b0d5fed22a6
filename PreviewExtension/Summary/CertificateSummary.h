#pragma once
// One decoded certificate as the previewer shows it: a header with the
// subject, the issuer and a validity badge, a bar placing the moment of
// drawing within the validity period, and the subject, issuer, alternative
// names, key and fingerprint sections. Made once per certificate with the
// moment it was drawn; nothing refreshes while the preview stays open.

#include <QWidget>

#include <chrono>

#include "PreviewExtension/Summary/PreviewPieces.h"
#include "TinkerdeskKit/Certificates/CertificateInfo.h"

namespace tinkerdesk::preview {

// The certificate's status as a badge, read aloud in words.
class CertificateStatusBadge final : public QWidget {
    Q_OBJECT

public:
    explicit CertificateStatusBadge(const CertificateInfo::Status& status, QWidget* parent = nullptr);
    Badge* badge() const { return badge_; }

private:
    Badge* badge_;
};

// The validity period as a thin capsule with the elapsed part filled and a
// marker at now, over the two end dates.
class ValidityBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 7;

    ValidityBar(const CertificateInfo& cert, std::chrono::system_clock::time_point now, QWidget* parent = nullptr);
    double fraction() const { return fraction_; }

private:
    double fraction_;
};

// A label/value row: the label right-aligned in a 96-point column in the
// secondary style, the value selectable in the remaining width.
QWidget* detailRow(const QString& label, const QString& value);

class CertificateSummary final : public QWidget {
    Q_OBJECT

public:
    CertificateSummary(const CertificateInfo& cert, std::chrono::system_clock::time_point now, QWidget* parent = nullptr);
};

inline constexpr int labelColumnWidth = 96;

}  // namespace tinkerdesk::preview
