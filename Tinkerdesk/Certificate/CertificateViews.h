#pragma once
// The certificate viewer's detail pane and its parts: the status badge, the
// validity bar, the titled sections of labelled rows, and the dashed outline
// over the input pane while a file is dragged over it. Every part is built
// once and updated in place when another certificate is shown. Only the
// certificate screen and its tests include this header.

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "Tinkerdesk/Certificate/CertificateText.h"
#include "Tinkerdesk/Chrome/CopyFeedback.h"
#include "TinkerdeskKit/Certificates/CertificateInfo.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tinkerdesk {

class Badge;
class DataRowValue;
class EditorBox;
class PaneHeader;
class ValueRow;

namespace CertificateViews {

// Where "now" comes from: the system clock unless a test gives another.
using Clock = std::function<std::chrono::system_clock::time_point()>;
Clock systemClock();

class StatusBadge final : public QWidget {
    Q_OBJECT

public:
    explicit StatusBadge(QWidget* parent = nullptr);

    void setStatus(const CertificateInfo::Status& status);
    const CertificateInfo::Status& status() const { return status_; }
    Badge* badge() const { return badge_; }

private:
    CertificateInfo::Status status_;
    Badge* badge_;
};

// The strip of the validity period with a marker at the current time. The
// time is read when it is painted: nothing redraws it on its own.
class ValidityStrip final : public QWidget {
    Q_OBJECT

public:
    static constexpr int trackHeight = 6;
    static constexpr qreal markerSide = 7;

    explicit ValidityStrip(Clock clock, QWidget* parent = nullptr);

    void setPeriod(CertificateInfo::Date notBefore, CertificateInfo::Date notAfter);
    double fraction() const;
    // The track's span: the marker's half width in from each side, so the
    // marker at either end stays whole.
    QRectF trackRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Clock clock_;
    CertificateInfo info_;
};

// The strip over the first and last valid dates, in the user's locale and
// the system's zone.
class ValidityBar final : public QWidget {
    Q_OBJECT

public:
    explicit ValidityBar(Clock clock, QWidget* parent = nullptr);

    void setCertificate(const CertificateInfo& info);
    ValidityStrip* strip() const { return strip_; }
    QLabel* fromLabel() const { return from_; }
    QLabel* toLabel() const { return to_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    ValidityStrip* strip_;
    QLabel* from_;
    QLabel* to_;
};

// A title in the accent's section style over labelled rows (or, without a
// label column, plain lines). The rows are kept and reused as the number of
// lines changes.
class DetailSection final : public QWidget {
    Q_OBJECT

public:
    explicit DetailSection(QString title, bool labelled = true, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setLines(const std::vector<CertificateText::DetailLine>& lines);
    const std::vector<CertificateText::DetailLine>& lines() const { return lines_; }
    QLabel* titleLabel() const { return title_; }
    // The widget showing each line's value, in order.
    std::vector<QWidget*> valueViews() const;
    // The longest run without a space that a value may have and still be a
    // plain label.
    static constexpr qsizetype plainRunLimit = 24;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Values that wrap at their spaces are plain selectable labels; the few
    // without a place to break (key identifiers, long serials) take a text
    // view that breaks anywhere, made for the row when one first needs it.
    struct Row {
        QWidget* row;
        QLabel* label;
        QLabel* text;
        DataRowValue* unbroken = nullptr;
    };
    Row makeRow();
    void setValue(Row& row, const QString& value);
    void restyle();

    bool labelled_;
    QLabel* title_;
    QVBoxLayout* rowsLayout_;
    std::vector<Row> rows_;
    std::vector<CertificateText::DetailLine> lines_;
};

// One certificate: the header with its title, issuer and badge, the
// validity bar, the sections and the fingerprints, in a scroll inside the
// well, under a "Details" header that says "self-signed" when it is.
class CertificateDetail final : public QWidget {
    Q_OBJECT

public:
    static constexpr int symbolSize = 24;
    static constexpr int padding = 16;
    static constexpr int blockSpacing = 12;

    explicit CertificateDetail(Clock clock, QWidget* parent = nullptr);

    void setCertificate(const CertificateInfo& info);

    PaneHeader* header() const { return header_; }
    DataRowValue* titleView() const { return title_; }
    QLabel* issuerLabel() const { return issuer_; }
    StatusBadge* statusBadge() const { return badge_; }
    ValidityBar* validityBar() const { return bar_; }
    DetailSection* subjectSection() const { return subject_; }
    DetailSection* issuerSection() const { return issuerNames_; }
    DetailSection* keySection() const { return key_; }
    DetailSection* alternativeNamesSection() const { return names_; }
    DetailSection* usageSection() const { return usage_; }
    DetailSection* endpointsSection() const { return endpoints_; }
    ValueRow* sha256Row() const { return sha256_; }
    ValueRow* sha1Row() const { return sha1_; }
    DataRowValue* summaryView() const { return summary_; }
    QScrollArea* scroll() const { return scroll_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    // The detail's parts, each built once by the constructor.
    QHBoxLayout* buildHeaderRow();
    void buildValidityAndSections(QVBoxLayout* blocks);
    QWidget* buildFingerprints();

    Clock clock_;
    PaneHeader* header_;
    QScrollArea* scroll_;
    QLabel* symbol_;
    DataRowValue* title_;
    QLabel* issuer_;
    StatusBadge* badge_;
    ValidityBar* bar_;
    DetailSection* subject_;
    DetailSection* issuerNames_;
    DetailSection* key_;
    DetailSection* names_;
    DetailSection* usage_;
    DetailSection* endpoints_;
    QWidget* fingerprints_;
    QLabel* fingerprintsTitle_;
    ValueRow* sha256_;
    ValueRow* sha1_;
    DataRowValue* summary_;
};

// The dashed accent outline, over a faint accent wash, laid over the input
// pane while a file is dragged over it.
class DropHighlight final : public FeedbackOverlay {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal lineWidth = 2;
    static constexpr qreal dashLength = 6;
    static constexpr qreal washOpacity = 0.06;

    explicit DropHighlight(QWidget* target);

protected:
    void place() override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace CertificateViews
}  // namespace tinkerdesk
