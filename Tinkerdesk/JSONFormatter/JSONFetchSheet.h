#pragma once
// The "Open URL or cURL" sheet: a window-modal dialog over the window that
// opened it, in which the user types a URL or pastes a curl command, sees
// the request it makes, confirms a new server (and every -k use) in an
// alert, sends, reads the response and, for a JSON response, hands its text
// back to the opener through openRequested().
//
// Keyboard: Escape stops a running request, else closes; Ctrl+Return sends;
// Return opens a JSON response. In the request field Return does the same
// as elsewhere and Shift+Return starts a new line, so pasted multi-line curl
// commands keep their lines.
//
// Open it with open(); the opener decides its lifetime (WA_DeleteOnClose
// for a sheet opened and forgotten). Everything it knows lives in its
// JSONFetchSheetModel, which it owns; closing it stops a running request.

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ActivitySpinner;
class JSONFetchElidedLabel;
class JSONFetchResponseView;
class JSONFetchSheetModel;

class JSONFetchSheet final : public QDialog {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 600;
    static constexpr int sheetHeight = 480;
    static constexpr int padding = 16;
    static constexpr int spacing = 12;
    static constexpr int inputSpacing = 4;
    static constexpr int rowSpacing = 8;
    static constexpr int hintMinimumHeight = 16;
    static constexpr int minimumInputLines = 1;
    static constexpr int maximumInputLines = 5;

    static inline const QString title = QStringLiteral("Open URL or cURL");
    static inline const QString inputLabel = QStringLiteral("URL or cURL command");
    static inline const QString inputPrompt = QStringLiteral("https://api.example.com/items or curl \u2026");
    static inline const QString idleMessage = QStringLiteral("The response appears here");
    static inline const QString notJSONNote = QStringLiteral("The response isn't JSON");
    static inline const QString openTitle = QStringLiteral("Open in JSON Formatter");

    // input: the text the field starts with. sendOnAppear: send as soon as
    // the sheet is shown (the curl converter's opening). defaults holds the
    // confirmed hosts (the process's store when null). parent: the window
    // the sheet is modal to.
    JSONFetchSheet(QString input, bool sendOnAppear, QWidget* parent, vantrell::VantrellDefaults* defaults = nullptr);
    ~JSONFetchSheet() override;

    // Opens a sheet on the window that holds `from`, deleted once closed;
    // the caller connects openRequested() to what opening does. defaults is
    // the store of the opener's window (its tool state's), which holds the
    // hosts confirmed there.
    static JSONFetchSheet* present(QWidget* from, vantrell::VantrellDefaults& defaults, QString input = {},
                                   bool sendOnAppear = false);

    JSONFetchSheetModel& model() const { return *model_; }

    // The "Send the request (Ctrl+Return)" help of the Send button.
    static QString sendHelp();

    // The pieces, for tests.
    QLabel* titleLabel() const { return title_; }
    QPlainTextEdit* inputField() const { return input_; }
    JSONFetchElidedLabel* hintLabel() const { return hintText_; }
    QWidget* insecureLabel() const { return insecure_; }
    QLabel* notesSymbol() const { return notes_; }
    QStackedWidget* responseArea() const { return area_; }
    QLabel* waitingLabel() const { return waitingText_; }
    QWidget* failurePage() const { return failedPage_; }
    JSONFetchResponseView* responseView() const { return response_; }
    QLabel* noteLabel() const { return note_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* openButton() const { return open_; }
    // The alerts while they are up, else null.
    QMessageBox* hostAlert() const { return hostAlert_; }
    QMessageBox* insecureAlert() const { return insecureAlert_; }
    // The colour the hint is written in now.
    QColor hintColor() const;

public slots:
    void refresh();
    // Escape and the Close/Stop button: stops a running request, else closes.
    void reject() override;

signals:
    // "Open in JSON Formatter": the response's full text (not the capped
    // preview). The opener sets its formatter to pretty and its input to it.
    void openRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshHint();
    void refreshAlerts();
    void fitInputHeight();
    void replaceFailure(const QString& message);
    QMessageBox* makeAlert(const QString& title, const QString& message);
    void dismiss();

    JSONFetchSheetModel* model_;
    bool appeared_ = false;
    bool syncingInput_ = false;

    QLabel* title_;
    QPlainTextEdit* input_;
    QWidget* hintRow_;
    JSONFetchElidedLabel* hintText_;
    QWidget* insecure_;
    QLabel* insecureSymbol_;
    QLabel* insecureText_;
    QLabel* notes_;
    QStackedWidget* area_;
    QWidget* idlePage_;
    QWidget* sendingPage_;
    ActivitySpinner* spinner_;
    QLabel* waitingText_;
    QWidget* failedPage_;
    QWidget* failedHolder_;
    QWidget* failedState_ = nullptr;
    QString failedMessage_;
    JSONFetchResponseView* response_;
    QLabel* note_;
    QPushButton* close_;
    QPushButton* send_;
    QPushButton* open_;
    QPointer<QMessageBox> hostAlert_;
    QPointer<QMessageBox> insecureAlert_;
};

}  // namespace tinkerdesk
