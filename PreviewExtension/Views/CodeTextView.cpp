/*
 * Shows highlighted code either in a scrolling view with a find bar or in a small boxed label.
 * Both take their colours from codeColor(), but at different times. The scrolling view asks for
 * them through tokenColour() as it draws, so a change of appearance needs little more than a
 * repaint. The label has them written into its rich text and must build that text again.
 */
#include "PreviewExtension/Views/CodeTextView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVBoxLayout>

#include "PreviewExtension/Views/PreviewStyle.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/EditorFindBar.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

CodeRunsView::CodeRunsView(QWidget* parent) : OutputTextView(parent) {
    setFont(PreviewStyle::bodyMonoFont());
    // A minified file is one long line: it scrolls sideways, never wraps.
    setWrapsLines(false);
    setDark(vantrell::VantrellEnvironment::isDark(this));
}

QColor CodeRunsView::tokenColour(SyntaxKind kind) const { return codeColor(kind, this); }

void CodeRunsView::changeEvent(QEvent* event) {
    OutputTextView::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) {
        setDark(vantrell::VantrellEnvironment::isDark(this));
        QPalette colours = palette();
        const QColor text = ChromeStyle::textColor(this);
        // setPalette() sends this view a change event of its own. Comparing first stops that
        // second round from setting the palette yet again.
        if (colours.color(QPalette::Text) != text) {
            colours.setColor(QPalette::Text, text);
            setPalette(colours);
        }
        viewport()->update();
    }
}

CodeTextView::CodeTextView(HighlightedCode code, const QString& accessibilityLabel, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_ = new CodeRunsView(this);
    view_->setAccessibleName(accessibilityLabel);
    view_->setFrameShape(QFrame::NoFrame);
    // The bar works on the view, so the view has to exist first, although the bar sits above it in
    // the layout.
    findBar_ = new EditorFindBar(*view_, this);
    layout->addWidget(findBar_);
    layout->addWidget(view_, 1);
    auto* find = new QShortcut(QKeySequence::Find, this);
    // The shortcut acts while the focus is in this widget or one of its children, so other parts
    // of the window keep theirs.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, findBar_, &EditorFindBar::open);
    view_->setText(code.text, std::move(code.runs));
}

CodeBlock::CodeBlock(HighlightedCode code, const QString& label, QWidget* parent)
    : QLabel(parent), code_(std::move(code)) {
    setFont(PreviewStyle::bodyMonoFont());
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAlignment(Qt::AlignLeading | Qt::AlignTop);
    setContentsMargins(12, 12, 12, 12);
    setAccessibleName(label);
    // The label's own text is HTML, so the plain code is given separately for assistive tools.
    setAccessibleDescription(code_.text);
    recolour();
}

void CodeBlock::recolour() {
    // A small block (a token's header or payload): rich text is cheap here.
    recolouring_ = true;
    // pre-wrap keeps the line breaks and repeated spaces that HTML would otherwise fold into one.
    QString html = QStringLiteral("<div style=\"line-height: 100%; white-space: pre-wrap;\">");
    const auto escaped = [&](qsizetype from, qsizetype to) {
        return QStringView(code_.text).sliced(from, to - from).toString().toHtmlEscaped();
    };
    // Relies on runs that are in order, apart and inside the text, as highlightedCode() makes
    // them. For "a = 1" with runs on "a" and "1", it writes a span, the plain " = " and a second
    // span; text after the last run is added below.
    qsizetype at = 0;
    for (const SyntaxToken& run : code_.runs) {
        if (run.location > at) html += escaped(at, run.location);
        html += QStringLiteral("<span style=\"color: %1\">%2</span>")
                    .arg(codeColor(run.kind, this).name(QColor::HexArgb), escaped(run.location, run.location + run.length));
        at = run.location + run.length;
    }
    if (at < code_.text.size()) html += escaped(at, code_.text.size());
    html += QStringLiteral("</div>");
    setText(html);
    recolouring_ = false;
}

void CodeBlock::paintEvent(QPaintEvent* event) {
    {
        // This painter must end before QLabel opens its own on the same widget, hence the inner
        // block. The box comes first so that the text lies over it.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = PreviewStyle::pageBackground(this);
        fill.setAlphaF(fill.alphaF() * 0.65f);
        painter.setPen(QPen(PreviewStyle::hairlineColor(this), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 6, 6);
    }
    QLabel::paintEvent(event);
}

void CodeBlock::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A change event that arrives while recolour() is running is passed over, so it cannot start
    // itself again.
    if (!recolouring_ && ChromeStyle::isRestyle(event)) recolour();
}

}  // namespace tinkerdesk

#include "moc_CodeTextView.cpp"
