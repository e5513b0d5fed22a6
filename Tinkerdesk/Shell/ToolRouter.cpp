#include "Tinkerdesk/Shell/ToolRouter.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Base64/Base64ToolView.h"
#include "Tinkerdesk/Base64Image/Base64ImageToolView.h"
#include "Tinkerdesk/Certificate/CertificateToolView.h"
#include "Tinkerdesk/CSV/CSVToolView.h"
#include "Tinkerdesk/CSVPack/CSVPackScreens.h"
#include "Tinkerdesk/CodeFormat/SQLToolView.h"
#include "Tinkerdesk/CodeFormat/WebToolView.h"
#include "Tinkerdesk/CodeFormat/XMLToolView.h"
#include "Tinkerdesk/Color/ColorToolView.h"
#include "Tinkerdesk/Cron/CronToolView.h"
#include "Tinkerdesk/Curl/CurlToolView.h"
#include "Tinkerdesk/DataPack/DataPackScreens.h"
#include "Tinkerdesk/Diff/DiffToolView.h"
#include "Tinkerdesk/Escape/EscapeToolView.h"
#include "Tinkerdesk/Gzip/GzipToolView.h"
#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewToolView.h"
#include "Tinkerdesk/Hash/HashToolView.h"
#include "Tinkerdesk/Hex/HexToolView.h"
#include "Tinkerdesk/Home/HomeView.h"
#include "Tinkerdesk/JWT/JWTToolView.h"
#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "Tinkerdesk/Identifiers/IDToolView.h"
#include "Tinkerdesk/JSONFormatter/JSONFormatterScreen.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/JSONPack/JSONPackScreens.h"
#include "Tinkerdesk/JSONPack/JSONPatchToolView.h"
#include "Tinkerdesk/JSONPath/JSONPathToolView.h"
#include "Tinkerdesk/JSONTable/JSONTableToolView.h"
#include "Tinkerdesk/JSONTypes/JSONTypesToolView.h"
#include "Tinkerdesk/Lines/LinesToolView.h"
#include "Tinkerdesk/ListCompare/ListCompareToolView.h"
#include "Tinkerdesk/Lorem/LoremToolView.h"
#include "Tinkerdesk/Markdown/MarkdownToolView.h"
#include "Tinkerdesk/MarkupCode/MarkupCodeToolView.h"
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/NumberBase/NumberBaseToolView.h"
#include "Tinkerdesk/Password/PasswordToolView.h"
#include "Tinkerdesk/Permissions/PermissionsToolView.h"
#include "Tinkerdesk/Pipeline/PipelineToolView.h"
#include "Tinkerdesk/QR/QRToolContainer.h"
#include "Tinkerdesk/Regex/RegexToolView.h"
#include "Tinkerdesk/Scripts/ScriptsToolView.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/Shell/ShellServices.h"
#include "Tinkerdesk/Foundation/ShellSymbols.h"
#include "Tinkerdesk/StringInspector/StringInspectorToolView.h"
#include "Tinkerdesk/TextCase/TextCaseToolView.h"
#include "Tinkerdesk/TextPack/TextPackScreens.h"
#include "Tinkerdesk/Timestamp/TimestampToolOptions.h"
#include "Tinkerdesk/Timestamp/TimestampToolView.h"
#include "Tinkerdesk/URL/URLToolView.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/YAML/YAMLToolView.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

using PackScreenFactory = QWidget* (*)(Tool, PackStates&, QWidget*);

// The pack screen families in the order they are asked. Each family's
// factory answers only for its own tools; a family whose screens are not
// written yet has no entry and builds nothing.
const std::array<PackScreenFactory, 8>& packScreenFactories() {
    static const std::array<PackScreenFactory, 8> factories = {
        &makeTextPackScreen,  // text pack
        &makeDataPackScreen,  // data pack
        &jsonPackView,  // JSON pack
        &csvPackView,  // CSV pack
        &makeWebPackScreen,  // web pack
        &imagePackView,  // image pack
        &makeSecurityPackScreen,  // security pack
        &makeMiscPackScreen,  // misc pack
    };
    return factories;
}

// The screen of a core tool, over its state in the window's model; null for
// a tool whose screen is not written yet.
QWidget* makeCoreScreen(Tool tool, const ToolScreenContext& context, QWidget* parent) {
    (void)context;
    (void)parent;
    switch (tool) {
        case Tool::json:
            return context.states ? new JSONFormatterScreen(context.states->json(), parent) : nullptr;
        case Tool::base64: return context.states ? new Base64ToolView(context.states->base64(), parent) : nullptr;
        case Tool::url: return context.states ? new URLToolView(context.states->url(), parent) : nullptr;
        case Tool::jsonPatch:
            return context.states ? new JSONPatchToolView(context.states->jsonPatch(), parent) : nullptr;
        case Tool::jsonPath:
            return context.states ? new JSONPathToolView(context.states->jsonPath(), parent) : nullptr;
        case Tool::regex:
            return context.states ? new RegexToolView(context.states->regex(), context.states, context.selectTool, parent) : nullptr;
        case Tool::diff: return context.states ? new DiffToolView(context.states->diff(), parent) : nullptr;
        case Tool::html: return context.states ? new HTMLToolView(context.states->html(), parent) : nullptr;
        case Tool::textCase:
            return context.states ? new TextCaseToolView(context.states->textCase(), parent) : nullptr;
        case Tool::lines: return context.states ? new LinesToolView(context.states->lines(), parent) : nullptr;
        case Tool::lorem: return context.states ? new LoremToolView(context.states->lorem(), parent) : nullptr;
        case Tool::hash:
            return context.states ? new HashToolView(context.states->hash(), parent) : nullptr;
        case Tool::jwt: return context.states ? new JWTToolView(context.states->jwt(), parent) : nullptr;
        case Tool::uuid:
            return context.states ? new IDToolView(context.states->ids(), IDToolOptions::shared(),
                                                   &context.states->defaults(), parent)
                                  : nullptr;
        case Tool::timestamp:
            return context.states ? new TimestampToolView(context.states->timestamp(), TimestampToolOptions::shared(),
                                                          &context.states->defaults(), std::nullopt, parent)
                                  : nullptr;
        case Tool::cron: return context.states ? new CronToolView(context.states->cron(), parent) : nullptr;
        case Tool::escape: return context.states ? new EscapeToolView(context.states->escape(), parent) : nullptr;
        case Tool::gzip: return context.states ? new GzipToolView(context.states->gzip(), parent) : nullptr;
        case Tool::jsonTable:
            return context.states ? new JSONTableToolView(context.states->jsonTable(), parent) : nullptr;
        case Tool::hex: return context.states ? new HexToolView(context.states->hex(), parent) : nullptr;
        case Tool::markdown:
            return context.states ? new MarkdownToolView(context.states->markdown(), parent) : nullptr;
        case Tool::numberBase:
            return context.states
                       ? new NumberBaseToolView(context.states->numberBase(), NumberBaseToolOptions::shared(), parent)
                       : nullptr;
        case Tool::color:
            return context.states ? new ColorToolView(context.states->color(), &context.states->defaults(), parent)
                                  : nullptr;
        case Tool::sql: return context.states ? new SQLToolView(context.states->sql(), parent) : nullptr;
        case Tool::xml: return context.states ? new XMLToolView(context.states->xml(), parent) : nullptr;
        case Tool::web: return context.states ? new WebToolView(context.states->web(), parent) : nullptr;
        case Tool::csv: return context.states ? new CSVToolView(context.states->csv(), parent) : nullptr;
        case Tool::base64Image:
            return context.states ? new Base64ImageToolView(context.states->base64Image(), parent) : nullptr;
        case Tool::certificate:
            return context.states ? new CertificateToolView(context.states->certificate(), parent) : nullptr;
        case Tool::password:
            return context.states ? new PasswordToolView(context.states->password(), parent) : nullptr;
        case Tool::permissions:
            return context.states ? new PermissionsToolView(context.states->permissions(), parent) : nullptr;
        case Tool::markupToCode:
            return context.states ? new MarkupCodeToolView(context.states->markupCode(), parent) : nullptr;
        case Tool::curl:
            return context.states ? new CurlToolView(context.states->curl(), context.states->defaults(), parent)
                                  : nullptr;
        case Tool::htmlPreview:
            return context.states ? new HTMLPreviewToolView(context.states->htmlPreview(), parent) : nullptr;
        case Tool::jsonTypes:
            return context.states ? new JSONTypesToolView(context.states->jsonTypes(), parent) : nullptr;
        case Tool::yaml: return context.states ? new YAMLToolView(context.states->yaml(), parent) : nullptr;
        case Tool::qrCode:
            return context.states ? new QRToolContainer(context.states->qr(), context.states, parent) : nullptr;
        case Tool::stringInspector:
            return context.states ? new StringInspectorToolView(context.states->inspector(), parent) : nullptr;
        case Tool::listCompare:
            return context.states ? new ListCompareToolView(context.states->listCompare(), parent) : nullptr;
        // The window's working pipeline over the shared model's recipes.
        case Tool::pipeline:
            return context.states ? new PipelineToolView(context.states->pipeline(), AppModel::shared(), parent)
                                  : nullptr;
        case Tool::scripts:
            return context.states ? new ScriptsToolView(context.states->scripts(), *context.states, parent) : nullptr;
        default:
            return nullptr;
    }
}

// The home grid of every tool, over the shared model's layout and clipboard.
QWidget* makeHomeScreen(const ToolScreenContext& context, QWidget* parent) {
    AppModel* model = context.shared ? context.shared : context.states;
    if (!model) return nullptr;
    auto* home = new HomeView(*model, ShellServices::badgeStore(), context.selectTool, context.route, parent);
    if (context.openInNewWindow)
        QObject::connect(home, &HomeView::openInNewWindowRequested, home, context.openInNewWindow);
    if (context.manageTools) QObject::connect(home, &HomeView::manageToolsRequested, home, context.manageTools);
    return home;
}

}  // namespace

namespace ToolRouter {

QWidget* makePackScreen(Tool tool, PackStates& states, QWidget* parent) {
    for (PackScreenFactory factory : packScreenFactories()) {
        if (!factory) continue;
        if (QWidget* screen = factory(tool, states, parent)) return screen;
    }
    return nullptr;
}

QWidget* makeToolScreen(std::optional<Tool> tool, const ToolScreenContext& context, QWidget* parent) {
    QWidget* screen = nullptr;
    if (!tool) {
        screen = makeHomeScreen(context, parent);
    } else if (isPackTool(*tool)) {
        if (context.states) screen = makePackScreen(*tool, context.states->packs(), parent);
    } else {
        screen = makeCoreScreen(*tool, context, parent);
    }
    return screen ? screen : new ComingSoonView(tool, parent);
}

QString title(std::optional<Tool> tool) {
    return tool ? qt(tinkerdesk::title(*tool)) : QStringLiteral("All Tools");
}

QString subtitle(std::optional<Tool> tool) {
    return tool ? qt(tinkerdesk::subtitle(*tool)) : QStringLiteral("Tinkerdesk");
}

}  // namespace ToolRouter

ComingSoonView::ComingSoonView(std::optional<Tool> tool, QWidget* parent)
    : QWidget(parent), tool_(tool), icon_(new QLabel(this)), label_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(static_cast<int>(vantrell::SoftGlass::Spacing::s));
    layout->addStretch(1);
    layout->addWidget(icon_, 0, Qt::AlignHCenter);
    layout->addWidget(label_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    icon_->setAccessibleName(QString());
    label_->setText(text());
    label_->setAlignment(Qt::AlignCenter);
    vantrell::VantrellType::apply(label_, vantrell::VantrellType::Style::callout);
    refresh();
}

QString ComingSoonView::text() const { return ToolRouter::title(tool_) + QStringLiteral(" is coming soon"); }

void ComingSoonView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) refresh();
}

void ComingSoonView::refresh() {
    using vantrell::VantrellThemeColor::resolve;
    using vantrell::VantrellThemeToken;
    const QString symbol = tool_ ? ShellSymbols::forTool(*tool_) : QStringLiteral("square.grid.2x2");
    // The symbol stands at the size of a large title's glyph, drawn thin.
    const int glyph = static_cast<int>(vantrell::SoftGlass::Spacing::xxl);
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(symbol, glyph, resolve(VantrellThemeToken::textTertiary, this),
                                                      vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, resolve(VantrellThemeToken::textSecondary, this));
    label_->setPalette(palette);
}

}  // namespace tinkerdesk
