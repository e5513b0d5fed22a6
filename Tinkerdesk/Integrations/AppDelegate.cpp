/*
 * Carries out links and opens files that come from outside the windows. handleOpen queues each
 * hand-over and works through the queue one batch at a time, links first through handleLink and
 * local files after them. handleLink parses a link and branches on the kind of command; single
 * transforms and recipes meet in runSteps, which asks if it must, then finds the text, then either
 * replaces the clipboard or fills the Pipelines tool. The clipboard runs and the quick panel are
 * reached through the closures in actions_, which may be empty.
 */
#include "Tinkerdesk/Integrations/AppDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <string>
#include <variant>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/FileOpening/FileOpenRouting.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/Integrations/InstantReplaceController.h"
#include "Tinkerdesk/Foundation/NewBadgeStore.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/URLCommand.h"

namespace tinkerdesk {

namespace {

// Built from pointer and length, so a NUL character inside the text does not cut it short.
QString fromUTF8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Keeps a missing text apart from an empty one: a missing input makes the callers read the
// clipboard, while an empty one is used as it stands.
std::optional<QString> optionalText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return fromUTF8(*text);
}

void fail(const QString& title, const std::optional<QString>& detail) { HUD::shared().show(title, detail, false); }

}  // namespace

namespace AppDelegateText {

QString recipeMissingTitle(const QString& name) {
    // A link's name can be of any length: quoted as every message quotes.
    return QStringLiteral("No recipe named \u201C%1\u201D").arg(QString::fromStdString(MessageQuote::excerpt(name.toStdU16String())));
}

// buttons and answers are parallel lists and must stay the same length and order, since
// makeConfirmationBox pairs them by index. With a name, the first and so default button is Open in
// Pipelines; the nameless question offers no such choice.
Confirmation confirmation(const std::optional<QString>& recipeName) {
    if (recipeName) {
        return {QStringLiteral("Run \u201C%1\u201D on your clipboard?").arg(*recipeName),
                QStringLiteral("A link asked Tinkerdesk to replace your clipboard with the result. Replace it only "
                               "if you opened this link yourself."),
                {openInPipelinesButton, replaceButton, cancelButton},
                {LinkConfirmation::openInPipelines, LinkConfirmation::replace, LinkConfirmation::cancel}};
    }
    return {QStringLiteral("Detect & replace your clipboard?"),
            QStringLiteral("A link asked Tinkerdesk to transform what's on your clipboard and replace it. Continue "
                           "only if you opened this link yourself."),
            {replaceButton, cancelButton},
            {LinkConfirmation::replace, LinkConfirmation::cancel}};
}

}  // namespace AppDelegateText

QMessageBox* makeConfirmationBox(const std::optional<QString>& recipeName, QWidget* parent) {
    const AppDelegateText::Confirmation words = AppDelegateText::confirmation(recipeName);
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("linkConfirmation"));
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(QStringLiteral("Tinkerdesk"));
    box->setText(words.message);
    box->setInformativeText(words.informative);
    for (qsizetype index = 0; index < words.buttons.size(); ++index) {
        const bool cancels = words.answers[index] == LinkConfirmation::cancel;
        QPushButton* button = box->addButton(words.buttons[index], cancels ? QMessageBox::RejectRole
                                                                           : QMessageBox::AcceptRole);
        // The answer travels on the button itself, because QMessageBox arranges its buttons by
        // role and platform, so their place on screen says nothing about their index here.
        button->setProperty("linkAnswer", int(words.answers[index]));
        if (index == 0) box->setDefaultButton(button);
        // Escape answers Cancel.
        if (cancels) box->setEscapeButton(button);
    }
    return box;
}

LinkConfirmation MessageBoxConfirmationAlert::ask(const std::optional<QString>& recipeName) {
    std::unique_ptr<QMessageBox> box(makeConfirmationBox(recipeName));
    // exec turns a nested event loop, so other slots can run before it returns, handleOpen among
    // them.
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    // A box that ends with no button clicked counts as a refusal, never as consent.
    if (!clicked) return LinkConfirmation::cancel;
    return LinkConfirmation(clicked->property("linkAnswer").toInt());
}

// The first call needs the QApplication to exist, since qApp becomes the parent that deletes the
// delegate, and the reference must not be used once the application is gone.
AppDelegate& AppDelegate::shared() {
    static AppDelegate* delegate = new AppDelegate(qApp);
    return *delegate;
}

// showQuickPanel stays empty here until the launch sets it, so handleLink tests the closures
// before calling them.
AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {
    actions_.instantReplace = [] { InstantReplaceController::shared().run(); };
    actions_.runRecipe = &InstantReplaceController::runRecipe;
}

AppDelegate::~AppDelegate() = default;

// All three conditions must hold. Until onboarding has been shown the window opens even with
// startHidden on.
bool AppDelegate::startsHidden(bool trayShown) {
    // Without a tray item nothing could bring a hidden application back, so
    // the window opens anyway.
    return trayShown && storedBool(QStringLiteral("startHidden"), false) &&
           storedBool(NewBadgeStore::onboardingShownKey, false);
}

namespace {

Expected<URLCommand, URLCommand::ParseError> parseLink(const QString& link) {
    // Kept in a local because the string_view passed to parse only points into it.
    const QByteArray bytes = link.toUtf8();
    return URLCommand::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace

bool AppDelegate::isLink(const QString& uri) {
    const QLatin1String scheme(URLCommand::scheme.data(), qsizetype(URLCommand::scheme.size()));
    // The size test comes first so that at() stays in range: the bare scheme with no colon is not
    // a link, and neither is a longer scheme that merely begins with the same letters.
    return uri.size() > scheme.size() && uri.startsWith(scheme, Qt::CaseInsensitive) &&
           uri.at(scheme.size()) == QLatin1Char(':');
}

bool AppDelegate::bringsUpOnlyTheQuickPanel(const QStringList& uris) {
    // all_of is true for an empty list, so a start with nothing handed over has to be turned away
    // here.
    if (uris.isEmpty()) return false;
    return std::all_of(uris.begin(), uris.end(), [](const QString& uri) {
        if (!isLink(uri)) return false;
        const auto parsed = parseLink(uri);
        return parsed && std::holds_alternative<URLCommand::QuickPanel>(parsed.value().value);
    });
}

AppModel& AppDelegate::pipelineTarget() {
    AppModel& shared = AppModel::shared();
    if (AppModel* key = shared.keyWindowStates()) return *key;
    return shared;
}

void AppDelegate::handleOpen(const QStringList& uris) {
    // A hand-over that arrives while a question waits (its dialog turns the
    // event loop) is carried out after the one being answered, not inside it.
    pending_.push_back(uris);
    // A nested call only leaves its batch in the queue and returns; the outer loop picks it up
    // once the current batch is done.
    if (opening_) return;
    opening_ = true;
    while (!pending_.empty()) {
        // The batch is taken out of the queue before it is carried out, so whatever arrives
        // meanwhile is appended behind it and found by the next test of the loop.
        const QStringList batch = std::move(pending_.front());
        pending_.pop_front();
        // Two passes over the batch put links ahead of files whatever their order: for a file
        // followed by a link, the link is carried out first.
        for (const QString& uri : batch)
            if (isLink(uri)) handleLink(uri);
        QList<QUrl> files;
        for (const QString& uri : batch) {
            if (isLink(uri)) continue;
            const QUrl url(uri);
            // Anything that is neither a link nor a file URL, such as an https address, is dropped
            // without a message.
            if (url.isLocalFile()) files << url;
        }
        // Also called when the batch held no files, so openFiles must accept an empty list.
        EditorFileCommands::openFiles(files);
    }
    opening_ = false;
}

void AppDelegate::handleLink(const QString& link) {
    auto parsed = parseLink(link);
    if (!parsed) {
        fail(AppDelegateText::notUnderstoodTitle, fromUTF8(parsed.error().message));
        return;
    }
    URLCommand command = std::move(parsed).value();
    AppModel& model = AppModel::shared();

    if (auto* open = std::get_if<URLCommand::Open>(&command.value)) {
        if (open->input) {
            model.open(open->tool, fromUTF8(*open->input), true);
        } else {
            model.navigate(open->tool);
            model.bringMainWindowToFront();
        }
    } else if (auto* run = std::get_if<URLCommand::Run>(&command.value)) {
        const bool asks = command.clipboardEffect() == URLClipboardEffect::replacesAfterConfirmation;
        runSteps({run->step}, fromUTF8(std::string(title(run->step.transform))), std::nullopt,
                 optionalText(run->input), asks);
    } else if (auto* recipe = std::get_if<URLCommand::RunRecipe>(&command.value)) {
        const QString name = fromUTF8(recipe->name);
        const Recipe* found = model.recipe(name);
        if (!found) {
            fail(AppDelegateText::recipeMissingTitle(name), AppDelegateText::recipeMissingDetail);
            return;
        }
        // Copied now: the recipe list may be replaced while the question waits.
        std::vector<PipelineStep> steps = found->steps;
        // The name shown is the recipe's own, not the link's spelling of it.
        const QString recipeName = fromUTF8(found->name);
        const UUID id = found->id;
        // Worked out from the steps themselves, so it has to come before they are moved into
        // runSteps.
        const bool asks = command.clipboardEffect(steps) == URLClipboardEffect::replacesAfterConfirmation;
        runSteps(std::move(steps), recipeName, id, optionalText(recipe->input), asks);
    } else if (auto* detect = std::get_if<URLCommand::Detect>(&command.value)) {
        std::optional<QString> text = optionalText(detect->input);
        if (!text) text = readClipboardForLink();
        // Nothing more to say here: readClipboardForLink has already shown why it gave no text.
        if (!text) return;
        model.detectAndOpen(*text, [] {
            fail(AppDelegateText::nothingRecognisedTitle, AppDelegateText::nothingRecognisedDetail);
        });
    } else if (std::holds_alternative<URLCommand::Instant>(command.value)) {
        // This command asks every time, and any answer but replace ends it.
        if (confirmClipboardReplacement(std::nullopt) == LinkConfirmation::replace && actions_.instantReplace)
            actions_.instantReplace();
    } else if (std::holds_alternative<URLCommand::QuickPanel>(command.value)) {
        if (actions_.showQuickPanel) actions_.showQuickPanel();
    }
}

// Without a question the steps only fill the Pipelines tool; the clipboard is replaced only after
// the answer replace. Open in Pipelines takes the same path as no question, and cancel stops
// before the clipboard is read.
void AppDelegate::runSteps(std::vector<PipelineStep> steps, const QString& name, std::optional<UUID> recipeID,
                           const std::optional<QString>& input, bool asks) {
    bool replaces = false;
    if (asks) {
        switch (confirmClipboardReplacement(name)) {
        case LinkConfirmation::cancel:
            return;
        case LinkConfirmation::openInPipelines:
            break;
        case LinkConfirmation::replace:
            replaces = true;
            break;
        }
    }
    // The clipboard is read only once the user has answered.
    std::optional<QString> text = input;
    if (!text) text = readClipboardForLink();
    if (!text) return;

    // The Pipelines tool is left untouched on this path.
    if (replaces) {
        if (actions_.runRecipe) actions_.runRecipe(steps, name, *text);
        return;
    }
    PipelineState& pipeline = stateOf<PipelineState>(pipelineTarget(), Tool::pipeline);
    pipeline.setInput(*text);
    pipeline.setSteps(std::move(steps));
    pipeline.setRecipeID(recipeID);
    AppModel& shared = AppModel::shared();
    shared.navigate(Tool::pipeline);
    shared.bringMainWindowToFront();
}

LinkConfirmation AppDelegate::confirmClipboardReplacement(const std::optional<QString>& recipeName) {
    // The question comes to the front: the link was clicked in another program.
    AppModel::shared().bringMainWindowToFront();
    // An alert set by setConfirmationAlert answers in place of the message box and must outlive
    // its use, as only the pointer is kept.
    if (alert_) return alert_->ask(recipeName);
    MessageBoxConfirmationAlert alert;
    return alert.ask(recipeName);
}

std::optional<QString> AppDelegate::readClipboardForLink() {
    // Decided from the formats the clipboard offers, before and whatever
    // its text: a concealed marker alone is not an empty clipboard.
    if (Pasteboard::clipboardConcealed()) {
        fail(AppDelegateText::clipboardNotReadTitle, AppDelegateText::clipboardNotReadDetail);
        return std::nullopt;
    }
    // A clipboard without text, holding only a picture for example, gives an empty string, so
    // callers carry on; no value at all is kept for the concealed case.
    return Pasteboard::readString().value_or(QString());
}

}  // namespace tinkerdesk

#include "moc_AppDelegate.cpp"
