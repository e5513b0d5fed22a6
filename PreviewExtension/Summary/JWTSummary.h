#pragma once
// A decoded JSON Web Token as the previewer shows it: its algorithm and a
// badge saying whether it is in force, a row per date claim with its
// absolute and relative time, the header and payload as highlighted code,
// and the note that the signature was not checked. Made once with the
// moment it was drawn, which the badge and every relative time share.

#include <QWidget>

#include "PreviewExtension/Summary/PreviewPieces.h"
#include "PreviewExtension/Views/HighlightedCode.h"
#include "TinkerdeskKit/Certificates/DecodedJWT.h"

class QLabel;

namespace tinkerdesk::preview {

// A claim's label in a 96-point column, its time to the second and its
// distance from now; none of it selectable.
QWidget* claimRow(const JWTClaimDate& claim, JWTInstant now);
// The section label over a code block read as "JWT " and the title; a text
// too long for a block is shown in a scrolling code view at most
// longCodeHeight high.
inline constexpr int longCodeHeight = 320;
QWidget* codeSection(const QString& title, const HighlightedCode& text);

class JWTSummary final : public QWidget {
    Q_OBJECT

public:
    // header and payload: the token's JSON texts, highlighted off the GUI
    // thread by the loading step.
    JWTSummary(const DecodedJWT& jwt, const HighlightedCode& header, const HighlightedCode& payload, JWTInstant now,
               QWidget* parent = nullptr);

    Badge* badge() const { return badge_; }

private:
    Badge* badge_ = nullptr;
};

}  // namespace tinkerdesk::preview
