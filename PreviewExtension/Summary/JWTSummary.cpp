/*
 * Lays out one decoded token from top to bottom: algorithm and badge, date claims, the two JSON
 * parts and the signature note. The constructor uses the moment it is given for the badge and for
 * each claim row, so they are judged against the same time. Each JSON part goes through
 * codeSection, which picks a plain block or a scrolling view by the length of the text. The label
 * column width and the column helpers are shared with the other summary.
 */
#include "PreviewExtension/Summary/JWTSummary.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "PreviewExtension/Summary/CertificateSummary.h"
#include "PreviewExtension/Views/CodeTextView.h"
#include "PreviewExtension/Views/PreviewStyle.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk::preview {

namespace {

using vantrell::VantrellSecondaryLabel;

// Changes the label in place and hands the same pointer back, so that it can wrap a new
// expression. Plain text matters because claim labels and the algorithm's neighbours should show
// as written, without markup being interpreted.
QLabel* plain(QLabel* label) {
    label->setTextFormat(Qt::PlainText);
    label->setFont(PreviewStyle::smallMonoFont());
    return label;
}

}  // namespace

QWidget* claimRow(const JWTClaimDate& claim, JWTInstant now) {
    const SummaryText::ClaimTexts texts =
        SummaryText::claimTexts(claim, now, SummaryText::userLocaleName(), TimeZone::current());
    auto* row = new QWidget;
    row->setFont(PreviewStyle::smallMonoFont());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* label = plain(new VantrellSecondaryLabel(QString::fromStdString(claim.label)));
    label->setFixedWidth(labelColumnWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(label, 0, Qt::AlignTop);
    layout->addWidget(plain(new QLabel(texts.date)), 0, Qt::AlignTop);
    // The relative text may be empty; the label is added all the same and takes no visible room,
    // while the spoken name below leaves it out along with its space.
    auto* relative = plain(new VantrellSecondaryLabel(texts.relative, tertiaryOpacity));
    layout->addWidget(relative, 0, Qt::AlignTop);
    // The stretch takes the spare width, so the texts stay together at the left.
    layout->addStretch(1);
    QString name = QString::fromStdString(claim.label) + QLatin1Char(' ') + texts.date;
    if (!texts.relative.isEmpty()) name += QLatin1Char(' ') + texts.relative;
    row->setAccessibleName(name);
    return row;
}

QWidget* codeSection(const QString& title, const HighlightedCode& text) {
    auto* widget = new QWidget;
    QVBoxLayout* layout = column(widget, 4);
    layout->addWidget(sectionLabel(title));
    const QString name = SummaryText::codeSectionAccessibleName(title);
    // The length is counted in UTF-16 units, and a text of exactly longestText still gets the
    // block.
    if (text.text.size() <= CodeBlock::longestText) {
        layout->addWidget(new CodeBlock(text, name));
    } else {
        // Drawn a screenful at a time, scrolling both ways: as high as its
        // lines and the sideways scroll bar, up to longCodeHeight.
        auto* view = new CodeTextView(text, name);
        // Line breaks plus one, so an empty text counts as one line and "a\nb" as two.
        const qint64 lines = text.text.count(QLatin1Char('\n')) + 1;
        const qint64 lineHeight = qint64(std::ceil(QFontMetricsF(PreviewStyle::bodyMonoFont()).lineSpacing()));
        // The line count is capped before multiplying, which keeps the product small for huge
        // texts. The cap loses nothing: a line is at least one pixel high, so 320 lines already
        // reach the limit. Ten lines of 17 come to 170, plus both insets and the scroll bar.
        const qint64 wanted = std::min<qint64>(lines, longCodeHeight) * lineHeight + 2 * EditorTextView::textInset +
                              view->textView()->horizontalScrollBar()->sizeHint().height();
        // The second cap applies to the height itself, so the narrowing to int cannot overflow.
        view->setFixedHeight(int(std::min<qint64>(wanted, longCodeHeight)));
        layout->addWidget(view);
    }
    return widget;
}

JWTSummary::JWTSummary(const DecodedJWT& jwt, const HighlightedCode& header, const HighlightedCode& payload,
                       JWTInstant now, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* layout = column(this, 16);

    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(8);
    auto* algorithm = new QLabel(SummaryText::algorithmTitle(jwt));
    algorithm->setObjectName(QStringLiteral("algorithm"));
    algorithm->setTextFormat(Qt::PlainText);
    algorithm->setFont(vantrell::VantrellType::spec(vantrell::VantrellType::Style::title3)
                           .withWeight(vantrell::VantrellFontWeight::semibold)
                           .withDesign(vantrell::VantrellFontDesign::monospaced)
                           .font());
    titleRow->addWidget(algorithm, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titleRow->addSpacing(8);
    // Judged at the same moment as the claim rows below, so the badge and the relative times
    // cannot contradict each other.
    const SummaryText::BadgeLook look = SummaryText::tokenBadge(jwt, now);
    badge_ = new Badge(look.text, look.color);
    titleRow->addWidget(badge_, 0, Qt::AlignVCenter);
    layout->addWidget(title);

    // Without date claims the block is left out altogether; an empty one would still cost the
    // column a second gap of 16.
    if (!jwt.dates.empty()) {
        auto* claims = new QWidget;
        claims->setObjectName(QStringLiteral("claims"));
        QVBoxLayout* rows = column(claims, 2);
        for (const JWTClaimDate& claim : jwt.dates) rows->addWidget(claimRow(claim, now));
        layout->addWidget(claims);
    }

    layout->addWidget(codeSection(QStringLiteral("Header"), header));
    layout->addWidget(codeSection(QStringLiteral("Payload"), payload));

    auto* note = plain(new VantrellSecondaryLabel(QCoreApplication::translate("JWTSummary", "Signature not verified"),
                                                  tertiaryOpacity));
    note->setObjectName(QStringLiteral("signatureNote"));
    layout->addWidget(note);
    // Spare height collects below the note instead of spreading the sections apart.
    layout->addStretch(1);
}

}  // namespace tinkerdesk::preview

#include "moc_JWTSummary.cpp"
