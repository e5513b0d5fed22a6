#pragma once
// A decoded JSON Web Token as the previewer shows it: its algorithm and a
// badge saying whether it is in force, a row per date claim with its
// absolute and relative time, the header and payload as highlighted code,
// and the note that the signature was not checked. Made once with the
// moment it was drawn, which the badge and every relative time share.

#include <QWidget>

#include <functional>

#include "PreviewExtension/Summary/PreviewPieces.h"
#include "TinkerdeskKit/Preview/QuickLookPreview.h"

class QLabel;

namespace tinkerdesk::preview {

// Makes the widget that shows one highlighted text (the previewer's code
// block); the summary only places it.
using CodeBlockMaker = std::function<QWidget*(const QuickLookCode&)>;

// A claim's label in a 96-point column, its time to the second and its
// distance from now; none of it selectable.
QWidget* claimRow(const JWTClaimDate& claim, JWTInstant now);
// The section label over a code block read as "JWT " and the title.
QWidget* codeSection(const QString& title, QWidget* block);

class JWTSummary final : public QWidget {
public:
    JWTSummary(const QuickLookPreviewResult::Token& token, JWTInstant now, const CodeBlockMaker& makeBlock,
               QWidget* parent = nullptr);

    Badge* badge() const { return badge_; }

private:
    Badge* badge_ = nullptr;
};

}  // namespace tinkerdesk::preview
