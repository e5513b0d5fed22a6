#pragma once
// The JSON-LD schema screen: a form of one of ten schema.org types kept in
// step with the JSON-LD text of the code pane, and an offline validation of
// whatever that text holds. The validation runs in the background, keyed by
// the text's revision alone, so only a change of the text starts one.

#include <QWidget>

#include <optional>
#include <vector>

#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class LiveComputePool;
class LiveComputeTask;
class PackToolState;
class PaneHeader;
class QuietEmptyState;
class ResultCard;
class StatusLine;
class WebBuilderSplit;
class WebCodeTabs;
class WebSchemaForm;

// One finding: the severity symbol, the message and, under it, the path.
class WebSchemaIssueRow final : public QWidget {
    Q_OBJECT

public:
    explicit WebSchemaIssueRow(QWidget* parent = nullptr);
    // showsPath: false for a reading failure's row, whose path names no place.
    void setIssue(const JSONLDIssue& issue, bool showsPath = true);
    const std::optional<JSONLDIssue>& issue() const { return issue_; }
    QLabel* messageLabel() const { return message_; }
    QLabel* pathLabel() const { return path_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    std::optional<JSONLDIssue> issue_;
    QLabel* icon_;
    QLabel* message_;
    QLabel* path_;
};

class WebSchemaView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int controlsWidth = 300;
    // Issue rows made at first and on each approach to the pane's end.
    static constexpr std::size_t issueBatch = 60;

    WebSchemaView(PackToolState& pack, WebBuilderModel<JSONLDForm>& builder, vantrell::VantrellDefaults& defaults,
                  QWidget* parent = nullptr);
    // The same with the validation on its own pool and quiet period (tests).
    WebSchemaView(PackToolState& pack, WebBuilderModel<JSONLDForm>& builder, vantrell::VantrellDefaults& defaults,
                  LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QWidget* parent = nullptr);
    ~WebSchemaView() override;

    PackToolState& pack() const { return pack_; }
    WebBuilderModel<JSONLDForm>& builder() const { return builder_; }
    WebBuilderSync<JSONLDForm>& sync() const { return *sync_; }
    bool scriptTag() const;
    void setScriptTag(bool on);
    void loadExample();
    void clearForm();
    void chooseType(JSONLDType type);

    const std::optional<JSONLDReport>& report() const { return report_; }
    bool working() const { return working_; }
    const LiveComputeTask& validationTask() const { return *task_; }

    QComboBox* typePicker() const { return type_; }
    QCheckBox* scriptToggle() const { return script_; }
    QToolButton* formMenuButton() const { return formMenu_; }
    QAction* loadExampleAction() const { return loadExample_; }
    QAction* clearFormAction() const { return clearForm_; }
    WebSchemaForm* form() const { return form_; }
    WebBuilderSplit* split() const { return split_; }
    PaneHeader* validationHeader() const { return header_; }
    QuietEmptyState* emptyState() const { return empty_; }
    QuietEmptyState* cleanState() const { return clean_; }
    ResultCard* issuesCard() const { return card_; }
    QScrollArea* issuesScroll() const { return issuesScroll_; }
    // The rows showing the report's issues, in order, as far as they are made.
    std::vector<WebSchemaIssueRow*> issueRows() const;
    WebCodeTabs* codeTabs() const { return code_; }
    StatusLine* status() const { return status_; }

public slots:
    void refresh();

private:
    void build();
    void validate();
    void refreshValidation();
    void issuesScrolled();
    std::string generate(const JSONLDForm& form) const;

    PackToolState& pack_;
    WebBuilderModel<JSONLDForm>& builder_;
    vantrell::VantrellDefaults& defaults_;
    WebBuilderSync<JSONLDForm>* sync_ = nullptr;
    LiveComputeTask* task_ = nullptr;
    std::optional<quint64> validatedRevision_;
    std::optional<JSONLDReport> report_;
    bool working_ = false;

    QComboBox* type_ = nullptr;
    QCheckBox* script_ = nullptr;
    QToolButton* formMenu_ = nullptr;
    QAction* loadExample_ = nullptr;
    QAction* clearForm_ = nullptr;
    WebSchemaForm* form_ = nullptr;
    WebBuilderSplit* split_ = nullptr;
    PaneHeader* header_ = nullptr;
    QuietEmptyState* empty_ = nullptr;
    QuietEmptyState* clean_ = nullptr;
    ResultCard* card_ = nullptr;
    std::vector<WebSchemaIssueRow*> rowPool_;
    std::size_t rowsWanted_ = issueBatch;
    QScrollArea* issuesScroll_ = nullptr;
    WebCodeTabs* code_ = nullptr;
    StatusLine* status_ = nullptr;
};

}  // namespace tinkerdesk
