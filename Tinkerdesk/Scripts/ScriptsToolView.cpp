/*
 * Runs the selected user script over the input and shows the result beside a list of scripts.
 * Edits, picks, text selections, the Live switch and Run all lead to keyChanged, which starts a
 * background run only when the new RunKey differs from the last one and asks for a run. The Result
 * comes back through deliver, which writes it into ScriptsState, and the state's signals drive
 * showOutput and refresh. The widgets thus follow the state instead of being set by each handler.
 * They must all be built before the first refresh, which uses them without a null test.
 */
#include "Tinkerdesk/Scripts/ScriptsToolView.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCheckBox>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextCursor>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Scripts/ScriptEditorTracker.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "VantrellUI/VantrellHelp.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = ScriptsText;
using Type = vantrell::VantrellType::Style;

namespace {

// Used by both paint and sizeHint, which must agree or the text would not fit its row.
constexpr int rowPadding = 5;
constexpr int lineSpacing = 2;

QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Writes the text into a file that did not exist: never over a file that
// appeared since the name was chosen.
bool createExclusively(const std::filesystem::path& file, const std::string& text) {
    // O_CREAT with O_EXCL makes the test for the file and its creation one step, failing with
    // EEXIST if the name is taken, even by a dangling link. O_CLOEXEC keeps the descriptor out of
    // programs started meanwhile.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take less than it is offered: if 400 of 600 bytes go through, the next turn
        // offers the remaining 200. An interruption by a signal before anything was written is
        // simply tried again.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

}  // namespace

// --- The list

void ScriptListModel::setScripts(const std::vector<UserScript>& scripts) {
    std::vector<Row> rows;
    rows.reserve(scripts.size());
    for (const UserScript& script : scripts)
        rows.push_back({script.id, QString::fromStdString(script.name), QString::fromStdString(script.description)});
    // A reset makes the view lose its current row and selection, so a reload that changes no id,
    // name or description leaves the view alone.
    if (rows == rows_) return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ScriptListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows, and a row has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ScriptListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return row.name;
        case Qt::ToolTipRole:
            return row.description.isEmpty() ? row.name : row.name + QStringLiteral(": ") + row.description;
        case Qt::AccessibleDescriptionRole:
        case descriptionRole: return row.description;
        case idRole: return QString::fromStdString(row.id);
        default: return {};
    }
}

// Gives -1 when no row has the id, and the first match when several do.
int ScriptListModel::rowOf(const std::string& id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == id) return static_cast<int>(i);
    return -1;
}

namespace {

QFont mediumCallout() {
    QFont font = vantrell::VantrellType::font(Type::callout);
    font.setWeight(QFont::Medium);
    return font;
}

}  // namespace

// Fonts and metrics are made once here, so that sizeHint need not build them for each row.
ScriptListDelegate::ScriptListDelegate(QObject* parent)
    : QStyledItemDelegate(parent), nameFont_(mediumCallout()),
      descriptionFont_(vantrell::VantrellType::font(Type::subheadline)), nameMetrics_(nameFont_),
      descriptionMetrics_(descriptionFont_) {}

// The style draws the row's background and selection, then the name and up to two lines of
// description are painted over it by hand.
void ScriptListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // With its text emptied, the style draws the item without a name, which would otherwise show
    // beneath the one drawn below.
    background.text.clear();
    const QWidget* view = option.widget;
    if (QStyle* style = view ? view->style() : nullptr)
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);

    const bool selected = option.state & QStyle::State_Selected;
    // On a selected row both texts take the highlight's own text colour, as the theme colours are
    // meant for the plain background.
    const auto color = [&](vantrell::VantrellThemeToken token) {
        return selected ? option.palette.color(QPalette::HighlightedText)
                        : vantrell::VantrellThemeColor::resolve(token, view);
    };
    painter->save();
    // Takes 8 pixels off each side, so a row 200 wide leaves 184 for text; sizeHint subtracts the
    // same 16.
    const QRect inner = option.rect.adjusted(8, rowPadding, -8, -rowPadding);
    // Measured with the painter's own metrics: the device may be an image
    // of another resolution than the screen (snapshots).
    painter->setFont(nameFont_);
    painter->setPen(color(vantrell::VantrellThemeToken::text));
    const int nameHeight = painter->fontMetrics().height();
    painter->drawText(QRect(inner.left(), inner.top(), inner.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, inner.width()));
    const QString description = index.data(ScriptListModel::descriptionRole).toString();
    if (!description.isEmpty()) {
        painter->setFont(descriptionFont_);
        painter->setPen(color(vantrell::VantrellThemeToken::textSecondary));
        const QFontMetrics metrics = painter->fontMetrics();
        const QRect area(inner.left(), inner.top() + nameHeight + lineSpacing, inner.width(), 2 * metrics.height());
        // Two lines at most: the second ends in an ellipsis when more is left.
        QTextLayout layout(description, painter->font());
        // The layout serves only to find where the lines break; the text itself is drawn with
        // drawText.
        layout.beginLayout();
        int y = area.top();
        for (int line = 0; line < 2; ++line) {
            QTextLine textLine = layout.createLine();
            if (!textLine.isValid()) break;
            textLine.setLineWidth(area.width());
            const int start = textLine.textStart();
            QString text = description.mid(start, textLine.textLength());
            // If the second line starts at 28 and holds 25 of 60 characters, 53 is less than 60,
            // so everything from 28 on is elided into the width. The last word shown may thus be
            // cut, where a plain line would break between words.
            if (line == 1 && start + textLine.textLength() < description.size())
                text = metrics.elidedText(description.mid(start), Qt::ElideRight, area.width());
            painter->drawText(QRect(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              text.trimmed());
            y += metrics.height();
        }
        layout.endLayout();
    }
    painter->restore();
}

QSize ScriptListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int height = nameMetrics_.height() + 2 * rowPadding;
    const QString description = index.data(ScriptListModel::descriptionRole).toString();
    if (!description.isEmpty()) {
        // The rectangle may be narrower than the margins, so the width is kept at 1 or more.
        const int width = std::max(1, option.rect.width() - 16);
        const int lines = descriptionMetrics_.horizontalAdvance(description) > width ? 2 : 1;
        height += lineSpacing + lines * descriptionMetrics_.height();
    }
    return {option.rect.width(), height};
}

// --- The screen

struct ScriptsToolView::Result {
    // When false, only the error below is filled in; the other fields keep their defaults.
    bool ok = false;
    QString text;
    QString error;
    std::vector<QString> infos;
    std::vector<ScriptTextRange> selections;
    std::int64_t selectionCount = 0;
};

ScriptsToolView::ScriptsToolView(ScriptsState& state, AppModel& model, QWidget* parent)
    : ScriptsToolView(state, model, LiveComputePool::shared(), scriptsQuietPeriod, parent) {}

ScriptsToolView::ScriptsToolView(ScriptsState& state, AppModel& model, LiveComputePool& pool,
                                 std::chrono::milliseconds quietPeriod, QWidget* parent)
    : QWidget(parent), state_(state), userScripts_(userScriptsOf(model)) {
    // Made before anything can call keyChanged, which uses the task without a null test.
    task_ = new LiveComputeTask(pool, quietPeriod, this);
    build();
    // The state emits scriptsChanged before changed, so the model has its new rows by the time
    // refresh looks up the selected one.
    connect(&state_, &ScriptsState::scriptsChanged, this, [this] { listModel_->setScripts(state_.scripts()); });
    connect(&state_, &ScriptsState::outputChanged, this, &ScriptsToolView::showOutput);
    connect(&state_, &ScriptsState::changed, this, [this] {
        refresh();
        keyChanged();
    });
    // The signals report only later changes, so what the state already holds is shown by hand. The
    // last call starts the first run if Live is on and a script is loaded.
    listModel_->setScripts(state_.scripts());
    showOutput();
    refresh();
    keyChanged();
}

ScriptsToolView::~ScriptsToolView() {
    // A run under way is dropped; its helper goes with the cancelled token.
    // The state outlives the screen, and its announcement no longer
    // concerns it.
    disconnect(&state_, nullptr, this, nullptr);
    task_->cancel();
    // The flag belongs to the state, so it must not stay set for a run that no screen is waiting
    // for any more.
    state_.setRunning(false);
}

void ScriptsToolView::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    buildShortcuts();
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());
}

ToolBarRow* ScriptsToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    openFolder_ = makeTitledChromeButton(QStringLiteral("folder"), Text::openFolderTitle, QString());
    connect(openFolder_, &QAbstractButton::clicked, this, &ScriptsToolView::openFolder);
    newScript_ = makeTitledChromeButton(QStringLiteral("plus"), Text::newScriptTitle, Text::newScriptTitle);
    connect(newScript_, &QAbstractButton::clicked, this, &ScriptsToolView::newScript);
    reload_ = makeTitledChromeButton(QStringLiteral("arrow.clockwise"), Text::reloadTitle, Text::reloadTitle + QStringLiteral(" (Ctrl+Shift+R)"));
    connect(reload_, &QAbstractButton::clicked, this, &ScriptsToolView::reload);
    toolbar->addLeading(openFolder_);
    toolbar->addLeading(newScript_);
    toolbar->addLeading(reload_);
    working_ = new WorkingLabel;
    live_ = new QCheckBox(Text::liveTitle);
    live_->setToolTip(Text::liveHelp);
    // Ticked before toggled is connected, so only later changes reach setAutoRun.
    live_->setChecked(autoRun_);
    connect(live_, &QCheckBox::toggled, this, &ScriptsToolView::setAutoRun);
    run_ = makeTitledChromeButton(QStringLiteral("play.fill"), Text::runTitle, Text::runTitle + QStringLiteral(" (Ctrl+R)"));
    connect(run_, &QAbstractButton::clicked, this, &ScriptsToolView::run);
    toolbar->addTrailing(working_);
    toolbar->addTrailing(live_);
    toolbar->addTrailing(run_);
    return toolbar;
}

void ScriptsToolView::buildShortcuts() {
    auto* runKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    // The keys work only while the focus is in this screen, so the same keys can serve another
    // screen in the window.
    runKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(runKeys, &QShortcut::activated, this, &ScriptsToolView::run);
    auto* reloadKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), this);
    reloadKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reloadKeys, &QShortcut::activated, this, &ScriptsToolView::reload);
}

// The list beside the input over the output.
AdaptiveSplit* ScriptsToolView::buildSplit() {
    auto* listColumn = new QWidget;
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(4);
    listHeader_ = new PaneHeader(Text::listTitle, Text::listDetail(0));
    listLayout->addWidget(listHeader_);
    list_ = new QListView;
    listModel_ = new ScriptListModel(list_);
    list_->setModel(listModel_);
    list_->setItemDelegate(new ScriptListDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setAccessibleName(Text::listTitle);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // No current row is not a choice by the user, so the state keeps its selected id.
        if (!current.isValid()) return;
        state_.setSelectedID(current.data(ScriptListModel::idRole).toString().toStdString());
    });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = list_->indexAt(at);
        // popup returns at once, so the menu lives on after this handler and deletes itself when
        // closed.
        if (QMenu* menu = rowMenu(index)) menu->popup(list_->viewport()->mapToGlobal(at));
    });
    listLayout->addWidget(new EditorBox(list_), 1);

    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputLabel;
    inputOptions.tool = Tool::scripts;
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); }, [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    apply_ = makeTitledChromeButton(QStringLiteral("arrow.up.doc"), Text::applyOutputTitle, Text::applyOutputHelp);
    connect(apply_, &QAbstractButton::clicked, this, &ScriptsToolView::applyOutput);
    input_->addAccessory(apply_);
    // The pane may have its editor already or make it later; both cases are covered, and
    // followInputEditor ignores an editor it already follows.
    if (EditorTextView* editor = input_->editor()) followInputEditor(editor);
    connect(input_, &InputPane::editorReady, this, [this] { followInputEditor(input_->editor()); });
    // Selections made in a Scripts input of another window reach this
    // screen too.
    ScriptEditorTracker& tracker = ScriptEditorTracker::shared();
    connect(&tracker, &ScriptEditorTracker::scriptInputSelectionsChanged, this,
            [this, &tracker] { setSelections(tracker.scriptInputSelections()); });

    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputLabel;
    outputOptions.primary = true;
    outputOptions.tool = Tool::scripts;
    output_ = new OutputPane(Text::outputTitle(nullptr, 0), std::move(outputOptions));

    auto* inputBox = new QWidget;
    auto* inputLayout = new QVBoxLayout(inputBox);
    inputLayout->setContentsMargins(0, 0, 0, 4);
    inputLayout->addWidget(input_);
    auto* outputBox = new QWidget;
    auto* outputLayout = new QVBoxLayout(outputBox);
    outputLayout->setContentsMargins(0, 4, 0, 0);
    outputLayout->addWidget(output_);
    // No minimum of their own: in a window too low for the list above
    // both panes, they share the room the split's 232 leaves them.
    auto* panes = new QSplitter(Qt::Vertical);
    // Neither pane can be dragged down to nothing.
    panes->setChildrenCollapsible(false);
    panes->addWidget(inputBox);
    panes->addWidget(outputBox);

    auto* split = new AdaptiveSplit(520);
    split->addPane(listColumn, AdaptivePanePosition::first, 192, 120);
    split->addPane(panes, AdaptivePanePosition::last, 300, 232);
    // The list needs a name's width, the texts the rest.
    split->state().setFractions(false, {0.32, 0.68});
    return split;
}

StatusLine* ScriptsToolView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

void ScriptsToolView::followInputEditor(EditorTextView* editor) {
    // Following the same editor twice would connect its signal twice and handle each selection
    // twice.
    if (!editor || editor == inputEditor_) return;
    inputEditor_ = editor;
    connect(editor, &QPlainTextEdit::selectionChanged, this, [this, editor] {
        const QTextCursor cursor = editor->textCursor();
        std::vector<ScriptTextRange> selections;
        // A selection from 5 to 12 becomes start 5 and length 7. Without a selection the list
        // stays empty, which is also how a lost selection is passed on.
        if (cursor.hasSelection())
            selections.push_back({cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()});
        setSelections(std::move(selections));
    });
}

void ScriptsToolView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Loads the scripts on first showing; an empty list is tried again at each later one, while a
    // filled one is left as it is.
    if (state_.scripts().empty()) userScripts_.reloadScripts();
}

void ScriptsToolView::setAutoRun(bool on) {
    // refresh sets the check box from autoRun_ and the check box calls back here, so an unchanged
    // value stops at this point.
    if (autoRun_ == on) return;
    autoRun_ = on;
    refresh();
    keyChanged();
}

void ScriptsToolView::run() {
    if (!state_.selectedScript()) return;
    // The new token makes the key differ from the last one even if the text and the script are the
    // same, so each press starts a run.
    ++runToken_;
    keyChanged();
}

void ScriptsToolView::reload() { userScripts_.reloadScripts(); }

void ScriptsToolView::openFolder() {
    (void)vantrell::VantrellWorkspace::open(QUrl::fromLocalFile(pathText(userScripts_.scriptsFolder())));
}

void ScriptsToolView::newScript() {
    const std::filesystem::path folder = userScripts_.scriptsFolder();
    std::error_code error;
    // Does nothing when the folder is there already. The error code overload reports failure
    // without throwing.
    std::filesystem::create_directories(folder, error);
    const auto exists = [&folder](const std::string& name) {
        std::error_code missing;
        // symlink_status does not follow links, so a dangling link counts as a taken name.
        // Otherwise such a name would be offered again and again, while O_EXCL refuses it each
        // time.
        return std::filesystem::exists(std::filesystem::symlink_status(folder / name, missing));
    };
    std::filesystem::path file;
    // Another program may take the chosen name first: then the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = Text::newScriptFileName(exists);
        file = folder / name;
        // Dropping the three characters of ".js" turns "My Script 2.js" into the name "My Script
        // 2" for the template.
        if (createExclusively(file, Text::scriptTemplate(name.substr(0, name.size() - 3)))) break;
        // createExclusively returns false only when open failed, so errno is still open's. Only a
        // taken name is worth another try; any other error would come back.
        if (errno != EEXIST) break;
    }
    (void)vantrell::VantrellWorkspace::open(QUrl::fromLocalFile(pathText(file)));
    userScripts_.reloadScripts();
}

void ScriptsToolView::applyOutput() {
    // The state may have changed since the button was last enabled, so the condition is tested
    // again.
    if (!Text::applyOutputEnabled(state_.input(), state_.output(), state_.error())) return;
    EditorTextView* editor = inputEditor_.data();
    // The edit goes through the editor only if it is on screen, can be changed and still shows the
    // state's text; resultSelections_ would not fit another text.
    if (editor && editor->window() && editor->window()->isVisible() && !editor->isReadOnly() &&
        editor->toPlainText() == state_.input()) {
        // One undoable edit named after the script; the pane's binding
        // carries it into the state.
        const UserScript* script = state_.selectedScript();
        const QString name = script ? QString::fromStdString(script->name) : Text::fallbackActionName;
        if (applyScriptResult(editor, state_.output(), resultSelections_, name)) {
            // Does nothing when the binding has already carried the edit over. With Live on, the
            // new input makes a new key, so the script runs again on its own output.
            if (state_.input() != editor->toPlainText()) state_.setInput(editor->toPlainText());
            return;
        }
    }
    // Reached when there is no suitable editor or it did not take the result: the whole input is
    // replaced in the state.
    state_.setInput(state_.output());
}

void ScriptsToolView::setSelections(std::vector<ScriptTextRange> selections) {
    // The editor and the shared tracker can both report the same selection; the second report ends
    // here.
    if (selections == selections_) return;
    selections_ = std::move(selections);
    keyChanged();
}

QMenu* ScriptsToolView::rowMenu(const QModelIndex& index) {
    if (!index.isValid()) return nullptr;
    const std::string id = index.data(ScriptListModel::idRole).toString().toStdString();
    UserScript script;
    // Only the id is filled in for the file lookup. The actions hold their own copy of the URL, so
    // a reload while the menu is open does not affect them.
    script.id = id;
    const QUrl file = userScriptFileURL(script, userScripts_.scriptsFolder());
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(Text::editInDefaultEditor, this, [file] { (void)vantrell::VantrellWorkspace::open(file); });
    menu->addAction(Text::showInFileManager, this, [file] { FileReveal::showFiles({file.toLocalFile()}); });
    return menu;
}

// Called after anything that might matter to a run, including changes that turn out not to. The
// key decides: same key, no new run.
void ScriptsToolView::keyChanged() {
    const UserScript* selected = state_.selectedScript();
    Text::RunKey key = Text::runKey(state_.input(), selected, runToken_, autoRun_, selections_);
    // The state's changed signal also fires for the output and the running flag. Without this test
    // each delivered result would start the next run, without end.
    if (keyMade_ && key == key_) return;
    // Stored before setRunning below, whose changed signal enters this method again; the inner
    // call then finds an equal key and returns.
    key_ = std::move(key);
    keyMade_ = true;
    if (!Text::keyRuns(key_)) {
        // Nothing asks for a run: the one under way (if any) is dropped.
        task_->cancel();
        state_.setRunning(false);
        return;
    }
    // selected is not null here, as keyRuns needs an id and runKey takes it only from a script.
    // The script is copied because the pointer is valid only until the list is next assigned.
    UserScript script = *selected;
    // Resolved here: pool threads never read the settings store.
    std::filesystem::path folder = userScripts_.scriptsFolder();
    ++runsStarted_;
    state_.setRunning(true);
    // The work gets copies of the script, text, selections and folder, so it never reads the state
    // while the user goes on typing. The text is the present one even with Live off, when the key
    // leaves it out.
    task_->run(LiveUTF8::sizeMeasure(state_.input()),
               [script = std::move(script), input = state_.input(), selections = selections_,
                folder = std::move(folder)](const CancellationToken& token) {
                   const ScriptDocument document{LiveUTF8::utf8(input), selections};
                   auto outcome = ScriptEngine::run(script, document, folder, scriptsTimeLimit, token);
                   Result result;
                   if (!outcome) {
                       result.error = QString::fromStdString(outcome.error().message);
                       return result;
                   }
                   result.ok = true;
                   result.text = LiveUTF8::qt(outcome->text);
                   for (const std::string& info : outcome->infos) result.infos.push_back(LiveUTF8::qt(info));
                   result.selections = std::move(outcome->selections);
                   result.selectionCount = outcome->selectionCount;
                   return result;
               },
               [this](Result result) { deliver(std::move(result)); });
}

// The members are set before the state, because its setters emit at once and refresh then reads
// infos_ and selectionCount_. A failed run clears what the last good one left, so old output never
// stands beside a new error.
void ScriptsToolView::deliver(Result result) {
    if (result.ok) {
        infos_ = std::move(result.infos);
        selectionCount_ = result.selectionCount;
        resultSelections_ = std::move(result.selections);
        state_.setError(std::nullopt);
        state_.setOutput(result.text);
    } else {
        infos_.clear();
        selectionCount_ = 0;
        resultSelections_.clear();
        state_.setOutput(QString());
        state_.setError(result.error);
    }
    state_.setRunning(false);
    // Shows new infos or a new selection count even if the output is the same as before and its
    // setter stayed silent.
    refresh();
}

// Sets both parts each time, as outputChanged does not tell which of the two changed.
void ScriptsToolView::showOutput() {
    output_->setText(state_.output());
    output_->setError(state_.error());
}

// Brings the widgets in line with the state and this screen's own fields. It may run often and
// must not alter the state, or it would call itself through changed.
void ScriptsToolView::refresh() {
    const UserScript* selected = state_.selectedScript();
    listHeader_->setDetail(Text::listDetail(state_.scripts().size()));
    const int row = selected ? listModel_->rowOf(selected->id) : -1;
    const QModelIndex current = listModel_->index(row, 0);
    if (row >= 0 && list_->selectionModel()->currentIndex() != current) {
        // Showing the first script as a fallback is not a pick: with the signals on,
        // currentChanged would store its id in the state. The view hears nothing either, hence the
        // explicit repaint.
        const QSignalBlocker quiet(list_->selectionModel());
        list_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        list_->viewport()->update();
    }
    working_->setVisible(state_.isRunning());
    if (live_->isChecked() != autoRun_) {
        // Blocked so that setting the box does not come back as a click by the user.
        const QSignalBlocker quiet(live_);
        live_->setChecked(autoRun_);
    }
    run_->setEnabled(selected != nullptr);
    apply_->setEnabled(Text::applyOutputEnabled(state_.input(), state_.output(), state_.error()));
    openFolder_->setToolTip(pathText(userScripts_.scriptsFolder()));
    input_->refresh();
    output_->setTitle(Text::outputTitle(selected, selectionCount_), Text::outputLabel);
    status_->setValues(Text::statusValues(infos_));
    status_->setAccessibleName(Text::statusAccessibleLabel(infos_));
}

}  // namespace tinkerdesk

#include "moc_ScriptsToolView.cpp"
