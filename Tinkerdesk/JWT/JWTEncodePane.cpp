#include "Tinkerdesk/JWT/JWTEncodePane.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JWT/JWTKeyEditor.h"
#include "Tinkerdesk/JWT/JWTText.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;

InputPane* jsonPane(const QString& title, const QString& axLabel, TextBinding binding) {
    InputPaneOptions options;
    options.axLabel = axLabel;
    options.language = SyntaxLanguage::json;
    options.tool = Tool::jwt;
    return new InputPane(title, std::move(binding), std::move(options));
}

}  // namespace

JWTEncodePane::JWTEncodePane(JWTState& state, QWidget* parent)
    : QWidget(parent), state_(state), clock_([] { return std::chrono::system_clock::now(); }) {
    seenPayload_ = state_.encodePayload();

    QWidget* toolbar = buildToolbar();
    claimErrorLabel_ = new ErrorLabel;
    AdaptiveSplit* split = buildSplit();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(toolbar);
    layout->addWidget(claimErrorLabel_);
    layout->addWidget(split, 1);
    refresh();
}

QWidget* JWTEncodePane::buildToolbar() {
    auto* toolbar = new QWidget;
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    algorithm_ = new QComboBox;
    auto* model = new QStandardItemModel(algorithm_);
    for (const JWTText::AlgorithmSection& section : JWTText::algorithmSections()) {
        auto* heading = new QStandardItem(section.title);
        heading->setFlags(Qt::NoItemFlags);
        QFont font = Type::font(Type::Style::caption);
        font.setWeight(QFont::DemiBold);
        heading->setFont(font);
        model->appendRow(heading);
        rows_.push_back(std::nullopt);
        for (JWTAlgorithm algorithm : section.algorithms) {
            model->appendRow(new QStandardItem(LiveUTF8::qt(rawValue(algorithm))));
            rows_.push_back(algorithm);
        }
    }
    algorithm_->setModel(model);
    algorithm_->setAccessibleName(JWTText::algorithmLabel);
    algorithm_->setToolTip(JWTText::algorithmLabel);
    algorithm_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    algorithm_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    algorithm_->setFont(Type::font(Type::Style::subheadline));
    connect(algorithm_, &QComboBox::activated, this, &JWTEncodePane::choose);
    row->addWidget(algorithm_);

    claims_ = new ChromeMenuButton;
    claims_->setText(JWTText::claimsTitle);
    claims_->setLeadingSymbol(JWTText::claimsSymbol);
    claims_->setToolTip(JWTText::claimsHelp);
    claims_->setAccessibleName(JWTText::claimsTitle);
    auto* menu = new QMenu(claims_);
    menu->addAction(JWTText::setIssuedAtTitle, this, &JWTEncodePane::stampIssuedAt);
    menu->addAction(JWTText::setExpiryTitle, this, &JWTEncodePane::stampExpiry);
    claims_->setMenu(menu);
    row->addWidget(claims_);
    row->addStretch(1);

    verify_ = new ChromeButton(JWTText::verifySymbol);
    verify_->setTitle(JWTText::verifyTitle);
    verify_->setShowsTitle(true);
    verify_->setToolTip(JWTText::verifyHelp);
    verify_->setAccessibleName(JWTText::verifyTitle);
    connect(verify_, &QAbstractButton::clicked, this, [this] { state_.openTokenInDecoder(); });
    row->addWidget(verify_);
    return toolbar;
}

AdaptiveSplit* JWTEncodePane::buildSplit() {
    AdaptiveSplit* first = buildHeaderAndPayload();
    AdaptiveSplit* second = buildKeyAndToken();
    auto* split = new AdaptiveSplit(sideBySideWidth);
    split->addPane(first, AdaptivePanePosition::first, columnMinimumWidth, firstColumnMinimumHeight);
    split->addPane(second, AdaptivePanePosition::last, columnMinimumWidth, secondColumnMinimumHeight);
    return split;
}

AdaptiveSplit* JWTEncodePane::buildHeaderAndPayload() {
    header_ = jsonPane(JWTText::encodeHeaderTitle, JWTText::encodeHeaderAxLabel,
                       TextBinding{[this] { return state_.encodeHeader(); },
                                   [this](const QString& text) { state_.setEncodeHeader(text); }});
    payload_ = jsonPane(JWTText::encodePayloadTitle, JWTText::encodePayloadAxLabel,
                        TextBinding{[this] { return state_.encodePayload(); },
                                    [this](const QString& text) { state_.setEncodePayload(text); }});
    AdaptiveSplit* first = makeStackedPaneSplit();
    first->addPane(header_, AdaptivePanePosition::first, 0, headerMinimumHeight);
    first->addPane(payload_, AdaptivePanePosition::last, 0, payloadMinimumHeight);
    return first;
}

AdaptiveSplit* JWTEncodePane::buildKeyAndToken() {
    key_ = new JWTKeyEditor(JWTText::signingKeyTitle(state_.encodeAlgorithm()),
                            TextBinding{[this] { return state_.signingKey(); },
                                        [this](const QString& key) { state_.setSigningKey(key); }},
                            JWTText::keyPlaceholder(state_.encodeAlgorithm(), true),
                            JWTText::signingKeyAxLabel(state_.encodeAlgorithm()));
    encoding_ = new SecretEncodingMenu([this] { return state_.signingEncoding(); },
                                       [this](SecretEncoding encoding) { state_.setSigningEncoding(encoding); });
    key_->addAccessory(encoding_);
    QWidget* tokenColumn = buildTokenColumn();
    AdaptiveSplit* second = makeStackedPaneSplit();
    second->addPane(key_, AdaptivePanePosition::first, 0, keyMinimumHeight);
    second->addPane(tokenColumn, AdaptivePanePosition::last, 0, tokenMinimumHeight);
    return second;
}

QWidget* JWTEncodePane::buildTokenColumn() {
    auto* tokenColumn = new QWidget;
    auto* column = new QVBoxLayout(tokenColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    OutputPaneOptions tokenOptions;
    tokenOptions.axLabel = JWTText::signedAxLabel;
    tokenOptions.primary = true;
    tokenOptions.tool = Tool::jwt;
    token_ = new OutputPane(JWTText::signedTitle, std::move(tokenOptions));
    column->addWidget(token_, 1);
    encodeError_ = new ErrorLabel;
    column->addWidget(encodeError_);
    hint_ = new ToolEmptyState(JWTText::signSymbol, JWTText::signHint(state_.encodeAlgorithm()), std::nullopt, nullptr,
                               token_->editorBox());
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    LayoutIntent::markFloats(hint_);
    token_->editorBox()->installEventFilter(this);
    return tokenColumn;
}

void JWTEncodePane::choose(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    if (const auto algorithm = rows_[static_cast<std::size_t>(row)]) state_.selectAlgorithm(*algorithm);
}

void JWTEncodePane::resetClaimError() {
    if (!claimError_) return;
    claimError_.reset();
    refresh();
}

void JWTEncodePane::stampIssuedAt() {
    const auto message = state_.setClaim(QStringLiteral("iat"), clock_());
    claimError_ = message;
    refresh();
}

void JWTEncodePane::stampExpiry() {
    const auto message = state_.setClaim(QStringLiteral("exp"), clock_() + std::chrono::seconds(3600));
    claimError_ = message;
    refresh();
}

void JWTEncodePane::refresh() {
    // Any change of the payload's text clears the stamp's message.
    if (state_.encodePayload() != seenPayload_) {
        seenPayload_ = state_.encodePayload();
        claimError_.reset();
    }
    const JWTAlgorithm algorithm = state_.encodeAlgorithm();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i] == algorithm && algorithm_->currentIndex() != static_cast<int>(i))
            algorithm_->setCurrentIndex(static_cast<int>(i));
    }
    const JWTOutput& output = state_.output();
    verify_->setEnabled(!output.token.empty());
    claimErrorLabel_->setVisible(claimError_.has_value());
    if (claimError_) claimErrorLabel_->setMessage(*claimError_);
    header_->refresh();
    payload_->refresh();

    key_->setTitle(JWTText::signingKeyTitle(algorithm));
    key_->setAxLabel(JWTText::signingKeyAxLabel(algorithm));
    key_->setPlaceholder(JWTText::keyPlaceholder(algorithm, true));
    key_->refresh();
    encoding_->setVisible(usesSecret(algorithm));
    encoding_->refresh();

    token_->setText(LiveUTF8::qt(output.token), output.token.size());
    const bool hint = JWTText::showsSignHint(output, state_.signingKey());
    hint_->setVisible(hint);
    if (hint) {
        hint_->setTitle(JWTText::signHint(algorithm));
        placeHint();
    }
    const auto error = JWTText::shownEncodeError(output, state_.signingKey());
    encodeError_->setVisible(error.has_value());
    if (error) encodeError_->setMessage(*error);
}

bool JWTEncodePane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == token_->editorBox() && event->type() == QEvent::Resize) placeHint();
    return QWidget::eventFilter(watched, event);
}

void JWTEncodePane::placeHint() {
    // The state centres its own block; it lets clicks through to the editor.
    hint_->setGeometry(token_->editorBox()->rect());
    hint_->raise();
}

}  // namespace tinkerdesk

#include "moc_JWTEncodePane.cpp"
