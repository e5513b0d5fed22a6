#pragma once
// The native Markdown preview: the parsed blocks drawn as one read-only rich
// text document, so a selection runs across blocks. At most 800 blocks are
// drawn, and at most 200 rows of a table; a line under the last one points
// to the HTML tab, which always holds everything.
//
// Block texts go through the inline renderer, which yields styled runs and
// never markup, and the document loads no resources: an image or a path in
// the text is only ever characters. A click opens only http, https and
// mailto links.
//
// The document is built on the computation pool from colours and fonts
// resolved on the GUI thread, then handed over; the GUI thread only shows
// it. Quote bars, list markers and rules are painted over the text.

#include <QColor>
#include <QFont>
#include <QTextBrowser>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Web/MarkdownTool.h"

class QTextDocument;

namespace tinkerdesk {

class LiveComputeTask;

// Everything a document needs from the widget's context, so that it can be
// built away from it.
struct MarkdownPreviewStyle {
    std::array<QFont, 6> headings;
    QFont body;
    QFont mono;
    QFont monoSmall;
    QFont callout;
    QFont subheadline;
    QColor primary;
    QColor secondary;
    QColor accent;
    QColor hairline;
    QColor codeFill;

    static MarkdownPreviewStyle of(const QWidget* widget);
};

// The block properties the painter reads.
namespace MarkdownPreviewProperty {
inline constexpr int quoteDepth = 0x100000 + 1;  // QTextFormat::UserProperty + 1
inline constexpr int markerKind = 0x100000 + 2;
inline constexpr int markerText = 0x100000 + 3;
inline constexpr int rule = 0x100000 + 4;
inline constexpr int codeBox = 0x100000 + 5;
}  // namespace MarkdownPreviewProperty

class MarkdownPreview final : public QTextBrowser {
    Q_OBJECT

public:
    static constexpr int padding = 16;
    static constexpr int blockSpacing = 9;
    static constexpr int markerWidth = 16;
    static constexpr int markerSpacing = 6;
    static constexpr int barWidth = 3;
    static constexpr int barSpacing = 6;
    static constexpr int tableInset = 8;
    static constexpr int codePadding = 10;

    explicit MarkdownPreview(QWidget* parent = nullptr);
    ~MarkdownPreview() override;

    // Shows these blocks (the document follows once it is built).
    void setBlocks(const std::vector<MarkdownBlock>& blocks);
    // The blocks shown now (the first 800 of the last list whose document
    // arrived), and the count of the whole list.
    std::size_t blockCount() const { return blockCount_; }
    // Counts the documents shown, so tests can wait for one.
    std::uint64_t documentsShown() const { return shown_; }
    bool isBuilding() const;

    // The document of the blocks, built on any thread.
    static std::unique_ptr<QTextDocument> buildDocument(const std::vector<MarkdownBlock>& blocks,
                                                        std::size_t totalCount, const MarkdownPreviewStyle& style);

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    void documentShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void showDocument(std::unique_ptr<QTextDocument> document, std::size_t count);

    std::vector<MarkdownBlock> blocks_;
    std::size_t total_ = 0;
    std::size_t blockCount_ = 0;
    std::uint64_t shown_ = 0;
    std::unique_ptr<LiveComputeTask> build_;
    std::unique_ptr<QTextDocument> document_;
};

}  // namespace tinkerdesk
