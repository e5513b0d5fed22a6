// The certificate and token summaries as built: which sections and rows
// appear for which certificate or token, badges that never shrink, the dot
// grid's one path, and the pictures of a chain and a token in light and
// dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPainterPath>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <memory>

#include "PreviewExtension/Summary/CertificateSummary.h"
#include "PreviewExtension/Summary/JWTSummary.h"
#include "PreviewExtension/Views/CodeTextView.h"
#include "ScreenSnapshotSupport.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk::preview {
namespace {

using namespace std::chrono;
using SummaryText::BadgeColor;

constexpr std::int64_t day = 86'400;
constexpr std::int64_t moment = 1'767'000'000;  // the moment every view is drawn at

// A fixed time and not the clock's, so day counts, badges and pictures come out the same on every
// run.
system_clock::time_point now() { return system_clock::time_point(seconds(moment)); }

// Fills in everything but the alternative names, which stay empty; a test that needs another key
// or names changes the copy it gets back.
CertificateInfo certificate(std::vector<NameAttribute> subject, std::vector<NameAttribute> issuer, std::int64_t from,
                            std::int64_t to) {
    CertificateInfo cert;
    cert.subject = std::move(subject);
    cert.issuer = std::move(issuer);
    cert.notBefore = sys_seconds(seconds(from));
    cert.notAfter = sys_seconds(seconds(to));
    cert.publicKeyAlgorithm = "EC P-256";
    cert.publicKeyBits = 256;
    cert.signatureAlgorithm = "ECDSA with SHA-256";
    cert.serialNumber = "01:9A:3F";
    cert.sha256 = "5E:3A:91:0C:7D:22:B4:18:E9:6F:03:AA:51:C7:80:2D:4B:19:E6:F0:38:7A:C2:95:0E:61:DB:44:8F:13:A7:5C";
    cert.sha1 = "A1:B2:C3:D4:E5:F6:07:18:29:3A:4B:5C:6D:7E:8F:90:A1:B2:C3:D4";
    return cert;
}

// A leaf with 29 days left, its intermediate long expired, and a
// self-signed root.
std::vector<CertificateInfo> chain() {
    // The extra 3,600 seconds put the end an hour past the 29th day, so the count of whole days is
    // 29 without sitting right on an edge. That is one day short of a green badge.
    CertificateInfo leaf = certificate({{"O", "Example"}, {"OU", "Web"}, {"OU", "Edge"}, {"CN", "www.example.test"}},
                                       {{"O", "Example"}, {"CN", "Example Intermediate"}}, moment - 60 * day,
                                       moment + 29 * day + 3600);
    leaf.subjectAltNames = {"DNS:www.example.test", "DNS:example.test", "IP:192.0.2.7"};
    // Its issuer has no common name, so the issuer line has to show the whole name. It ended
    // exactly 12 days before the drawing moment.
    CertificateInfo intermediate =
        certificate({{"O", "Example"}, {"CN", "Example Intermediate"}}, {{"C", "NL"}, {"O", "Example Root Authority"}},
                    moment - 800 * day, moment - 12 * day);
    intermediate.publicKeyAlgorithm = "RSA";
    intermediate.publicKeyBits = 2048;
    // Subject and issuer are equal, which makes this the self-signed case.
    CertificateInfo root = certificate({{"C", "NL"}, {"O", "Example Root Authority"}},
                                       {{"C", "NL"}, {"O", "Example Root Authority"}}, moment - 2000 * day,
                                       moment + 3000 * day);
    // Leaves the key's size unknown, so the key row must show the algorithm alone.
    root.publicKeyBits.reset();
    return {leaf, intermediate, root};
}

// Searches the whole tree below the widget, not just its direct children. The result is a list of
// complete label texts, so contains() and count() on it match a whole label and not a part of one.
QStringList texts(const QWidget* widget) {
    QStringList list;
    for (const QLabel* label : widget->findChildren<QLabel*>()) list << label->text();
    return list;
}

// The issuer section is left out when the certificate is self-signed, and the names section when
// there are no alternative names; the key section is there for all three. Building a summary is
// enough to check this, so no window is shown.
TEST(PreviewCertificateSummary, SectionsFollowTheCertificate) {
    const std::vector<CertificateInfo> certs = chain();
    const struct {
        std::size_t index;
        const char* issuerLine;
        bool issuerSection;
        bool namesSection;
        const char* badge;
        BadgeColor color;
        const char* key;
    } cases[] = {
        {0, "Issued by Example Intermediate", true, true, "VALID \u00B7 29d left", BadgeColor::orange, "EC P-256 \u00B7 256 bits"},
        {1, "Issued by C=NL, O=Example Root Authority", true, false, "EXPIRED 12d ago", BadgeColor::red, "RSA \u00B7 2048 bits"},
        {2, "Self-signed", false, false, "VALID \u00B7 3000d left", BadgeColor::green, "EC P-256"},
    };
    for (const auto& c : cases) {
        CertificateSummary summary(certs[c.index], now());
        const QStringList shown = texts(&summary);
        const auto* issuer = summary.findChild<QWidget*>(QStringLiteral("issuerLine"));
        ASSERT_NE(issuer, nullptr);
        EXPECT_EQ(issuer->accessibleName(), QString::fromUtf8(c.issuerLine));
        // The tool tip holds the full issuer name even where the line shows just the common name,
        // as for the leaf.
        EXPECT_EQ(issuer->toolTip(), QString::fromStdString(certs[c.index].issuerString()));
        EXPECT_EQ(shown.contains(QStringLiteral("ISSUER")), c.issuerSection) << c.index;
        EXPECT_EQ(shown.contains(QStringLiteral("SUBJECT ALTERNATIVE NAMES")), c.namesSection) << c.index;
        EXPECT_TRUE(shown.contains(QStringLiteral("KEY & SIGNATURE"))) << c.index;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.key))) << c.index;
        const Badge* badge = summary.findChild<Badge*>();
        // An assertion and not an expectation, because the next lines use the pointer.
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->text(), QString::fromUtf8(c.badge));
        EXPECT_EQ(badge->badgeColor(), c.color);
    }
}

// The leaf's subject has two OU attributes. Both must get a row of their own, in the certificate's
// order, and not be merged or overwritten as they would be in a map keyed by name.
TEST(PreviewCertificateSummary, RepeatedNamesKeepOneRowEachInOrder) {
    CertificateSummary summary(chain()[0], now());
    const QStringList shown = texts(&summary);
    const auto web = shown.indexOf(QStringLiteral("Web"));
    const auto edge = shown.indexOf(QStringLiteral("Edge"));
    // indexOf gives -1 for a missing text, and -1 would pass the order check below, so both have
    // to be found first.
    ASSERT_GE(web, 0);
    ASSERT_GE(edge, 0);
    EXPECT_LT(web, edge);
    // The leaf's issuer has no OU, so the two labels both come from the subject.
    EXPECT_EQ(shown.count(QStringLiteral("OU")), 2);
}

// A reader may want to copy values but not captions. The loop checks only the texts named here; a
// label with another text passes without a check, and so would a named text that isn't shown at
// all.
TEST(PreviewCertificateSummary, ValuesAreSelectableAndLabelsAreNot) {
    CertificateSummary summary(chain()[0], now());
    for (const QLabel* label : summary.findChildren<QLabel*>()) {
        const bool selectable = label->textInteractionFlags() & Qt::TextSelectableByMouse;
        const QString text = label->text();
        if (text == QStringLiteral("SHA-256") || text == QStringLiteral("OU") || text == QStringLiteral("SUBJECT")) {
            EXPECT_FALSE(selectable) << text.toStdString();
        }
        if (text == QStringLiteral("www.example.test") || text == QStringLiteral("DNS:example.test") ||
            text == QStringLiteral("Edge") || text == QStringLiteral("01:9A:3F")) {
            EXPECT_TRUE(selectable) << text.toStdString();
        }
    }
}

// The start and end are given relative to the moment of drawing. In the first case 50 of 100
// seconds have passed, giving 0.5. The bar agrees with SummaryText::validityFraction on periods
// that are empty, reversed or exactly over.
TEST(PreviewValidityBar, FractionAtThePeriodsEdges) {
    const struct {
        std::int64_t from, to;
        double fraction;
    } cases[] = {
        {moment - 50, moment + 50, 0.5},
        {moment, moment, 1},             // an empty period is full
        {moment + 10, moment - 10, 1},   // a reversed one too
        {moment + 1, moment + 100, 0},   // not yet valid: empty
        {moment - 100, moment, 1},       // exactly at the end: full
    };
    for (const auto& c : cases) {
        const ValidityBar bar(certificate({{"CN", "a"}}, {{"CN", "a"}}, c.from, c.to), now());
        EXPECT_DOUBLE_EQ(bar.fraction(), c.fraction) << c.from - moment << ".." << c.to - moment;
        EXPECT_TRUE(bar.accessibleName().startsWith(QStringLiteral("Valid from "))) << bar.accessibleName().toStdString();
    }
}

// The row is 120 pixels wide, far less than both texts need. The neighbour can wrap and takes all
// the stretch, so the layout has a reason to squeeze the badge; the badge must still get at least
// its preferred width.
TEST(PreviewBadge, KeepsItsWholeTextInANarrowRow) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* neighbour = new QLabel(QStringLiteral("A neighbour that could take every pixel of the row"));
    neighbour->setWordWrap(true);
    layout->addWidget(neighbour, 1);
    auto* badge = new Badge(QStringLiteral("NOT YET VALID \u00B7 12345d"), BadgeColor::orange);
    layout->addWidget(badge);
    row.resize(120, 60);
    row.show();
    // The layout sets the children's widths once the shown row's events are handled; read earlier,
    // the badge's width would say nothing.
    QApplication::processEvents();
    EXPECT_GE(badge->width(), badge->sizeHint().width());
    // The preferred width has to exceed the bare text, which leaves room for padding around it.
    EXPECT_GT(badge->sizeHint().width(), QFontMetrics(badge->font()).horizontalAdvance(badge->text()));
    EXPECT_NE(Badge::color(BadgeColor::orange, false), Badge::color(BadgeColor::green, false));
}

// Each dot is a closed figure of its own within one path, so 28 by 28 at spacing 14 gives four
// polygons. The second number is a diameter: 1.1 reaches 0.55 to each side, so the bounds run from
// 6.45 to 21.55. A width of 7 is half a spacing and gets no dot.
TEST(PreviewDotGrid, OnePathOfEveryDot) {
    const DotGrid grid(14, 1.1);
    const QPainterPath four = grid.path(QSizeF(28, 28));
    EXPECT_EQ(four.toSubpathPolygons().size(), 4);
    for (const QPointF centre : {QPointF(7, 7), QPointF(21, 7), QPointF(7, 21), QPointF(21, 21)})
        EXPECT_TRUE(four.contains(centre)) << centre.x() << "," << centre.y();
    EXPECT_NEAR(four.boundingRect().left(), 7 - 0.55, 1e-6);
    EXPECT_NEAR(four.boundingRect().right(), 21 + 0.55, 1e-6);
    EXPECT_TRUE(grid.path(QSizeF(7, 300)).isEmpty());
    // The grid lets mouse events through to whatever lies beneath it.
    EXPECT_TRUE(grid.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(PreviewDotGrid, PaintedDotsAreThePathsPixels) {
    // The grid paints its dots one by one for speed; the pixels must be the
    // ones the single path gives.
    QWidget surface;
    surface.resize(100, 70);
    // Both ways draw on a white image of the same size with the same spacing and diameter, so any
    // difference in the pixels comes from the way of drawing alone.
    const auto render = [&](bool onePath) {
        QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (onePath) {
            // A new painter on an image has antialiasing off, and without it these small dots
            // would get hard edges that differ from the grid's own.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(DotGrid::path(QSizeF(surface.size()), 14, 1.1), primaryColor(&surface, DotGrid::opacity));
        } else {
            DotGrid::paint(painter, &surface, 14, 1.1);
        }
        return image;
    };
    const QImage dots = render(false);
    EXPECT_EQ(dots, render(true));
    // Guards against an empty pass: two blank images would be equal as well. Pixel (7, 7) touches
    // the first dot, whose centre is at 7, 7.
    EXPECT_NE(dots.pixel(7, 7), qRgb(255, 255, 255));
}

// Each time is given twice, because the summary takes its badge from the single fields and its
// claim rows from the list of dates. The two must agree, or a test would be checking a token that
// can't exist.
DecodedJWT threeClaims() {
    DecodedJWT jwt;
    jwt.algorithm = "HS256";
    jwt.issuedAt = jwtInstant(moment - 3600);
    jwt.notBefore = jwtInstant(moment - 60);
    jwt.expiresAt = jwtInstant(1e300);
    jwt.dates = {{"iat", "Issued At", jwtInstant(moment - 3600)},
                 {"nbf", "Not Before", jwtInstant(moment - 60)},
                 {"exp", "Expires", jwtInstant(1e300)}};
    return jwt;
}

// Passes no highlights, so the block shows plain text and the test doesn't depend on any
// colouring.
HighlightedCode code(const char* text) { return highlightedCode(QString::fromUtf8(text), {}); }

// Checks a full token first, then the same token stripped down, to show which parts vanish and
// which stay with a replacement text.
TEST(PreviewJWTSummary, ClaimRowsBadgeAndBlocks) {
    DecodedJWT jwt = threeClaims();
    JWTSummary summary(jwt, code("{\n  \"alg\": \"HS256\"\n}"), code("{\n  \"sub\": \"1234\"\n}"), jwtInstant(moment));
    // An "exp" of 1e300 is far ahead: in force, and its row shows the number.
    EXPECT_EQ(summary.badge()->text(), QStringLiteral("Valid"));
    EXPECT_EQ(summary.badge()->badgeColor(), BadgeColor::green);
    const auto* claims = summary.findChild<QWidget*>(QStringLiteral("claims"));
    ASSERT_NE(claims, nullptr);
    QStringList rows;
    // Only direct children count as rows; a deeper search would also return the labels inside each
    // row and spoil the count.
    for (const QWidget* row : claims->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        rows << row->accessibleName();
    // Has to stop the test when it fails, since the rows are read by index right after it.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Issued At "))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("Not Before "))) << rows[1].toStdString();
    EXPECT_EQ(rows[2], QStringLiteral("Expires 1e+300"));
    QStringList blocks;
    for (const CodeBlock* block : summary.findChildren<CodeBlock*>()) blocks << block->accessibleName();
    EXPECT_EQ(blocks, (QStringList{QStringLiteral("JWT header"), QStringLiteral("JWT payload")}));
    EXPECT_TRUE(texts(&summary).contains(QStringLiteral("Signature not verified")));

    // The first summary has been checked by now, so the token can be changed for a second one. An
    // exp equal to the drawing moment already counts as expired.
    jwt.dates.clear();
    jwt.algorithm.reset();
    jwt.expiresAt = jwtInstant(moment);
    JWTSummary bare(jwt, code("{}"), code("{}"), jwtInstant(moment));
    // With no dates the whole claims widget is left out and not kept as an empty box, whereas a
    // missing algorithm keeps its label with a text that says so.
    EXPECT_EQ(bare.findChild<QWidget*>(QStringLiteral("claims")), nullptr);
    EXPECT_EQ(bare.findChild<QLabel*>(QStringLiteral("algorithm"))->text(), QStringLiteral("No algorithm"));
    EXPECT_EQ(bare.badge()->text(), QStringLiteral("Expired"));
}

TEST(PreviewJWTSummary, ATextTooLongForABlockScrollsInACodeView) {
    // At the limit a block still lays the text out; past it, a code view
    // draws what is on screen and scrolls sideways.
    for (const qsizetype length : {CodeBlock::longestText, CodeBlock::longestText + 1}) {
        // Names the length in the message of any failure, since both passes run the same checks.
        SCOPED_TRACE(length);
        // The two quotation marks count towards the length, hence the 2 taken off: the text is
        // exactly as long as the limit, or one character longer.
        const QString text = QStringLiteral("\"") + QString(length - 2, QLatin1Char('x')) + QStringLiteral("\"");
        // The section comes back without a parent, so the test has to own and delete it.
        std::unique_ptr<QWidget> section(codeSection(QStringLiteral("Payload"), HighlightedCode{text, {}}));
        const auto* block = section->findChild<CodeBlock*>();
        const auto* view = section->findChild<CodeTextView*>();
        const bool scrolls = length > CodeBlock::longestText;
        // Exactly one of the two widgets may exist, and which one depends on the length alone.
        ASSERT_EQ(block == nullptr, scrolls);
        ASSERT_EQ(view == nullptr, !scrolls);
        if (view) {
            EXPECT_EQ(view->textView()->text(), text);
            EXPECT_EQ(view->textView()->accessibleName(), QStringLiteral("JWT payload"));
            // One line: as high as a row and the scroll bar, never the most.
            EXPECT_LT(view->height(), longCodeHeight);
            // The scroll bar's range depends on the laid-out width, so the section gets a narrow
            // width and must be on screen before the range is read.
            section->resize(400, section->sizeHint().height());
            section->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(section.get()));
            EXPECT_GT(view->textView()->horizontalScrollBar()->maximum(), 0);
        }
    }
    // Many lines stop at the most.
    QString lines;
    // Each line has 8 characters with its line break, so this makes 160,000 characters in 20,000
    // rows, enough for the code view to be chosen and its height to reach the cap.
    for (int i = 0; i < 20'000; ++i) lines += QStringLiteral("\"line\",\n");
    std::unique_ptr<QWidget> tall(codeSection(QStringLiteral("Payload"), HighlightedCode{lines, {}}));
    ASSERT_TRUE(tall->findChild<CodeTextView*>());
    EXPECT_EQ(tall->findChild<CodeTextView*>()->height(), longCodeHeight);
}

// Draws the view once in each theme, reads both pictures back from the snapshot folder and checks
// that each has the right brightness. An assertion that fails in here ends this function but not
// the test that called it.
void expectBothThemes(QWidget* view, QSize size, const QString& name) {
    // The host centres its view at the view's own size: the preview's
    // window gives the summaries its whole width.
    view->setFixedSize(size);
    const QString folder = testing::snapshotFolder();
    ASSERT_TRUE(vantrell::VantrellSnapshot::renderBoth(view, size, name, folder)) << name.toStdString();
    const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
    const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
    // The sampled point, 2 pixels from the left and 2 from the bottom, lies inside the pages'
    // 16-pixel margin, so it shows bare background and no content. On the grey scale from 0 to
    // 255, light must be above 128 and dark below it.
    EXPECT_GT(qGray(light.pixel(2, size.height() - 2)), 128);
    EXPECT_LT(qGray(dark.pixel(2, size.height() - 2)), 128);
}

// Two pages built by hand: all three certificates of the chain one below the other, then a token
// without an expiry. Widgets added to a layout belong to its page and are deleted with it.
TEST(PreviewSummarySnapshots, ChainAndTokenInLightAndDark) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    const std::vector<CertificateInfo> certs = chain();
    for (std::size_t index = 0; index < certs.size(); ++index) {
        // Puts a line between neighbours, so none stands above the first certificate.
        if (index > 0) {
            auto* hairline = new QFrame;
            hairline->setFrameShape(QFrame::HLine);
            layout->addWidget(hairline);
        }
        layout->addWidget(new CertificateSummary(certs[index], now()));
    }
    // Takes up the height that is left over, so the summaries stay together at the top instead of
    // spreading over the fixed page.
    layout->addStretch(1);
    expectBothThemes(&page, QSize(760, 1500), QStringLiteral("preview-certificate-chain"));

    QWidget tokenPage;
    auto* tokenLayout = new QVBoxLayout(&tokenPage);
    tokenLayout->setContentsMargins(16, 16, 16, 16);
    // Three claims, one of them a date, and no "exp".
    DecodedJWT jwt;
    jwt.algorithm = "HS256";
    // No exp is set, so the badge has to read "No expiry". The issue time is 1,766,996,400, an
    // hour before the drawing moment, and is the same number as the "iat" in the payload text
    // below.
    jwt.issuedAt = jwtInstant(moment - 3600);
    jwt.dates = {{"iat", "Issued At", jwtInstant(moment - 3600)}};
    tokenLayout->addWidget(new JWTSummary(
        jwt, code("{\n  \"alg\": \"HS256\",\n  \"typ\": \"JWT\"\n}"),
        code("{\n  \"sub\": \"1234567890\",\n  \"name\": \"Ada\",\n  \"iat\": 1766996400\n}"), jwtInstant(moment)));
    tokenLayout->addStretch(1);
    expectBothThemes(&tokenPage, QSize(760, 560), QStringLiteral("preview-token-no-expiry"));
    EXPECT_EQ(tokenPage.findChild<JWTSummary*>()->badge()->text(), QStringLiteral("No expiry"));
}

}  // namespace
}  // namespace tinkerdesk::preview
