/*
 * Drives the certificate screen through the app's model and checks what its widgets, its state,
 * the pasteboard and the alerts hold afterwards. Text enters through the tool's state, a file
 * import or a drop; the result is computed, and the screen then shows the hint, an error or the
 * detail pane. Part of this happens later on the event loop or in the background, so tests settle
 * or wait before they read the widgets. The clock of a routed screen is fixed, which keeps day
 * counts and reports repeatable.
 */
#include "Tinkerdesk/Certificate/CertificateToolView.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>

#include "../Editor/EditorFileTestPanels.h"
#include "../TextToolScreenTestSupport.h"
#include "CertificateFixtures.h"
#include "Tinkerdesk/Certificate/CertificateText.h"
#include "Tinkerdesk/Certificate/CertificateViews.h"
#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Certificates/CertificateReport.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;
using testing::TestPanels;
using std::chrono::system_clock;

// An upper bound in milliseconds. The waits return as soon as their condition holds, so a passing
// test seldom comes near it.
constexpr int waitMs = 10000;

// 13 January 2026, 09:00 UTC: the fixture chain's leaf ran out twelve days
// ago; its intermediate and root are valid for years.
const system_clock::time_point twelveDaysAfterTheLeaf = system_clock::from_time_t(1768294800);

// The computer's zone and the user's locale, as the screen reads them, for
// the length of a test.
struct PinnedZoneAndLocale {
    // These members are initialised before the constructor's body runs, so they capture the zone
    // and the default locale as they were before the change.
    QByteArray previous = qgetenv("TZ");
    // qgetenv gives an empty array both for an unset variable and for an empty one. This flag
    // tells them apart, so the destructor can remove TZ again instead of leaving it set to
    // nothing.
    bool had = qEnvironmentVariableIsSet("TZ");
    QLocale locale;
    explicit PinnedZoneAndLocale(const char* zone) {
        qputenv("TZ", zone);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~PinnedZoneAndLocale() {
        if (had) qputenv("TZ", previous);
        else qunsetenv("TZ");
        QLocale::setDefault(locale);
    }
};

QString fixtureText(const char* name) { return QString::fromStdString(testing::certificateFixture(name)); }

// A screen made just after another test's tool switch builds its detail
// after its first frame, which a screen never shown does not draw.
bool showsDetail(const CertificateToolView& view) {
    // Must come before detail() is read: until the deferred page is made ready, the detail may not
    // exist yet.
    if (FirstFrameDeferred* deferred = view.deferredDetail(); deferred && !deferred->isReady()) deferred->makeReady();
    // When the detail is deferred, the stack holds the deferring wrapper rather than the detail
    // itself, so that is the page to compare with.
    const QWidget* page = view.deferredDetail() ? static_cast<const QWidget*>(view.deferredDetail()) : view.detail();
    return view.detail() && view.detailPages()->currentWidget() == page;
}
// The hint and the error share the placeholder page, so the current page alone doesn't tell which
// one shows. isVisibleTo asks whether the widget would be visible if the page were, which also
// works on a screen that has not been shown.
bool showsHint(const CertificateToolView& view) {
    return view.detailPages()->currentWidget() == view.placeholderPage() && view.emptyHint()->isVisibleTo(view.placeholderPage());
}
bool showsError(const CertificateToolView& view, const QString& message) {
    return view.detailPages()->currentWidget() == view.placeholderPage() &&
           view.errorLabel()->isVisibleTo(view.placeholderPage()) && view.errorLabel()->message() == message;
}

// Builds the model and the routed screen, then replaces the clock before any input is written. The
// null check lets a failed route reach the test's own assertion instead of crashing here.
struct Screen : RoutedScreen<CertificateToolView> {
    Screen() : RoutedScreen(Tool::certificate) {
        if (this->screen) this->screen->setClock([] { return twelveDaysAfterTheLeaf; });
    }
    CertificateState& state() { return stateOf<CertificateState>(*model, Tool::certificate); }
};

TEST(CertificateToolView, TheRouterShowsItOverTheModelsState) {
    Screen f;
    ASSERT_NE(f.screen, nullptr);
    CertificateToolView& view = *f.screen;
    // Compares addresses, not contents: the view must work on the model's own state object, or
    // text written through the model would not reach it.
    EXPECT_EQ(&view.state(), &f.state());
    EXPECT_TRUE(showsHint(view));
    EXPECT_EQ(view.emptyHint()->text(), QStringLiteral("Paste a PEM certificate, or drop a .cer, .crt, .pem or .der file"));
    EXPECT_EQ(view.emptyHint()->symbol(), QStringLiteral("checkmark.seal"));
    EXPECT_FALSE(view.copyReportButton()->isEnabled());
    EXPECT_TRUE(view.picker()->isHidden());
    EXPECT_EQ(view.detail(), nullptr) << "the detail pane waits for the first certificate";
    EXPECT_EQ(view.openButton()->title(), QStringLiteral("Open Certificate\u2026"));
    EXPECT_EQ(view.copyReportButton()->title(), QStringLiteral("Copy Report"));
    EXPECT_EQ(view.inputPane()->title(), QStringLiteral("PEM / Base64 / DER"));
    EXPECT_EQ(view.inputPane()->name(), QStringLiteral("Certificate input"));
    // Looks each name up in the symbol set, since a misspelt symbol name would still compile.
    for (const QString& symbol : {view.openButton()->symbol(), view.copyReportButton()->symbol(), CertificateText::emptySymbol,
                                  CertificateText::headerSymbol})
        EXPECT_TRUE(vantrell::VantrellSymbols::has(symbol)) << symbol.toStdString();
}

// The cases run one after another on the same screen, so each also checks that what the previous
// one left behind is replaced. Whitespace alone counts as empty and brings the hint, not an error.
TEST(CertificateToolView, InputsThatHoldNoCertificateShowTheirWordsAndKeepTheText) {
    Screen f;
    // One character over two million, which still rounds to 2.0 MB in the message.
    const std::string big(2'000'001, 'A');
    const struct {
        QString input;
        std::optional<QString> error;  // nothing: the empty hint
    } cases[] = {
        {QString(), std::nullopt},
        {QStringLiteral("  \n\t \n"), std::nullopt},
        {QStringLiteral("hello"),
         QStringLiteral("Paste a PEM certificate (-----BEGIN CERTIFICATE-----), Base64 DER, or drop a .cer/.der/.crt file")},
        {QString::fromStdString(big), QStringLiteral("Input is 2.0 MB \u2014 the limit for live conversion is 2 MB.")},
    };
    for (const auto& c : cases) {
        ToolInputRegistry::write(*f.model, Tool::certificate, c.input);
        // Waits for the computation first and settles afterwards, so that the widgets are read
        // once they have caught up with the result.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.screen->working(); }, waitMs));
        settleLive();
        if (c.error) EXPECT_TRUE(showsError(*f.screen, *c.error)) << c.error->toStdString();
        else EXPECT_TRUE(showsHint(*f.screen));
        EXPECT_FALSE(f.screen->copyReportButton()->isEnabled());
        EXPECT_TRUE(f.screen->picker()->isHidden());
        EXPECT_EQ(f.state().input(), c.input) << "the text is never changed";
    }
}

// Goes through the whole life of a chain: first certificate shown, another picked, its report
// copied, then the chain replaced by a single certificate.
TEST(CertificateToolView, AChainOfThreeIsPickedFromAndReported) {
    Screen f;
    TestPanels panels;
    ToolInputRegistry::write(*f.model, Tool::certificate, fixtureText("chain.pem"));
    settleLive();
    CertificateToolView& view = *f.screen;
    ASSERT_TRUE(showsDetail(view));
    // showsDetail may just have built the pane, so the events that follow from that are settled
    // before the widgets are read.
    settleLive();
    ASSERT_FALSE(view.picker()->isHidden());
    ASSERT_EQ(view.picker()->count(), 3);
    EXPECT_EQ(view.picker()->itemText(0), QStringLiteral("1. www.example.test"));
    EXPECT_EQ(view.picker()->itemText(1), QStringLiteral("2. Fixture Intermediate"));
    EXPECT_EQ(view.picker()->itemText(2), QStringLiteral("3. Fixture Root"));
    EXPECT_EQ(view.picker()->currentIndex(), 0);
    EXPECT_LE(view.picker()->maximumWidth(), 320);

    // The reference is kept across the change of certificate below, which relies on the pane being
    // refilled and not rebuilt.
    CertificateViews::CertificateDetail& detail = *view.detail();
    EXPECT_EQ(detail.titleView()->text(), QStringLiteral("www.example.test"));
    EXPECT_EQ(detail.issuerLabel()->text(), QStringLiteral("C=NL, O=Tinkerdesk Fixtures, OU=Issuing, CN=Fixture Intermediate"));
    EXPECT_EQ(detail.header()->detail(), std::nullopt);
    EXPECT_EQ(detail.statusBadge()->badge()->text(), QStringLiteral("Expired 12d ago"));
    EXPECT_EQ(detail.statusBadge()->badge()->tint(), Badge::Tint::red);
    // An expired certificate fills the bar completely, in agreement with the red badge above.
    EXPECT_DOUBLE_EQ(detail.validityBar()->strip()->fraction(), 1);
    EXPECT_FALSE(detail.alternativeNamesSection()->isHidden());
    EXPECT_EQ(detail.alternativeNamesSection()->titleLabel()->text(), QStringLiteral("Subject Alternative Names (6)"));
    EXPECT_EQ(detail.alternativeNamesSection()->lines().front().value, QStringLiteral("DNS:www.example.test"));
    EXPECT_FALSE(detail.endpointsSection()->isHidden());
    EXPECT_EQ(detail.endpointsSection()->lines().front(),
              (CertificateText::DetailLine{QStringLiteral("OCSP"), QStringLiteral("http://ocsp.example.test")}));
    EXPECT_EQ(detail.sha256Row()->value(), QString::fromStdString(f.state().output().certificates[0].sha256));

    // The picker chooses the certificate shown and the one reported.
    view.picker()->setCurrentIndex(2);
    emit view.picker()->activated(2);
    EXPECT_EQ(f.state().selected(), 2);
    EXPECT_EQ(view.detail(), &detail) << "the same pane, updated in place";
    EXPECT_EQ(detail.titleView()->text(), QStringLiteral("Fixture Root"));
    EXPECT_EQ(detail.header()->detail(), QStringLiteral("self-signed"));
    EXPECT_EQ(detail.statusBadge()->badge()->text(), QStringLiteral("Valid \u00B7 6561d left"));
    EXPECT_EQ(detail.statusBadge()->badge()->tint(), Badge::Tint::green);
    // The root has no alternative names and no endpoints. Sections filled for the leaf must be
    // hidden again when the same pane is reused.
    EXPECT_TRUE(detail.alternativeNamesSection()->isHidden());
    EXPECT_TRUE(detail.endpointsSection()->isHidden());
    EXPECT_EQ(detail.usageSection()->lines().front(),
              (CertificateText::DetailLine{QStringLiteral("CA"), QStringLiteral("yes")}));
    ASSERT_TRUE(view.copyReportButton()->isEnabled());
    view.copyReportButton()->click();
    // The expected report is made with the same fixed time as the screen's clock; with another
    // time, text that depends on the date could differ.
    EXPECT_EQ(Pasteboard::readString(),
              QString::fromStdString(CertificateTool::report(f.state().output().certificates[2], twelveDaysAfterTheLeaf)));

    // Pasting a single certificate over the chain shows and reports that
    // one, with no picker.
    f.state().setInput(fixtureText("rsa.pem"));
    settleLive();
    EXPECT_EQ(f.state().selected(), 0);
    EXPECT_TRUE(showsDetail(view));
    EXPECT_TRUE(view.copyReportButton()->isEnabled());
    EXPECT_TRUE(view.picker()->isHidden());
    view.copyReport();
    EXPECT_EQ(Pasteboard::readString(),
              QString::fromStdString(CertificateTool::report(f.state().output().certificates[0], twelveDaysAfterTheLeaf)));
    // Writes the same text once more, this time through the registry. Input that doesn't change
    // must leave the detail on show.
    ToolInputRegistry::write(*f.model, Tool::certificate, fixtureText("rsa.pem"));
    settleLive();
    EXPECT_TRUE(showsDetail(view));
    EXPECT_TRUE(panels.alerts.empty());
}

// Imports one good file, three that are refused and one exactly at the size limit, and checks the
// input, the selection and the alerts after them.
TEST(CertificateToolView, OpenedFilesBecomeTheInputAndRefusedOnesChangeNothing) {
    Screen f;
    TestPanels panels;
    QTemporaryDir dir;
    const QDir folder(dir.path());
    f.state().setInput(fixtureText("chain.pem"));
    // Set after the input, because new input brings the selection back to 0. Starting from 2 makes
    // the reset by the import visible.
    f.state().setSelected(2);
    settleLive();

    // A DER file: one PEM block, the first certificate, decoded.
    QSignalSpy imported(f.screen, &CertificateToolView::certificateImported);
    f.screen->importCertificate(testing::certificateFixturePath("rsa.der"));
    ASSERT_TRUE(imported.wait(waitMs));
    EXPECT_TRUE(f.state().input().startsWith(QStringLiteral("-----BEGIN CERTIFICATE-----\n")));
    EXPECT_TRUE(f.state().input().endsWith(QStringLiteral("\n-----END CERTIFICATE-----")));
    EXPECT_EQ(f.state().selected(), 0);
    settleLive();
    EXPECT_TRUE(showsDetail(*f.screen));
    // The DER and PEM fixtures hold the same certificate, so the imported text must compute to an
    // equal result even if the text itself differs.
    EXPECT_EQ(f.state().output(), CertificateState::compute({fixtureText("rsa.pem")}));

    // Refused: a file of one byte over the limit, a folder, a missing file.
    const QString big = folder.filePath(QStringLiteral("big.der"));
    {
        // The inner scope closes the file before it is imported. Growing a file with resize fills
        // it with zero bytes, so nothing has to be written.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(CertificateText::fileLimitBytes + 1));
    }
    // A folder whose name ends like a certificate file, so the name alone can't decide whether it
    // is accepted.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("certs.pem")));
    const QString before = f.state().input();
    for (const QString& path :
         {big, folder.filePath(QStringLiteral("certs.pem")), folder.filePath(QStringLiteral("missing.pem"))}) {
        const std::size_t alerts = panels.alerts.size();
        // A successful import leaves 0, so 1 serves as a marker: a refusal that touched the
        // selection would show.
        f.state().setSelected(1);
        f.screen->importCertificate(path);
        // The background work is run to its end before comparing, or a late change to the input
        // could go unnoticed.
        finishBackgroundWork();
        EXPECT_EQ(f.state().input(), before) << path.toStdString();
        EXPECT_EQ(f.state().selected(), 1) << path.toStdString();
        EXPECT_EQ(panels.alerts.size(), alerts + 1) << path.toStdString() << ": the user is told";
    }
    EXPECT_TRUE(panels.questions.empty()) << "no size question is ever asked";

    // Exactly the limit is read (and then refused by the live limit, as text).
    QFile::resize(big, CertificateText::fileLimitBytes);
    f.screen->importCertificate(big);
    ASSERT_TRUE(imported.wait(waitMs));
    // Base64 turns three zero bytes into "AAAA", so this start shows that the file's own bytes
    // were read and wrapped as a PEM block.
    EXPECT_TRUE(f.state().input().startsWith(QStringLiteral("-----BEGIN CERTIFICATE-----\nAAAA")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.screen->working(); }, waitMs));
    settleLive();
    // Base64 writes four characters for three bytes, so the text is about a third longer than the
    // file. A file within the file limit can therefore still be over the limit for live
    // conversion.
    EXPECT_TRUE(f.screen->errorLabel()->message().startsWith(QStringLiteral("Input is 2.7 MB")))
        << f.screen->errorLabel()->message().toStdString();
}

// The drag events are built by hand and sent directly to the widgets. sendEvent returns after they
// are handled, so the outline can be checked at once.
TEST(CertificateToolView, ADropImportsTheFirstFileAndOutlinesThePane) {
    Screen f;
    TestPanels panels;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(testing::certificateFixturePath("rsa.pem")),
                  QUrl::fromLocalFile(testing::certificateFixturePath("chain.pem"))});
    f.widget->resize(900, 560);
    // Really shown, unlike in most tests here, because isVisible below is false for a widget whose
    // window is not on screen.
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));
    QWidget* pane = f.screen->inputPane();

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(f.screen->dropTargeted());
    EXPECT_TRUE(f.screen->dropHighlight()->isVisible());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(pane, &leave);
    EXPECT_FALSE(f.screen->dropTargeted());
    EXPECT_FALSE(f.screen->dropHighlight()->isVisible());

    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Starts out ignored, so an accepted event afterwards could only come from a handler that took
    // it.
    refused.ignore();
    QCoreApplication::sendEvent(pane, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(f.screen->dropTargeted());
    EXPECT_FALSE(f.screen->handleDrop(&text));

    QSignalSpy imported(f.screen, &CertificateToolView::certificateImported);
    // The leave event above ended the first drag, so a new one has to enter before the drop. The
    // outline must then go at the drop itself, without waiting for the import.
    QCoreApplication::sendEvent(pane, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane, &drop);
    EXPECT_FALSE(f.screen->dropTargeted());
    ASSERT_TRUE(imported.wait(waitMs));
    // Gives a second import the time to finish too; without this, a count of one might just mean
    // that the other file had not arrived yet.
    finishBackgroundWork();
    EXPECT_EQ(imported.count(), 1) << "only the first file";
    EXPECT_EQ(f.state().input(), fixtureText("rsa.pem"));

    // The editor's own text area hands file drops to the screen as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.screen->inputPane()->editor() != nullptr; }, waitMs));
    QMimeData chain;
    chain.setUrls({QUrl::fromLocalFile(testing::certificateFixturePath("chain.pem"))});
    f.state().setSelected(1);
    // In a Qt scroll area the viewport receives the drag events, so sending them here tests the
    // path of a drop right onto the text.
    QWidget* area = f.screen->inputPane()->editor()->viewport();
    QDragEnterEvent over(QPoint(10, 10), Qt::CopyAction, &chain, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &over);
    QDropEvent onArea(QPointF(10, 10), Qt::CopyAction, &chain, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &onArea);
    ASSERT_TRUE(imported.wait(waitMs));
    EXPECT_EQ(f.state().input(), fixtureText("chain.pem"));
    EXPECT_EQ(f.state().selected(), 0);
    EXPECT_TRUE(panels.alerts.empty());
}

// The result is computed and stored before the window exists, so the certificate is already there
// when the tool is selected. The detail is then the one part left for after the first frame.
TEST(CertificateToolView, ASwitchToAShownCertificateDrawsFirstAndBuildsTheDetailAfter) {
    testing::ModelEnvironment environment;
    // The window gets plain pointers to the model and the defaults. Declaring the environment
    // first, then the model, then the window destroys them in the reverse order, so the pointers
    // outlast the window.
    OwnedAppModel model = environment.makeOwnedModel();
    CertificateState& state = stateOf<CertificateState>(*model, Tool::certificate);
    state.setInput(fixtureText("chain.pem"));
    state.setOutput(CertificateState::compute(state.inputs()));
    MainWindowSetup setup;
    setup.shared = model.get();
    setup.states = model.get();
    setup.defaults = environment.defaults.get();
    MainWindow window(setup);
    // The window lives on the stack, so close() must not delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1100, 720);
    window.show();
    ASSERT_TRUE(waitUntilShown(&window));
    window.select(Tool::certificate);
    auto* screen = qobject_cast<CertificateToolView*>(window.detail()->currentScreen());
    ASSERT_NE(screen, nullptr);
    if (!FirstFrameSwitches::process().toolScreenDeferral)
        GTEST_SKIP() << "first-frame deferral is off in this process (snapshot mode or a switch)";
    // No events are processed between the switch and these checks, so they see the state of the
    // first frame. The detail is made once the wait below lets the event loop run.
    ASSERT_NE(screen->deferredDetail(), nullptr);
    EXPECT_EQ(screen->detail(), nullptr) << "nothing of the detail in the first frame";
    EXPECT_EQ(screen->detailPages()->currentWidget(), screen->deferredDetail()) << "its room is kept";
    QTRY_VERIFY_WITH_TIMEOUT(screen->detail() != nullptr, waitMs);
    EXPECT_EQ(screen->detail()->titleView()->text(), QStringLiteral("www.example.test")) << "filled as soon as it is made";
    EXPECT_FALSE(screen->picker()->isHidden());
    window.close();
    // Work still running in the shared pool is finished before the model and its environment are
    // destroyed.
    LiveComputePool::shared().waitForDone();
}

TEST(CertificateToolView, Snapshots) {
    // Declared before the screen, so the zone and locale are in place while it is built and are
    // restored after it is gone.
    const PinnedZoneAndLocale pinned("Europe/Amsterdam");
    Screen f;
    ToolInputRegistry::write(*f.model, Tool::certificate, fixtureText("chain.pem"));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("certificate-chain-expired"), QSize(1000, 760));
    ASSERT_TRUE(showsDetail(*f.screen));
    EXPECT_FALSE(f.screen->picker()->isHidden());
    EXPECT_EQ(f.screen->detail()->statusBadge()->badge()->text(), QStringLiteral("Expired 12d ago"));
    // The bar's date goes through the pinned zone: midnight UTC is 1:00 in Amsterdam.
    EXPECT_TRUE(f.screen->detail()->validityBar()->fromLabel()->text().startsWith(QStringLiteral("Jan 1, 2025, 1:00")));

    // Replaces the chain on the same screen, so the second picture also shows that the detail
    // gives way to the error.
    ToolInputRegistry::write(*f.model, Tool::certificate, QStringLiteral("hello"));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("certificate-no-data"));
    EXPECT_TRUE(f.screen->errorLabel()->isVisibleTo(f.screen));
}

}  // namespace
}  // namespace tinkerdesk
