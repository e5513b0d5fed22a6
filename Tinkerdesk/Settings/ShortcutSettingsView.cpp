#include "Tinkerdesk/Settings/ShortcutSettingsView.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Chrome/SettingsSection.h"
#include "Tinkerdesk/Settings/ShortcutRecorderRow.h"

namespace tinkerdesk {

namespace {

QString keys(QKeyCombination combination) { return QKeySequence(combination).toString(QKeySequence::NativeText); }

struct RowText {
    const char* header;
    const char* title;
    const char* name;
};

constexpr RowText rowTexts[] = {
    {"Quick Panel", "Open Quick Panel:", "quickPanel"},
    {"Instant Replace", "Detect & replace clipboard:", "instantReplace"},
    {"Compact Overlay", "Toggle compact overlay:", "compactOverlay"},
};

QString noteText(const QString& name) {
    if (name == QLatin1String("quickPanel"))
        return QStringLiteral("Runs the best tool on the clipboard from any app; %1 copies the result.")
            .arg(QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText));
    if (name == QLatin1String("instantReplace"))
        return QStringLiteral("Transforms the clipboard in place; undo from the Tools menu.");
    // The overlay's key inside the application: its Tools menu item.
    return QStringLiteral("A small always-on-top transformer (%1 inside the app).")
        .arg(keys(Qt::CTRL | Qt::ALT | Qt::Key_O));
}

QLabel* explanation(const QString& text, const QString& objectName, QWidget* parent) {
    QLabel* label = settingsExplanation(text, parent);
    label->setObjectName(objectName);
    return label;
}

}  // namespace

namespace ShortcutSettingsText {

QString busCall(const QString& method) {
    // Key bindings run a command without a shell, hence sh -c. busctl (in
    // systemd, on every desktop) takes the argument after "s" as the string
    // itself, where gdbus would parse it as a value's text; "--" keeps a
    // selection that starts with "-" from being read as an option. "$(...)"
    // drops trailing line breaks, which the x put after them saves.
    return QStringLiteral(
               "sh -c 'text=$(xclip -selection primary -out; printf x); text=${text%x}; "
               "exec busctl --user call -- app.vantrell.tinkerdesk /app/vantrell/tinkerdesk "
               "app.vantrell.tinkerdesk.Services %1 s \"$text\"'")
        .arg(method);
}

}  // namespace ShortcutSettingsText

ShortcutSettingsView::ShortcutSettingsView(QWidget* parent) : ShortcutSettingsView(GlobalShortcuts::shared(), parent) {}

ShortcutSettingsView::ShortcutSettingsView(GlobalShortcuts& registry, QWidget* parent) : QWidget(parent) {
    namespace Text = ShortcutSettingsText;
    setMinimumHeight(minimumPageHeight);
    auto* page = new QVBoxLayout(this);

    for (const RowText& text : rowTexts) {
        const QString name = QString::fromLatin1(text.name);
        QGroupBox* box = settingsSection(QString::fromUtf8(text.header), page, this);
        auto* column = new QVBoxLayout(box);
        auto* row = new ShortcutRecorderRow(registry, QString::fromUtf8(text.title), name, box);
        row->setObjectName(name);
        column->addWidget(row);
        column->addWidget(explanation(noteText(name), name + QStringLiteral("Note"), box));
        rows_.push_back(row);
    }
    // A combination belongs to one row at a time: recording one that
    // another row holds is refused, naming that row.
    for (ShortcutRecorderRow* row : rows_) {
        row->recorder()->setHolder([this, row, &registry](QKeyCombination combination) {
            for (const ShortcutRecorderRow* other : rows_)
                if (other != row && registry.shortcut(other->name()) == combination) return other->label();
            return QString();
        });
    }

    QGroupBox* services = settingsSection(Text::servicesHeader, page, this);
    auto* servicesForm = new QFormLayout(services);
    auto* calls = new QHBoxLayout;
    calls->setSpacing(8);
    // Each copies the command a desktop key binding runs; the command
    // itself is the button's tooltip.
    inspectCall_ = new CopyButton(Text::busCall(QStringLiteral("Inspect")), false,
                                  QStringLiteral("the Inspect command"), false, {}, services);
    inspectCall_->setToolTip(inspectCall_->copyText());
    transformCall_ = new CopyButton(Text::busCall(QStringLiteral("TransformInPlace")), false,
                                    QStringLiteral("the Transform command"), false, {}, services);
    transformCall_->setToolTip(transformCall_->copyText());
    for (CopyButton* button : {inspectCall_, transformCall_}) button->setLook(ChromeButton::Look::borderless);
    auto* inspectLabel = new QLabel(QStringLiteral("Inspect command"), services);
    auto* transformLabel = new QLabel(QStringLiteral("Transform command"), services);
    calls->addWidget(inspectLabel);
    calls->addWidget(inspectCall_);
    calls->addSpacing(16);
    calls->addWidget(transformLabel);
    calls->addWidget(transformCall_);
    calls->addStretch();
    auto* servicesLabel = new QLabel(Text::servicesLabel, services);
    // The label reads the two services' names; their commands follow on
    // their own line, which keeps its place at any width.
    servicesForm->addRow(servicesLabel);
    servicesForm->addRow(calls);
    servicesForm->addRow(explanation(Text::servicesNote, QStringLiteral("servicesNote"), services));
    page->addStretch();
}

ShortcutRecorderRow* ShortcutSettingsView::row(const QString& name) const {
    for (ShortcutRecorderRow* row : rows_)
        if (row->name() == name) return row;
    return nullptr;
}

QLabel* ShortcutSettingsView::note(const QString& name) const {
    return findChild<QLabel*>(name + QStringLiteral("Note"));
}

}  // namespace tinkerdesk

#include "moc_ShortcutSettingsView.cpp"
