#pragma once
// The preview window's content: the header with the kind chip (and, for a
// preview cut short, "Truncated preview" and "Open in Tinkerdesk"), a
// hairline, then the body: highlighted code under an error strip when it did
// not parse, the certificates, the token, or a centred message.
//
// Each view is built once for one preview and replaced, never updated, by the
// next request's. Colours are resolved when painting.

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "PreviewExtension/Views/LoadedPreview.h"

namespace tinkerdesk {

class CodeTextView;

// The size a preview opens at.
inline constexpr QSize previewSize{760, 560};

// The kind chip: the kind's icon and the chip text in a tinted capsule.
class PreviewChip final : public QWidget {
    Q_OBJECT

public:
    PreviewChip(QuickLookFileKind kind, const QString& chip, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    const QString& chip() const { return chip_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    QString chip_;
};

class PreviewHeader final : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 40;
    // Locates the application each time the header is built; tests give their own.
    using Locator = std::function<std::optional<QString>()>;

    PreviewHeader(const QuickLookPreviewResult& result, const QString& filePath, Locator locator,
                  QWidget* parent = nullptr);

    PreviewChip* chip() const { return chip_; }
    // Present only for a preview cut short.
    QLabel* truncatedNote() const { return truncated_; }
    QPushButton* openButton() const { return open_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void recolour();

    PreviewChip* chip_ = nullptr;
    QLabel* truncated_ = nullptr;
    QPushButton* open_ = nullptr;
};

class ParseErrorStrip final : public QWidget {
    Q_OBJECT

public:
    explicit ParseErrorStrip(const QString& message, QWidget* parent = nullptr);
    QLabel* messageLabel() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();
    void recolour();

    QString text_;
    QLabel* icon_ = nullptr;
    QLabel* message_ = nullptr;
};

class EmptyPreview final : public QWidget {
    Q_OBJECT

public:
    EmptyPreview(QuickLookFileKind kind, const QString& message, QWidget* parent = nullptr);
    QLabel* messageLabel() const { return message_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void recolour();

    QuickLookFileKind kind_;
    QLabel* icon_ = nullptr;
    QLabel* message_ = nullptr;
};

// A failed request in the host window: the file name over the error's sentence.
class PreviewFailureView final : public QWidget {
    Q_OBJECT

public:
    PreviewFailureView(const QString& fileName, const QString& sentence, QWidget* parent = nullptr);
    QSize sizeHint() const override { return previewSize; }
    QLabel* nameLabel() const { return name_; }
    QLabel* sentenceLabel() const { return sentence_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* name_ = nullptr;
    QLabel* sentence_ = nullptr;
};

class QuickLookRootView final : public QWidget {
    Q_OBJECT

public:
    // The preview's highlighted code goes to the code view, not copied.
    QuickLookRootView(LoadedPreview preview, const QString& filePath,
                      PreviewHeader::Locator locator = nullptr, QWidget* parent = nullptr);
    QSize sizeHint() const override { return previewSize; }

    PreviewHeader* header() const { return header_; }
    // The body's view, whichever the result holds.
    ParseErrorStrip* errorStrip() const { return strip_; }
    CodeTextView* codeView() const { return code_; }
    EmptyPreview* emptyPreview() const { return empty_; }
    QWidget* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreviewHeader* header_ = nullptr;
    ParseErrorStrip* strip_ = nullptr;
    CodeTextView* code_ = nullptr;
    EmptyPreview* empty_ = nullptr;
    QWidget* content_ = nullptr;
};

// The certificate and token summaries of the root view: each gives the
// widget its scroll view holds.
QWidget* makeCertificatesPreview(const QuickLookPreviewResult::Certificates& certificates, QWidget* parent);
QWidget* makeTokenPreview(const QuickLookPreviewResult::Token& token, const LoadedPreview& preview, QWidget* parent);

}  // namespace tinkerdesk
