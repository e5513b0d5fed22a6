/*
 * Shows one certificate at a time in a widget tree that is built once and then refilled. Data
 * enters through CertificateDetail::setCertificate, which takes its wording from CertificateText
 * and hands it to the badge, the validity bar, the titled sections and the fingerprint rows. One
 * clock serves the tree: the badge samples it when a certificate is set, the strip whenever it
 * paints. Label colours are set explicitly, so the parts that own labels apply them in restyle,
 * once their children exist and again when changeEvent reports a restyle. DropHighlight stands
 * apart and holds no certificate data.
 */
#include "Tinkerdesk/Certificate/CertificateViews.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk::CertificateViews {

namespace Text = CertificateText;
namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;
using LiveUTF8::qt;

namespace {

// Used as it is for fills and outlines. Small text takes it through readableOnWell first, and the
// header symbol through symbolColor.
QColor accent() { return vantrell::VantrellAccent::tinkerdesk().dark; }

// Section titles and the quiet summary line are small text on the well: the
// accent's deep shade and the tertiary grey are lifted until they read
// there, in dark windows above all.
// The well is transparent over the window where it scrolls, so the text
// has to read on both.
QColor readableOnWell(const QColor& color, const QWidget* widget) {
    const QColor window = ChromeStyle::themed(VantrellThemeToken::background, widget);
    // The outer pass starts from the inner one's result, not from the raw colour, so what was
    // adjusted for the well is carried into the check against the window.
    return ReadableColor::against(ReadableColor::against(color, ChromeStyle::textBackground(widget)), window);
}

// Installs the widget's own layout, so call it once per widget: Qt refuses a second one. The
// margins are zeroed because the style's default margins would indent each nested part further.
QVBoxLayout* column(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Certificate names are arbitrary text. QLabel by default guesses whether a string is rich text,
// so a name that looks like HTML would be rendered instead of shown letter by letter. Without a
// parent, the label is adopted by the widget whose layout it joins.
QLabel* plainLabel(QWidget* parent = nullptr) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Sets no colour: the owner's restyle does that, since the shade depends on the theme of the
// widget the title sits in.
QLabel* sectionTitle(const QString& title) {
    auto* label = plainLabel();
    label->setText(title);
    Type::apply(label, Type::Style::sectionLabel);
    return label;
}

}  // namespace

Clock systemClock() {
    return [] { return std::chrono::system_clock::now(); };
}

// --- Status badge

StatusBadge::StatusBadge(QWidget* parent) : QWidget(parent) {
    // status_ still has its default value here, so the badge has a matching text and tint before
    // the first setStatus.
    const Text::BadgeLook look = Text::badge(status_);
    badge_ = new Badge(look.text, look.tint, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(badge_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StatusBadge::setStatus(const CertificateInfo::Status& status) {
    status_ = status;
    // Text and tint come from one look, so the badge cannot pair the wording of one status with
    // the colour of another.
    const Text::BadgeLook look = Text::badge(status);
    badge_->setText(look.text);
    badge_->setTint(look.tint);
}

// --- Validity strip

ValidityStrip::ValidityStrip(Clock clock, QWidget* parent) : QWidget(parent), clock_(std::move(clock)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // One pixel more than the marker, 8 for a marker of 7, leaves room for its smoothed edge.
    // sizeHint and minimumSizeHint return height(), so they depend on this call.
    setFixedHeight(static_cast<int>(markerSide) + 1);
}

void ValidityStrip::setPeriod(CertificateInfo::Date notBefore, CertificateInfo::Date notAfter) {
    // Only the two dates of info_ are ever filled in. The same period again asks for no repaint.
    if (info_.notBefore == notBefore && info_.notAfter == notAfter) return;
    info_.notBefore = notBefore;
    info_.notAfter = notAfter;
    update();
}

double ValidityStrip::fraction() const { return Text::validityFraction(info_, clock_()); }

QRectF ValidityStrip::trackRect() const {
    const qreal half = markerSide / 2;
    const QRectF bounds(rect());
    // Example: a strip 200 wide gives a track from 3.5 with a width of 193, so the marker's centre
    // can run from 3.5 to 196.5. A strip narrower than the marker gets a track of width zero, not
    // a negative one.
    return QRectF(half, bounds.center().y() - trackHeight / 2.0, std::max(0.0, bounds.width() - markerSide), trackHeight);
}

QSize ValidityStrip::sizeHint() const { return {200, height()}; }
QSize ValidityStrip::minimumSizeHint() const { return {static_cast<int>(markerSide) * 4, height()}; }

void ValidityStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;
    const QColor primary = ChromeStyle::textColor(this);
    QColor wash = primary;
    wash.setAlphaF(0.08);
    painter.setBrush(wash);
    painter.drawRoundedRect(track, radius, radius);

    // The clock is read once per paint, so the fill's length, its colour and the marker all
    // describe the same moment. At a fraction of 0.5 on a strip 200 wide, the fill is 96.5 wide
    // and the marker's centre lies at 100.
    const double done = fraction();
    const qreal fillWidth = track.width() * done;
    if (fillWidth > 0) {
        QColor fill = Text::validityFillIsRed(done) ? ChromeStyle::systemRed(vantrell::VantrellEnvironment::isDark(this))
                                                    : accent();
        fill.setAlphaF(Text::validityFillIsRed(done) ? 0.7 : 0.75);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(track.left(), track.top(), fillWidth, track.height()), radius, radius);
    }
    // Drawn last so that it covers the end of the fill. It is drawn even when there is no fill, at
    // the left end of the track.
    painter.setBrush(primary);
    const QPointF centre(track.left() + fillWidth, track.center().y());
    painter.drawEllipse(centre, markerSide / 2, markerSide / 2);
}

// --- Validity bar

ValidityBar::ValidityBar(Clock clock, QWidget* parent) : QWidget(parent) {
    auto* layout = column(this, 4);
    // The bar keeps no clock of its own: it is moved into the strip, the only part here that needs
    // the time.
    strip_ = new ValidityStrip(std::move(clock));
    layout->addWidget(strip_);
    auto* dates = new QHBoxLayout;
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(8);
    from_ = plainLabel();
    to_ = plainLabel();
    to_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {from_, to_}) Type::apply(label, Type::Style::subheadline, true);
    dates->addWidget(from_);
    dates->addStretch(1);
    dates->addWidget(to_);
    layout->addLayout(dates);
    // One element for assistive technologies: the strip and dates say it
    // together in the accessible name.
    setFocusPolicy(Qt::NoFocus);
    restyle();
}

void ValidityBar::setCertificate(const CertificateInfo& info) {
    strip_->setPeriod(info.notBefore, info.notAfter);
    // Locale and zone are read anew on each call and shared by both labels and the accessible
    // name, so what is spoken agrees with what is shown. A change to either appears with the next
    // certificate set.
    const QLocale locale;
    const TimeZone zone = TimeZone::current();
    from_->setText(Text::barDate(info.notBefore, locale, zone));
    to_->setText(Text::barDate(info.notAfter, locale, zone));
    setAccessibleName(Text::barAccessibleName(info, locale, zone));
}

void ValidityBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void ValidityBar::restyle() {
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    for (QLabel* label : {from_, to_}) ChromeStyle::setTextColor(label, secondary);
}

// --- Sections

DetailSection::DetailSection(QString title, bool labelled, QWidget* parent) : QWidget(parent), labelled_(labelled) {
    // labelled_ is settled at construction and decides the shape of every row. In an unlabelled
    // section Row::label stays null, so code that touches it has to check first. The rows get a
    // nested layout because they sit closer together than the title does to the first row.
    auto* layout = column(this, 4);
    title_ = sectionTitle(title);
    layout->addWidget(title_);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(2);
    layout->addLayout(rowsLayout_);
    restyle();
}

void DetailSection::setTitle(const QString& title) {
    if (title_->text() != title) title_->setText(title);
}

// Appends the row's widget to the layout, and setLines appends the returned Row to rows_, so both
// stay in the same order. The colours are set here because a row made after the last restyle would
// otherwise miss them.
DetailSection::Row DetailSection::makeRow() {
    Row row{new QWidget, nullptr, plainLabel()};
    auto* line = new QHBoxLayout(row.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    if (labelled_) {
        row.label = plainLabel();
        row.label->setFixedWidth(Text::labelWidth);
        row.label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        row.label->setFont(ChromeStyle::smallCodeFont());
        ChromeStyle::setTextColor(row.label, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
        line->addWidget(row.label, 0, Qt::AlignTop);
    }
    row.text->setFont(labelled_ ? ChromeStyle::smallCodeFont() : ChromeStyle::codeFont());
    row.text->setWordWrap(true);
    row.text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    row.text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ChromeStyle::setTextColor(row.text, ChromeStyle::textColor(this));
    row.text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without an alignment of its own the label is given the height its
    // wrapped lines need at its width, not the height of one line.
    line->addWidget(row.text, 1);
    rowsLayout_->addWidget(row.row);
    return row;
}

namespace {

// Counts UTF-16 units between spaces: "ab cdef" gives 4, and an empty string gives 0.
qsizetype longestRunWithoutSpace(const QString& text) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace

void DetailSection::setValue(Row& row, const QString& value) {
    // A run of exactly 24 characters stays in the label; 25 switch the row to the text view.
    const bool unbroken = longestRunWithoutSpace(value) > plainRunLimit;
    // The text view is made at most once per row and then kept, so a row that has needed both only
    // swaps which one is visible. It copies the label's font to look the same. The cast holds
    // because makeRow gives each row a QHBoxLayout.
    if (unbroken && !row.unbroken) {
        row.unbroken = new DataRowValue;
        row.unbroken->setFont(row.text->font());
        ChromeStyle::setTextColor(row.unbroken, ChromeStyle::textColor(this));
        static_cast<QHBoxLayout*>(row.row->layout())->addWidget(row.unbroken, 1, Qt::AlignTop);
    }
    if (unbroken) {
        row.unbroken->setText(value);
        // The label's text becomes the accessible name, so setLines has to update the label before
        // it calls setValue.
        row.unbroken->setAccessibleName(row.label ? row.label->text() : QString());
    } else if (row.text->text() != value) {
        row.text->setText(value);
    }
    row.text->setVisible(!unbroken);
    if (row.unbroken) row.unbroken->setVisible(unbroken);
}

// Rows are added but never removed. Going from five lines to three hides the last two rows, and
// going back to four fills the fourth again and shows it. rows_ is therefore at least as long as
// lines_ afterwards, which valueViews relies on when it indexes one by the other.
void DetailSection::setLines(const std::vector<Text::DetailLine>& lines) {
    if (lines == lines_ && rows_.size() >= lines.size()) return;
    lines_ = lines;
    while (rows_.size() < lines_.size()) rows_.push_back(makeRow());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool shown = i < lines_.size();
        if (shown) {
            if (rows_[i].label && rows_[i].label->text() != lines_[i].label) rows_[i].label->setText(lines_[i].label);
            setValue(rows_[i], lines_[i].value);
        }
        rows_[i].row->setVisible(shown);
    }
}

std::vector<QWidget*> DetailSection::valueViews() const {
    std::vector<QWidget*> views;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Row& row = rows_[i];
        // isHidden looks at the widget's own flag, which setValue sets, and not at whether it is
        // on screen. The answer is thus right before the window has been shown.
        views.push_back(row.unbroken && !row.unbroken->isHidden() ? static_cast<QWidget*>(row.unbroken) : row.text);
    }
    return views;
}

void DetailSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void DetailSection::restyle() {
    ChromeStyle::setTextColor(title_, readableOnWell(accent(), this));
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    const QColor primary = ChromeStyle::textColor(this);
    // Covers hidden rows too, since setLines may show them again later without setting their
    // colours.
    for (const Row& row : rows_) {
        if (row.label) ChromeStyle::setTextColor(row.label, secondary);
        ChromeStyle::setTextColor(row.text, primary);
        if (row.unbroken) ChromeStyle::setTextColor(row.unbroken, primary);
    }
}

// --- Detail

CertificateDetail::CertificateDetail(Clock clock, QWidget* parent) : QWidget(parent), clock_(std::move(clock)) {
    auto* layout = column(this, 4);
    header_ = new PaneHeader(Text::detailsTitle);
    layout->addWidget(header_);

    auto* content = new QWidget;
    auto* blocks = new QVBoxLayout(content);
    blocks->setContentsMargins(padding, padding, padding, padding);
    blocks->setSpacing(blockSpacing);

    blocks->addLayout(buildHeaderRow());
    // The builders fill in member pointers, and the calls run in the order the blocks appear on
    // screen. restyle uses several of those pointers, so it has to stay the last step of the
    // constructor.
    buildValidityAndSections(blocks);
    blocks->addWidget(buildFingerprints());

    summary_ = new DataRowValue;
    Type::apply(summary_, Type::Style::subheadline);
    blocks->addWidget(summary_);
    // Takes up the spare height, so a short certificate stays at the top instead of spreading its
    // blocks apart.
    blocks->addStretch(1);

    scroll_ = makeVerticalScroll();
    scroll_->setAccessibleName(QStringLiteral("Certificate"));
    scroll_->setWidget(content);
    // Has to come after setWidget, because QScrollArea turns the background fill on for the widget
    // it is given. With the fill on, the content would paint over the well.
    content->setAutoFillBackground(false);
    layout->addWidget(new EditorBox(scroll_), 1);
    restyle();
}

// Returns a layout without a parent. The caller must add it to another layout, which gives the
// widgets in it their parent.
QHBoxLayout* CertificateDetail::buildHeaderRow() {
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(8);
    symbol_ = new QLabel;
    symbol_->setFixedSize(symbolSize, symbolSize);
    symbol_->setAccessibleName(QString());
    head->addWidget(symbol_, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(2);
    title_ = new DataRowValue;
    Type::apply(title_, Type::Style::title3);
    names->addWidget(title_);
    issuer_ = plainLabel();
    issuer_->setWordWrap(true);
    issuer_->setFont(ChromeStyle::smallCodeFont());
    names->addWidget(issuer_);
    // The names take all spare width, which pushes the badge to the right edge.
    head->addLayout(names, 1);
    badge_ = new StatusBadge;
    head->addWidget(badge_, 0, Qt::AlignVCenter);
    return head;
}

void CertificateDetail::buildValidityAndSections(QVBoxLayout* blocks) {
    bar_ = new ValidityBar(clock_);
    blocks->addWidget(bar_);
    subject_ = new DetailSection(Text::subjectSection);
    issuerNames_ = new DetailSection(Text::issuerSection);
    key_ = new DetailSection(Text::keySection);
    // Zero is a placeholder count; setCertificate puts the real one in the title. This is the one
    // section without a label column, as alternative names are bare values.
    names_ = new DetailSection(Text::alternativeNamesTitle(0), false);
    usage_ = new DetailSection(Text::usageSection);
    endpoints_ = new DetailSection(Text::endpointsSection);
    for (DetailSection* section : {subject_, issuerNames_, key_, names_, usage_, endpoints_}) blocks->addWidget(section);
}

QWidget* CertificateDetail::buildFingerprints() {
    fingerprints_ = new QWidget;
    auto* prints = column(fingerprints_, 4);
    fingerprintsTitle_ = sectionTitle(Text::fingerprintsSection);
    prints->addWidget(fingerprintsTitle_);
    // The same label width as in DetailSection, so the fingerprint labels line up with those of
    // the sections above.
    sha256_ = new ValueRow(Text::sha256Label, QString(), Text::labelWidth);
    sha1_ = new ValueRow(Text::sha1Label, QString(), Text::labelWidth);
    prints->addWidget(sha256_);
    prints->addWidget(sha1_);
    return fingerprints_;
}

// Writes every part on each call, also with empty values, so nothing of the previous certificate
// stays behind. Parts that may have nothing to show are hidden as well, and the layout then closes
// their gap.
void CertificateDetail::setCertificate(const CertificateInfo& info) {
    header_->setDetail(info.isSelfSigned() ? std::optional<QString>(Text::selfSigned) : std::nullopt);
    title_->setText(Text::title(info));
    title_->setAccessibleName(Text::title(info));
    const QString issuer = qt(info.issuerString());
    if (issuer_->text() != issuer) issuer_->setText(issuer);
    // The status is worked out for this moment and kept. A certificate that expires while shown
    // changes its badge only when it is set again.
    badge_->setStatus(info.status(clock_()));
    bar_->setCertificate(info);
    subject_->setLines(Text::nameLines(info.subject));
    issuerNames_->setLines(Text::nameLines(info.issuer));
    key_->setLines(Text::keyLines(info));

    std::vector<Text::DetailLine> alternatives;
    for (const std::string& name : info.subjectAltNames) alternatives.push_back({QString(), qt(name)});
    names_->setTitle(Text::alternativeNamesTitle(alternatives.size()));
    names_->setLines(alternatives);
    names_->setVisible(!alternatives.empty());

    usage_->setLines(Text::usageLines(info));
    const std::vector<Text::DetailLine> endpoints = Text::endpointLines(info);
    endpoints_->setLines(endpoints);
    endpoints_->setVisible(!endpoints.empty());

    sha256_->setValue(qt(info.sha256));
    sha1_->setValue(qt(info.sha1));
    const std::optional<QString> summary = Text::summaryLine(info);
    summary_->setText(summary.value_or(QString()));
    summary_->setVisible(summary.has_value());
}

void CertificateDetail::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void CertificateDetail::restyle() {
    // The colour is part of the rendered pixmap, so a theme change needs a new one.
    symbol_->setPixmap(vantrell::VantrellSymbols::pixmap(Text::headerSymbol, symbolSize,
                                                         vantrell::VantrellStyle::symbolColor(accent(), this),
                                                         vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    ChromeStyle::setTextColor(fingerprintsTitle_, readableOnWell(accent(), this));
    ChromeStyle::setTextColor(title_, ChromeStyle::textColor(this));
    ChromeStyle::setTextColor(issuer_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
    ChromeStyle::setTextColor(summary_, readableOnWell(ChromeStyle::themed(VantrellThemeToken::textTertiary, this), this));
}

// --- Drop highlight

DropHighlight::DropHighlight(QWidget* target) : FeedbackOverlay(target) {
    // Lets the pointer reach the target underneath. The overlay starts hidden, so whoever owns it
    // has to show it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void DropHighlight::place() {
    if (target()) setGeometry(target()->rect());
}

void DropHighlight::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the outline moves in by half the line, 1 for a line of 2,
    // and is not cut off at the widget's edge. Its radius shrinks by the same amount, from 6 to 5,
    // which puts the stroke's outer edge on the wash's corner.
    const qreal half = lineWidth / 2;
    const QRectF outline = QRectF(rect()).adjusted(half, half, -half, -half);
    QColor wash = accent();
    wash.setAlphaF(washOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    // Dashes of 6 on a line of 2 become a pattern of 3 and 3.
    QPen pen(accent(), lineWidth);
    // Qt counts dashes in line widths.
    pen.setDashPattern({dashLength / lineWidth, dashLength / lineWidth});
    // Qt's default square cap would lengthen each dash by half a line width at both ends, making 8
    // on and 4 off instead of 6 and 6.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, cornerRadius - half, cornerRadius - half);
}

}  // namespace tinkerdesk::CertificateViews

#include "moc_CertificateViews.cpp"
