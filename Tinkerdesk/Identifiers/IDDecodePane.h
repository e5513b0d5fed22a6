#pragma once
// The identifier screen's left half: the field of one identifier and what
// it holds (its kind, structure rows, other written forms and a status
// line). The screen decodes and hands the result in; the pane shows it and
// writes only the shared decode text and Snowflake epoch.

#include <QWidget>

#include <optional>

#include "Tinkerdesk/Identifiers/IDText.h"

class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class DataRow;
class DisclosureSection;
class IDToolOptions;
class ModeTabs;
class PaneHeader;
class QuietEmptyState;
class StatusLine;

class IDDecodePane final : public QWidget {
    Q_OBJECT

public:
    IDDecodePane(IDToolOptions& extras, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    // Shows a new result; now is the moment relative dates are told from.
    void setDecoded(std::optional<IDDecodeResult> decoded, IDTimePoint now);
    const std::optional<IDDecodeResult>& decoded() const { return decoded_; }
    // The Paste button over the clipboard's text.
    void pasteText(const std::optional<QString>& text);

    bool showsConversions() const;

    PaneHeader* header() const { return header_; }
    QPushButton* pasteButton() const { return paste_; }
    QPushButton* clearButton() const { return clear_; }
    QLineEdit* field() const { return field_; }
    // The epoch tabs, the unknown-format state and the result view, each
    // made when first shown; asking for one makes it (hidden) then.
    ModeTabs* epochTabs();
    QuietEmptyState* emptyState() const { return empty_; }
    QuietEmptyState* unknownState();
    QScrollArea* resultView();
    bool hasEpochTabs() const { return epochs_ != nullptr; }
    bool hasUnknownState() const { return unknown_ != nullptr; }
    bool hasResultView() const { return result_ != nullptr; }
    PaneHeader* structureHeader() const { return structure_; }
    const std::vector<DataRow*>& fieldRows() const { return fieldRows_; }
    DisclosureSection* conversions() const { return conversions_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuildResult(const DecodedID& decoded);
    void recolor();

    IDToolOptions& extras_;
    vantrell::VantrellDefaults& defaults_;
    std::optional<IDDecodeResult> decoded_;
    IDTimePoint now_{};
    PaneHeader* header_;
    QPushButton* paste_;
    QPushButton* clear_;
    QLineEdit* field_;
    QVBoxLayout* column_;
    QVBoxLayout* stack_;
    ModeTabs* epochs_ = nullptr;
    QuietEmptyState* empty_;
    QuietEmptyState* unknown_ = nullptr;
    QScrollArea* result_ = nullptr;
    QVBoxLayout* resultLayout_ = nullptr;
    PaneHeader* structure_ = nullptr;
    std::vector<DataRow*> fieldRows_;
    DisclosureSection* conversions_ = nullptr;
    std::optional<DecodedID> shown_;
    StatusLine* statusLine_;
};

}  // namespace tinkerdesk
