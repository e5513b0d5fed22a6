#include "Tinkerdesk/Editor/EditorHighlighter.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"

namespace tinkerdesk {

namespace {

std::int64_t tokenEnd(const SyntaxToken& token) { return std::int64_t(token.location) + token.length; }

// A block's user state records the table version its colours come from;
// new blocks start at -1 and so always wait for colours.
constexpr int unpainted = -1;

}  // namespace

EditorHighlighter::EditorHighlighter(QPlainTextEdit* view) : QObject(view), view_(view), document_(view->document()) {
    sliceTimer_ = new QTimer(this);
    sliceTimer_->setSingleShot(true);
    sliceTimer_->setInterval(0);
    connect(sliceTimer_, &QTimer::timeout, this, &EditorHighlighter::runSlice);
    connect(document_, &QTextDocument::contentsChange, this, &EditorHighlighter::contentsChanged);
    // Scrolling into blocks that still wait colours them before they show.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (slicing()) paintVisible();
    });
    setColours(view->palette().color(QPalette::Text), false);
}

EditorHighlighter::~EditorHighlighter() = default;

bool EditorHighlighter::slicing() const { return sliceTimer_->isActive(); }

void EditorHighlighter::setColours(const QColor& text, bool dark) {
    if (text == textColour_ && dark == dark_) return;
    textColour_ = text;
    dark_ = dark;
    if (!coloured_) return;
    ++version_;
    paintVisible();
    startSlices(0);
}

void EditorHighlighter::setTokens(std::vector<SyntaxToken> tokens) {
    if (tokens.empty() && tokens_.empty() && !coloured_) return;
    tokens_ = std::move(tokens);
    if (!tokens_.empty()) coloured_ = true;
    ++version_;
    paintVisible();
    startSlices(0);
}

void EditorHighlighter::contentsChanged(int position, int removed, int added) {
    if (tokens_.empty() && !coloured_) return;
    if (document_ && position == 0 && added >= document_->characterCount() - 1) {
        // The whole text was replaced: no token belongs to it, and only the
        // first block, which the replacement keeps, may still carry colours.
        // Nothing is coloured afterwards, so the slices of a large file that
        // follow cost nothing here.
        tokens_.clear();
        ++version_;
        QTextBlock first = document_->firstBlock();
        paintBlock(first);
        coloured_ = false;
        sliceTimer_->stop();
        return;
    }
    // Shift the table over the edit so the colours stay on their text until
    // the next table; tokens the edit touched are dropped.
    const std::int64_t editEnd = std::int64_t(position) + removed;
    const std::int64_t delta = std::int64_t(added) - removed;
    auto touched = std::partition_point(tokens_.begin(), tokens_.end(),
                                        [&](const SyntaxToken& token) { return token.location < position; });
    // Tokens that start before the edit but reach into it (a YAML scalar
    // can hold one token of its own, so look two back).
    for (int steps = 0; steps < 2 && touched != tokens_.begin(); ++steps) {
        if (tokenEnd(*(touched - 1)) <= position) break;
        --touched;
    }
    // Tokens starting inside the removed text, or split by an insertion,
    // are gone; those at or after its end move along.
    const auto after = std::partition_point(touched, tokens_.end(),
                                            [&](const SyntaxToken& token) { return token.location < editEnd; });
    auto kept = tokens_.erase(touched, after);
    for (auto it = kept; it != tokens_.end(); ++it) it->location = static_cast<std::int32_t>(it->location + delta);

    if (!document_) return;
    QTextBlock first = document_->findBlock(position);
    QTextBlock last = document_->findBlock(position + std::max(added, 0));
    if (!first.isValid()) return;
    if (!last.isValid()) last = document_->lastBlock();
    if (last.blockNumber() - first.blockNumber() < eagerEditBlocks) {
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            block.setUserState(unpainted);
            paintBlock(block);
            if (block == last) break;
        }
    } else {
        ++version_;
        paintVisible();
        startSlices(0);
    }
}

void EditorHighlighter::paintBlock(QTextBlock& block) {
    if (block.userState() == version_) return;
    block.setUserState(version_);
    QTextLayout* layout = block.layout();
    if (!layout) return;
    const std::int64_t start = block.position();
    const std::int64_t length = block.length() - 1;
    const std::int64_t end = start + length;

    QList<QTextLayout::FormatRange> ranges;
    if (length > longestColouredBlock) {
        if (!layout->formats().isEmpty()) {
            layout->clearFormats();
            document_->markContentsDirty(static_cast<int>(start), static_cast<int>(length));
        }
        return;
    }
    auto it = std::partition_point(tokens_.begin(), tokens_.end(),
                                   [&](const SyntaxToken& token) { return token.location < start; });
    // Tokens that began in earlier blocks (block comments, long strings) and
    // a YAML scalar coloured around a token of its own.
    auto back = it;
    for (int steps = 0; steps < 2 && back != tokens_.begin(); ++steps) {
        --back;
        if (tokenEnd(*back) > start) it = back;
    }
    std::array<std::optional<QTextCharFormat>, allSyntaxKinds.size()> formats;
    for (; it != tokens_.end() && it->location < end; ++it) {
        const std::int64_t from = std::max<std::int64_t>(it->location, start);
        const std::int64_t to = std::min(tokenEnd(*it), end);
        if (to <= from) continue;
        auto& format = formats[static_cast<std::size_t>(it->kind)];
        if (!format) {
            format.emplace();
            format->setForeground(ChromeStyle::syntaxColor(it->kind, dark_));
        }
        ranges.append({static_cast<int>(from - start), static_cast<int>(to - from), *format});
    }
    if (ranges.isEmpty() && layout->formats().isEmpty()) return;
    layout->setFormats(ranges);
    document_->markContentsDirty(static_cast<int>(start), static_cast<int>(length));
}

void EditorHighlighter::paintVisible() {
    if (!view_ || !document_) return;
    QTextBlock block = view_->cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock last = view_->cursorForPosition(QPoint(0, view_->viewport()->height())).block();
    for (; block.isValid(); block = block.next()) {
        paintBlock(block);
        if (block == last) break;
    }
}

void EditorHighlighter::startSlices(int fromBlock) {
    sliceNext_ = fromBlock;
    sliceTimer_->start();
}

void EditorHighlighter::runSlice() {
    if (!document_) return;
    QTextBlock block = document_->findBlockByNumber(sliceNext_);
    QElapsedTimer clock;
    clock.start();
    int painted = 0;
    while (block.isValid() && painted < sliceBlocks) {
        if (block.userState() != version_) {
            paintBlock(block);
            // Keep each slice short enough that typing and scrolling in
            // between stay smooth.
            if (++painted % 16 == 0 && clock.nsecsElapsed() > sliceBudgetNs) {
                block = block.next();
                break;
            }
        }
        block = block.next();
    }
    if (block.isValid()) {
        sliceNext_ = block.blockNumber();
        sliceTimer_->start();
        return;
    }
    if (tokens_.empty()) coloured_ = false;
    emit finished();
}

void EditorHighlighter::finish() {
    while (slicing()) {
        sliceTimer_->stop();
        runSlice();
    }
}

}  // namespace tinkerdesk

#include "moc_EditorHighlighter.cpp"
