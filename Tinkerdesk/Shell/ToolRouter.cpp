#include "Tinkerdesk/Shell/ToolRouter.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <map>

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

// How a core tool's screen is made over its state in the window's model.
using CoreScreenFactory = std::function<QWidget*(AppModel&, const ToolScreenContext&, QWidget*)>;

// One entry per core tool whose screen is written; a tool not listed has none.
const std::map<Tool, CoreScreenFactory>& coreScreenFactories() {
    static const std::map<Tool, CoreScreenFactory> factories = [] {
        std::map<Tool, CoreScreenFactory> made;
        made.emplace(Tool::json, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new JSONFormatterScreen(states.json(), parent);
        });
        made.emplace(Tool::base64, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new Base64ToolView(states.base64(), parent);
        });
        made.emplace(Tool::url, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new URLToolView(states.url(), parent);
        });
        made.emplace(Tool::jsonPatch, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new JSONPatchToolView(states.jsonPatch(), parent);
        });
        made.emplace(Tool::jsonPath, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new JSONPathToolView(states.jsonPath(), parent);
        });
        made.emplace(Tool::regex, [](AppModel& states, const ToolScreenContext& context, QWidget* parent) -> QWidget* {
            return new RegexToolView(states.regex(), &states, context.selectTool, parent);
        });
        made.emplace(Tool::diff, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new DiffToolView(states.diff(), parent);
        });
        made.emplace(Tool::html, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new HTMLToolView(states.html(), parent);
        });
        made.emplace(Tool::textCase, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new TextCaseToolView(states.textCase(), parent);
        });
        made.emplace(Tool::lines, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new LinesToolView(states.lines(), parent);
        });
        made.emplace(Tool::lorem, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new LoremToolView(states.lorem(), parent);
        });
        made.emplace(Tool::hash, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new HashToolView(states.hash(), parent);
        });
        made.emplace(Tool::jwt, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new JWTToolView(states.jwt(), parent);
        });
        made.emplace(Tool::uuid, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new IDToolView(states.ids(), IDToolOptions::shared(), &states.defaults(), parent);
        });
        made.emplace(Tool::timestamp, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new TimestampToolView(states.timestamp(), TimestampToolOptions::shared(), &states.defaults(), std::nullopt, parent);
        });
        made.emplace(Tool::cron, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new CronToolView(states.cron(), parent);
        });
        made.emplace(Tool::escape, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new EscapeToolView(states.escape(), parent);
        });
        made.emplace(Tool::gzip, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new GzipToolView(states.gzip(), parent);
        });
        made.emplace(Tool::jsonTable, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new JSONTableToolView(states.jsonTable(), parent);
        });
        made.emplace(Tool::hex, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new HexToolView(states.hex(), parent);
        });
        made.emplace(Tool::markdown, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new MarkdownToolView(states.markdown(), parent);
        });
        made.emplace(Tool::numberBase, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new NumberBaseToolView(states.numberBase(), NumberBaseToolOptions::shared(), parent);
        });
        made.emplace(Tool::color, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new ColorToolView(states.color(), &states.defaults(), parent);
        });
        made.emplace(Tool::sql, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new SQLToolView(states.sql(), parent);
        });
        made.emplace(Tool::xml, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new XMLToolView(states.xml(), parent);
        });
        made.emplace(Tool::web, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new WebToolView(states.web(), parent);
        });
        made.emplace(Tool::csv, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new CSVToolView(states.csv(), parent);
        });
        made.emplace(Tool::base64Image, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new Base64ImageToolView(states.base64Image(), parent);
        });
        made.emplace(Tool::certificate, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new CertificateToolView(states.certificate(), parent);
        });
        made.emplace(Tool::password, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new PasswordToolView(states.password(), parent);
        });
        made.emplace(Tool::permissions, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new PermissionsToolView(states.permissions(), parent);
        });
        made.emplace(Tool::markupToCode, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new MarkupCodeToolView(states.markupCode(), parent);
        });
        made.emplace(Tool::curl, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new CurlToolView(states.curl(), states.defaults(), parent);
        });
        made.emplace(Tool::htmlPreview, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new HTMLPreviewToolView(states.htmlPreview(), parent);
        });
        made.emplace(Tool::jsonTypes, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new JSONTypesToolView(states.jsonTypes(), parent);
        });
        made.emplace(Tool::yaml, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new YAMLToolView(states.yaml(), parent);
        });
        made.emplace(Tool::qrCode, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new QRToolContainer(states.qr(), &states, parent);
        });
        made.emplace(Tool::stringInspector, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new StringInspectorToolView(states.inspector(), parent);
        });
        made.emplace(Tool::listCompare, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new ListCompareToolView(states.listCompare(), parent);
        });
        // The window's working pipeline over the shared model's recipes.
        made.emplace(Tool::pipeline, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new PipelineToolView(states.pipeline(), AppModel::shared(), parent);
        });
        made.emplace(Tool::scripts, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
            return new ScriptsToolView(states.scripts(), states, parent);
        });
        return made;
    }();
    return factories;
}

// The screen of a core tool, over its state in the window's model; null for
// a tool whose screen is not written yet.
QWidget* makeCoreScreen(Tool tool, const ToolScreenContext& context, QWidget* parent) {
    if (!context.states) return nullptr;
    const auto& factories = coreScreenFactories();
    const auto it = factories.find(tool);
    return it == factories.end() ? nullptr : it->second(*context.states, context, parent);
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
