/*
 * Builds the widget tree for one certificate, top to bottom: a header with seal, names and badge,
 * the validity bar, then titled sections of label and value rows. The constructor does all the
 * work from the certificate and a single moment, which it passes to both the badge and the bar so
 * that they agree. Sections are columns that callers fill through the layout they get back, and
 * rows come from detailRow. The small private widgets handle what stock labels do not: wrapping
 * without spare height, the bar's drawing and cutting a line in the middle.
 */
#include "PreviewExtension/Summary/CertificateSummary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "PreviewExtension/Views/PreviewStyle.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellSystemColors.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk::preview {

namespace {

using vantrell::VantrellSecondaryLabel;

// A wrapping label whose least height is one line: Qt's own guess wraps it
// at a narrow width, and the row then keeps that many lines' height at any
// width; the height for the actual width comes from heightForWidth.
class WrappingLabel final : public QLabel {
public:
    using QLabel::QLabel;
    // Four average characters wide and one line high: low enough for a layout to narrow the label
    // and let it wrap, instead of forcing the window wider.
    QSize minimumSizeHint() const override { return QSize(fontMetrics().averageCharWidth() * 4, fontMetrics().height()); }
    // One unwrapped line: what the row grows toward before any surplus.
    QSize sizeHint() const override {
        const QMargins margins = contentsMargins();
        return QSize(fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2 * margin(),
                     fontMetrics().height() + margins.top() + margins.bottom() + 2 * margin());
    }
};

// Certificate texts come from the file, so they are shown as plain text; otherwise a value that
// looks like markup would be rendered as rich text. Wrapping matters too, since long values such
// as fingerprints have to fit the width at hand.
QLabel* selectable(const QString& text) {
    auto* label = new WrappingLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

// A section: its label, then its content 4 apart.
QVBoxLayout* section(QVBoxLayout* parent, const QString& title) {
    // The section widget owns the returned layout and is itself taken over by the parent's widget,
    // so callers add rows to the result and delete nothing.
    auto* widget = new QWidget;
    QVBoxLayout* layout = column(widget, 4);
    layout->addWidget(sectionLabel(title));
    parent->addWidget(widget);
    return layout;
}

// Adds one row per attribute in the order given, and a name that occurs twice gets two rows. The
// rows sit in their own column because they are 2 apart, while the section keeps 4 below its
// label.
void addPairs(QVBoxLayout* sectionLayout, const std::vector<NameAttribute>& pairs) {
    auto* rows = new QWidget;
    QVBoxLayout* layout = column(rows, 2);
    for (const NameAttribute& pair : pairs)
        layout->addWidget(detailRow(QString::fromStdString(pair.name), QString::fromStdString(pair.value)));
    sectionLayout->addWidget(rows);
}

// The capsule, the elapsed part and the marker, coloured at paint.
class Track final : public QWidget {
public:
    explicit Track(double fraction) : fraction_(fraction) {
        setFixedHeight(ValidityBar::barHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    // Drawn back to front: the pale capsule, the elapsed part, then the marker. At a width of 200
    // and a fraction of 0.25 the elapsed part is 50 wide, and the 7-wide marker is centred on its
    // end, from 46.5 to 53.5. Colours are looked up on each paint, so a change of theme needs only
    // a repaint.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal w = width();
        const qreal h = ValidityBar::barHeight;
        const qreal radius = h / 2;
        painter.setBrush(primaryColor(this, 0.08));
        painter.drawRoundedRect(QRectF(0, 0, w, h), radius, radius);
        // A fraction of 1 or more means that the period has run out, and the elapsed part turns
        // from the accent to red.
        QColor elapsed = fraction_ >= 1
                             ? vantrell::VantrellSystemColors::color(vantrell::VantrellSystemColor::red,
                                                                      vantrell::VantrellEnvironment::isDark(this))
                             : PreviewStyle::previewAccent();
        elapsed.setAlphaF(fraction_ >= 1 ? 0.7 : 0.75);
        painter.setBrush(elapsed);
        painter.drawRoundedRect(QRectF(0, 0, w * fraction_, h), radius, radius);
        painter.setBrush(primaryColor(this));
        painter.drawEllipse(QRectF(w * fraction_ - h / 2, 0, h, h));
    }

private:
    double fraction_;
};

// One line in the secondary style, cut in the middle when it does not fit.
class MiddleElidedLine final : public QWidget {
public:
    // The Ignored policy lets the layout give the line whatever width is left, so a long issuer
    // does not push the badge out. The accessible name keeps the full text, however much of it is
    // cut on screen.
    explicit MiddleElidedLine(QString text) : text_(std::move(text)) {
        setFont(PreviewStyle::smallMonoFont());
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAccessibleName(text_);
    }
    const QString& text() const { return text_; }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return QSize(metrics.horizontalAdvance(text_), metrics.height());
    }
    // No least width: the line may shrink to nothing, and only its height is insisted on.
    QSize minimumSizeHint() const override { return QSize(0, QFontMetrics(font()).height()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(PreviewStyle::secondaryText(this));
        // The cut is worked out from the current width on each paint, so it follows resizing, and
        // text_ itself stays whole.
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetrics(font()).elidedText(text_, Qt::ElideMiddle, width()));
    }

private:
    QString text_;
};

}  // namespace

// --- Status badge

CertificateStatusBadge::CertificateStatusBadge(const CertificateInfo::Status& status, QWidget* parent) : QWidget(parent) {
    // The look is chosen once from the status passed in. The spoken name goes to both the inner
    // badge and this widget, replacing the name the badge takes from its visible text.
    const SummaryText::BadgeLook look = SummaryText::certificateBadge(status);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    badge_ = new Badge(look.text, look.color);
    badge_->setAccessibleName(look.accessibleName);
    layout->addWidget(badge_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(look.accessibleName);
}

// --- Validity bar

ValidityBar::ValidityBar(const CertificateInfo& cert, std::chrono::system_clock::time_point now, QWidget* parent)
    : QWidget(parent), fraction_(SummaryText::validityFraction(cert, now)) {
    QVBoxLayout* layout = column(this, 4);
    layout->addWidget(new Track(fraction_));

    // Locale and zone are read once and used for the visible dates and the spoken name alike, so
    // the two cannot disagree.
    const std::string locale = SummaryText::userLocaleName();
    const TimeZone zone = TimeZone::current();
    auto* dates = new QWidget;
    auto* row = new QHBoxLayout(dates);
    row->setContentsMargins(0, 0, 0, 0);
    for (const CertificateInfo::Date date : {cert.notBefore, cert.notAfter}) {
        auto* label = new VantrellSecondaryLabel(SummaryText::validityDate(date, locale, zone));
        label->setFont(PreviewStyle::chipFont());
        row->addWidget(label);
        // The stretch goes in after the first label only and pushes the dates to opposite ends.
        // The count is needed when both dates are equal: at the second label the row already holds
        // three items, so no second stretch is added.
        if (date == cert.notBefore && row->count() == 1) row->addStretch(1);
    }
    layout->addWidget(dates);

    setAccessibleName(SummaryText::validityAccessibleName(SummaryText::defaultDateTime(cert.notBefore, locale, zone),
                                                          SummaryText::defaultDateTime(cert.notAfter, locale, zone)));
}

// --- Rows

QWidget* detailRow(const QString& label, const QString& value) {
    auto* row = new QWidget;
    // The row carries the same font as its two labels.
    row->setFont(PreviewStyle::smallMonoFont());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Both texts share one font and start at the top, so their first
    // baselines meet.
    auto* name = new VantrellSecondaryLabel(label);
    name->setTextFormat(Qt::PlainText);
    name->setFont(PreviewStyle::smallMonoFont());
    // A fixed label width lines up the values of separate rows, which share no grid.
    name->setFixedWidth(labelColumnWidth);
    // Only a label longer than its column wraps: a wrapping label asks for
    // the height of its narrowest wrap, which would open gaps under short ones.
    name->setWordWrap(QFontMetrics(name->font()).horizontalAdvance(label) > labelColumnWidth);
    name->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* shown = selectable(value);
    shown->setFont(PreviewStyle::smallMonoFont());
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fresh policy comes without the height-for-width flag that a wrapping label needs, so it is
    // set again before the policy is replaced. Without it the layout would not ask how high the
    // value is at its actual width, and wrapped lines would be cut.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    shown->setSizePolicy(policy);
    layout->addWidget(name, 0, Qt::AlignTop);
    // The stretch of 1 against the label's 0 gives the value all the remaining width.
    layout->addWidget(shown, 1, Qt::AlignTop);
    // Label and value are also joined on the row, so that a screen reader can read them as one
    // phrase.
    row->setAccessibleName(label + QLatin1Char(' ') + value);
    return row;
}

// --- Summary

CertificateSummary::CertificateSummary(const CertificateInfo& cert, std::chrono::system_clock::time_point now,
                                       QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* layout = column(this, 16);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(12);
    auto* seal = new QLabel;
    // Rendered once for the accent and pixel ratio in force at construction; unlike the bar, the
    // seal is not redrawn from them later.
    seal->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("checkmark.seal.fill"), 26,
                                                      PreviewStyle::previewAccent(), vantrell::VantrellSymbols::Weight::regular,
                                                      devicePixelRatioF()));
    seal->setFixedSize(26, 26);
    headerRow->addWidget(seal, 0, Qt::AlignVCenter);

    auto* names = new QWidget;
    QVBoxLayout* namesLayout = column(names, 2);
    auto* title = selectable(SummaryText::certificateTitle(cert));
    QFont titleFont = vantrell::VantrellType::font(vantrell::VantrellType::Style::title3);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    // At most two lines: the height of two, the rest cut.
    title->setMaximumHeight(2 * QFontMetrics(titleFont).lineSpacing());
    title->setObjectName(QStringLiteral("certificateTitle"));
    namesLayout->addWidget(title);
    auto* issuerLine = new MiddleElidedLine(SummaryText::issuerLine(cert));
    issuerLine->setObjectName(QStringLiteral("issuerLine"));
    // The line may be cut in the middle, so the tooltip carries the certificate's issuer string.
    issuerLine->setToolTip(QString::fromStdString(cert.issuerString()));
    namesLayout->addWidget(issuerLine);
    // The names take the spare width, which keeps the badge at the right edge.
    names->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    headerRow->addWidget(names, 1, Qt::AlignVCenter);
    headerRow->addSpacing(8);
    headerRow->addWidget(new CertificateStatusBadge(cert.status(now)), 0, Qt::AlignVCenter);
    layout->addWidget(header);

    layout->addWidget(new ValidityBar(cert, now));

    addPairs(section(layout, QStringLiteral("Subject")), cert.subject);
    // A self-signed certificate names itself as issuer, so the section would only repeat the
    // subject.
    if (!SummaryText::isSelfSigned(cert)) addPairs(section(layout, QStringLiteral("Issuer")), cert.issuer);
    if (!cert.subjectAltNames.empty()) {
        // This names is the section's layout and hides the header widget of the same name until
        // the block ends. The section is made only when there are entries, so no heading stands
        // over nothing.
        QVBoxLayout* names = section(layout, QStringLiteral("Subject alternative names"));
        for (const std::string& name : cert.subjectAltNames) {
            auto* text = selectable(QString::fromStdString(name));
            text->setFont(PreviewStyle::smallMonoFont());
            names->addWidget(text);
        }
    }
    // From here on the sections are added whatever the certificate holds; an empty text gives a
    // row with its label alone.
    QVBoxLayout* key = section(layout, QStringLiteral("Key & signature"));
    key->addWidget(detailRow(QStringLiteral("Public key"), SummaryText::publicKeyText(cert)));
    key->addWidget(detailRow(QStringLiteral("Signature"), QString::fromStdString(cert.signatureAlgorithm)));
    key->addWidget(detailRow(QStringLiteral("Serial"), QString::fromStdString(cert.serialNumber)));
    QVBoxLayout* prints = section(layout, QStringLiteral("Fingerprints"));
    prints->addWidget(detailRow(QStringLiteral("SHA-256"), QString::fromStdString(cert.sha256)));
    prints->addWidget(detailRow(QStringLiteral("SHA-1"), QString::fromStdString(cert.sha1)));
    // Height the rows' wrapping leaves over goes below the summary, never
    // between its rows.
    layout->addStretch(1);
}

}  // namespace tinkerdesk::preview

#include "moc_CertificateSummary.cpp"
