#pragma once
// What reaches the application from outside its windows: tinkerdesk:// links
// and files handed to it at launch or by a later start (through the instance
// bus). A link opens a tool, fills the Pipelines tool, runs a transform or
// recipe on the clipboard, detects what a text is, runs detect-and-replace
// or shows the quick panel. A link never replaces the clipboard without
// asking, and never reads a clipboard holding a concealed item. Every
// message it has goes to the heads-up display as a failure. GUI thread only.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"

class QMessageBox;
class QWidget;

namespace tinkerdesk {

class AppModel;

// The answer to the confirmation alert.
enum class LinkConfirmation { replace, openInPipelines, cancel };

namespace AppDelegateText {
inline const QString notUnderstoodTitle = QStringLiteral("Tinkerdesk link not understood");
inline const QString recipeMissingDetail = QStringLiteral("Create it in Pipelines");
inline const QString clipboardNotReadTitle = QStringLiteral("Clipboard not read");
inline const QString clipboardNotReadDetail = QStringLiteral("It holds a concealed item, such as a password");
inline const QString nothingRecognisedTitle = QStringLiteral("Nothing recognised");
inline const QString nothingRecognisedDetail = QStringLiteral("No tool matched the text");
inline const QString replaceButton = QStringLiteral("Replace Clipboard");
inline const QString openInPipelinesButton = QStringLiteral("Open in Pipelines");
inline const QString cancelButton = QStringLiteral("Cancel");

// "No recipe named “…”".
QString recipeMissingTitle(const QString& name);

// The confirmation alert's words and buttons; the first button is the
// default one, "Cancel" always the last (and Escape's).
struct Confirmation {
    QString message;
    QString informative;
    QList<QString> buttons;
    // The answer of each button, in the same order.
    QList<LinkConfirmation> answers;
};
// With a recipe or transform name: "Run “…” on your clipboard?"; without:
// "Detect & replace your clipboard?".
Confirmation confirmation(const std::optional<QString>& recipeName);
}  // namespace AppDelegateText

// The confirmation alert, a seam: the real one is a window-modal warning
// message box; tests answer it.
class LinkConfirmationAlert {
public:
    virtual ~LinkConfirmationAlert() = default;
    virtual LinkConfirmation ask(const std::optional<QString>& recipeName) = 0;
};

// The message box the user answers.
class MessageBoxConfirmationAlert final : public LinkConfirmationAlert {
public:
    LinkConfirmation ask(const std::optional<QString>& recipeName) override;
};

// The alert the real one shows, built but not run (snapshots, tests).
QMessageBox* makeConfirmationBox(const std::optional<QString>& recipeName, QWidget* parent = nullptr);

class AppDelegate final : public QObject {
    Q_OBJECT

public:
    static AppDelegate& shared();
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // Once the first window may open: whether the application starts with no
    // window ("startHidden" on, onboarding already shown, and a tray item to
    // bring it back). The Services provider and the Escape rule join here
    // when they exist.
    static bool startsHidden(bool trayShown);
    // Whether the links and files ask for nothing but the quick panel, the
    // one thing a link brings up without the main window.
    static bool bringsUpOnlyTheQuickPanel(const QStringList& uris);
    // Whether a URI text is a tinkerdesk: link (its scheme in any case).
    static bool isLink(const QString& uri);

    // Every link in the order given, each carried out before the next is
    // looked at; then the file URLs, in order, go to the editor's opening.
    // The URIs come as texts, and links go to the link parser as written,
    // so that one a URL parser would refuse still gets its message.
    // A call made while a link's question waits runs once it is answered.
    void handleOpen(const QStringList& uris);
    // Carries out one tinkerdesk:// link, or says why it cannot.
    void handleLink(const QString& link);
    // Asks before a link replaces the clipboard.
    LinkConfirmation confirmClipboardReplacement(const std::optional<QString>& recipeName);
    // The clipboard's text for a link (empty when it holds none), or nothing
    // when it holds a concealed item (which the heads-up display says).
    std::optional<QString> readClipboardForLink();

    // The alert in use (the message box unless a test set another); the
    // delegate does not own it.
    void setConfirmationAlert(LinkConfirmationAlert* alert) { alert_ = alert; }

    // What a link starts in the clipboard controllers and the quick panel;
    // the launch fills them, and tests record them.
    struct Actions {
        std::function<void()> instantReplace;
        std::function<void(const std::vector<PipelineStep>& steps, const QString& name, const QString& input)>
            runRecipe;
        std::function<void()> showQuickPanel;
    };
    Actions& actions() { return actions_; }

    // The model a link's Pipelines fill goes to: the key window's own, else
    // the shared one.
    static AppModel& pipelineTarget();

private:
    void runSteps(std::vector<PipelineStep> steps, const QString& name, std::optional<UUID> recipeID,
                  const std::optional<QString>& input, bool asks);

    LinkConfirmationAlert* alert_ = nullptr;
    Actions actions_;
    std::deque<QStringList> pending_;
    bool opening_ = false;
};

}  // namespace tinkerdesk
