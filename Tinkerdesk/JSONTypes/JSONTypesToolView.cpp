#include "Tinkerdesk/JSONTypes/JSONTypesToolView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <optional>
#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = JSONTypesText;
namespace Type = vantrell::VantrellType;
using LiveUTF8::qt;

JSONTypesToolView::JSONTypesToolView(JSONTypesState& state, QWidget* parent) : QWidget(parent), state_(state) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);

    compute_ = new Compute(this, Compute::Hooks{
                                     [this] { return state_.inputs(); },
                                     [](const JSONTypesState::Inputs& inputs) {
                                         return LiveUTF8::sizeMeasure(inputs.input);
                                     },
                                     &JSONTypesState::compute,
                                     [this](TextOutcome outcome) { state_.setOutcome(std::move(outcome)); },
                                 });
    connect(compute_, &LiveComputeBase::workingChanged, this, &JSONTypesToolView::refresh);
    connect(&state_, &JSONTypesState::changed, compute_, [this] { compute_->inputsChanged(); });
    connect(&state_, &JSONTypesState::outcomeChanged, this, &JSONTypesToolView::showOutcome);
    connect(&state_, &JSONTypesState::changed, this, &JSONTypesToolView::refresh);
    showOutcome();
    refresh();
}

JSONTypesToolView::~JSONTypesToolView() = default;

ToolBarRow* JSONTypesToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<TypeLanguage, QString>> languages;
    for (TypeLanguage language : allTypeLanguages) languages.emplace_back(language, Text::languageTitle(language));
    modeTabs_ = new ModeTabs(std::move(languages),
                             ModeBinding<TypeLanguage>{[this] { return state_.language(); },
                                                       [this](const TypeLanguage& l) { state_.setLanguage(l); }});
    modeTabs_->setAccessibleName(Text::languageLabel);
    toolbar->addLeading(modeTabs_);

    rootLabel_ = new QLabel(Text::rootTypeLabel);
    rootLabel_->setFont(Type::font(Type::Style::subheadline));
    recolor();
    toolbar->addLeading(rootLabel_);
    rootField_ = new QLineEdit;
    rootField_->setPlaceholderText(Text::rootPlaceholder);
    rootField_->setAccessibleName(Text::rootAccessibleLabel);
    rootField_->setFont(Type::font(Type::Style::mono));
    rootField_->setFixedWidth(Text::rootFieldWidth);
    rootField_->setText(state_.rootName());
    connect(rootField_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setRootName(text); });
    toolbar->addLeading(rootField_);

    properties_ = PackScreenParts::makePicker(Text::optionTitle(TypeLanguage::swift),
                                              Text::optionHelp(TypeLanguage::swift));
    for (const auto& choice : Text::propertyChoices) properties_->addItem(qt(choice.first));
    connect(properties_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(Text::propertyChoices.size()))
            state_.setMutableProperties(Text::propertyChoices[static_cast<std::size_t>(index)].second);
    });
    toolbar->addLeading(properties_);
    declaration_ = PackScreenParts::makePicker(Text::optionTitle(TypeLanguage::typeScript),
                                               Text::optionHelp(TypeLanguage::typeScript));
    for (const auto& choice : Text::declarationChoices) declaration_->addItem(qt(choice.first));
    connect(declaration_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(Text::declarationChoices.size()))
            state_.setTSStyle(Text::declarationChoices[static_cast<std::size_t>(index)].second);
    });
    toolbar->addLeading(declaration_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    return toolbar;
}

// The generated text is shown plain.
AdaptiveSplit* JSONTypesToolView::buildPanes() {
    input_ = PackScreenParts::makeInputPane(
        Text::inputTitle,
        TextBinding{[this] { return state_.input(); }, [this](const QString& text) { state_.setInput(text); }},
        Text::inputAccessibleLabel, SyntaxLanguage::json, Tool::jsonTypes);
    const TypeLanguage language = state_.language();
    output_ = PackScreenParts::makeOutputPane(Text::languageTitle(language), Text::outputAccessibleLabel(language),
                                              SyntaxLanguage::plain, Tool::jsonTypes);
    return IOSplit::make(input_, output_);
}

void JSONTypesToolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

void JSONTypesToolView::recolor() {
    ChromeStyle::setTextColor(rootLabel_, ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
}

void JSONTypesToolView::showOutcome() {
    const TextOutcome& outcome = state_.outcome();
    output_->setText(qt(outcome.output), outcome.output.size());
    output_->setError(outcome.error ? std::optional<QString>(qt(*outcome.error)) : std::nullopt);
}

void JSONTypesToolView::refresh() {
    const TypeLanguage language = state_.language();
    modeTabs_->refresh();
    // The field is left alone while it holds the state's text: writing it
    // back would move the caret of the user typing.
    if (rootField_->text() != state_.rootName()) rootField_->setText(state_.rootName());
    const bool swift = language == TypeLanguage::swift;
    properties_->setVisible(swift);
    declaration_->setVisible(!swift);
    PackScreenParts::select(properties_, Text::propertyIndex(state_.mutableProperties()));
    PackScreenParts::select(declaration_, Text::declarationIndex(state_.tsStyle()));
    workingLabel_->setVisible(compute_->working());
    input_->refresh();
    output_->setTitle(Text::languageTitle(language), Text::outputAccessibleLabel(language));
}

}  // namespace tinkerdesk

#include "moc_JSONTypesToolView.cpp"
