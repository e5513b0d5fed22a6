#pragma once
// The meta tags builder: a form of the page's title, description, address,
// robots flags, theme colour and sharing fields, the block of <head> tags
// they make in the code pane (and read back from a pasted page), a preview
// of the search result or a social card, and the checks of what is missing.

#include <QPlainTextEdit>
#include <QWidget>

#include <vector>

#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "Tinkerdesk/WebPack/WebMetaTagsText.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ModeTabs;
class PackToolState;
class ResultCard;
class WebBuilderSplit;
class WebBuilderStatus;
class WebCodeTabs;
class WebColorWell;
class WebSearchResultMock;
class WebSection;
class WebSocialCardMock;

// A plain-text field that grows with its lines between a least and a most
// number of lines, then scrolls (with a bar only then).
class WebGrowingField final : public QPlainTextEdit {
    Q_OBJECT

public:
    WebGrowingField(int minimumLines, int maximumLines, QWidget* parent = nullptr);
    // Shows the text without reporting it; the cursor stays where it was
    // when the text is already the same.
    void setShownText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void edited(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The lines the text takes at the field's width, wrapped ones counted.
    int lineCount() const;
    int heightForLines(int lines) const;
    void fitLines();
    int minimumLines_;
    int maximumLines_;
    int fittedLines_ = -1;
    bool showing_ = false;
};

class WebMetaTagsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int controlsWidth = 300;
    static constexpr int labelWidth = 84;

    WebMetaTagsView(PackToolState& pack, WebBuilderModel<MetaTagsModel>& builder, vantrell::VantrellDefaults& defaults,
                    QWidget* parent = nullptr);
    ~WebMetaTagsView() override;

    PackToolState& pack() const { return pack_; }
    WebBuilderModel<MetaTagsModel>& builder() const { return builder_; }
    WebBuilderSync<MetaTagsModel>& sync() const { return *sync_; }
    WebMetaTagsText::PreviewKind previewKind() const;
    void setPreviewKind(WebMetaTagsText::PreviewKind kind);
    // The list the Checks section and the status were last drawn from.
    const std::vector<MetaTagsIssue>& issues() const { return issues_; }

    ModeTabs* previewTabs() const { return tabs_; }
    QToolButton* clearFormButton() const { return clear_; }
    WebGrowingField* titleField() const { return title_; }
    WebGrowingField* descriptionField() const { return description_; }
    QLabel* titleCounter() const { return titleCounter_; }
    QLabel* descriptionCounter() const { return descriptionCounter_; }
    QLineEdit* urlField() const { return url_; }
    QCheckBox* indexSwitch() const { return index_; }
    QCheckBox* followSwitch() const { return follow_; }
    QLineEdit* themeField() const { return theme_; }
    WebColorWell* themeWell() const { return themeWell_; }
    QLineEdit* imageField() const { return image_; }
    QLineEdit* imageAltField() const { return imageAlt_; }
    QLineEdit* siteNameField() const { return siteName_; }
    QLineEdit* handleField() const { return handle_; }
    QComboBox* typePicker() const { return type_; }
    ModeTabs* cardPicker() const { return card_; }
    WebSection* checksSection() const { return checks_; }
    std::vector<QWidget*> checkRows() const;
    WebBuilderSplit* split() const { return split_; }
    WebSearchResultMock* searchPreview() const { return search_; }
    WebSocialCardMock* socialPreview() const { return social_; }
    WebCodeTabs* codeTabs() const { return code_; }
    WebBuilderStatus* status() const { return status_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    template <class F>
    void edit(F&& change);
    QLineEdit* lineField(const QString& placeholder, const QString& accessible, std::string MetaTagsModel::*field);
    // A text of at least this many lines (and at most four) that edits the field.
    WebGrowingField* growingField(int minimumLines, const QString& placeholder, const QString& accessible,
                                  std::string MetaTagsModel::*field);
    // The parts of the screen, made in the order they are laid out.
    QWidget* makeToolBar(QWidget* screen);
    QWidget* makeForm();
    WebSection* makePageSection(QWidget* controls);
    WebColorWell* makeThemeWell();
    WebSection* makeSharingSection(QWidget* controls);
    QWidget* makePreview(QWidget* parent);
    QWidget* makeCodeTabs(QWidget* parent);
    // Redraws when the form, the tool's text or the preview setting changes.
    void followSources();
    void refreshChecks();
    void refreshPreview();

    PackToolState& pack_;
    WebBuilderModel<MetaTagsModel>& builder_;
    vantrell::VantrellDefaults& defaults_;
    WebBuilderSync<MetaTagsModel>* sync_ = nullptr;
    std::vector<MetaTagsIssue> issues_;
    std::vector<std::pair<QLineEdit*, std::string MetaTagsModel::*>> lineFields_;

    ModeTabs* tabs_ = nullptr;
    QToolButton* clear_ = nullptr;
    WebGrowingField* title_ = nullptr;
    WebGrowingField* description_ = nullptr;
    QLabel* titleCounter_ = nullptr;
    QLabel* descriptionCounter_ = nullptr;
    QLineEdit* url_ = nullptr;
    QCheckBox* index_ = nullptr;
    QCheckBox* follow_ = nullptr;
    QLineEdit* theme_ = nullptr;
    WebColorWell* themeWell_ = nullptr;
    QLineEdit* image_ = nullptr;
    QLineEdit* imageAlt_ = nullptr;
    QLineEdit* siteName_ = nullptr;
    QLineEdit* handle_ = nullptr;
    QComboBox* type_ = nullptr;
    ModeTabs* card_ = nullptr;
    WebSection* checks_ = nullptr;
    ResultCard* checksCard_ = nullptr;
    std::vector<QWidget*> rowPool_;
    WebBuilderSplit* split_ = nullptr;
    QWidget* previewHolder_ = nullptr;
    WebSearchResultMock* search_ = nullptr;
    WebSocialCardMock* social_ = nullptr;
    WebCodeTabs* code_ = nullptr;
    WebBuilderStatus* status_ = nullptr;
};

}  // namespace tinkerdesk
