#pragma once
// The screen tests' layout check: what a look at a screen finds wrong and a
// picture's two pixels cannot, measured on the widget tree as laid out in
// the theme being rendered. Every snapshot helper runs it in light and dark
// and again at the narrowest window, and reports each finding as a test
// failure that names the widget and the rule.
//
// The rules, over every visible widget below the root:
//  - clipped: a child's geometry reaches outside its parent's contents rect;
//  - overlap: two visible siblings share pixels;
//  - text fits: a label's or button's text is no wider than the room it
//    has (word-wrapped labels: no taller), in the widget's own font;
//  - contrast: a label's or button's text against its background at 4.5:1,
//    3:1 for large text, and a check box's or radio button's edge at 3:1,
//    in the widget's palette colours (WCAG relative luminance); separator
//    glyphs (no letter, no digit) and disabled controls are exempt, as WCAG
//    has them;
//  - symbol contrast: a label's symbol pixmap (a status mark, an icon-only
//    label: one colour on a transparent ground), a button's icon, a text of
//    symbols alone ("ⓘ") and a small widget that paints a mark itself (a
//    legend's swatch), each as it is drawn, against its background at 3:1,
//    as WCAG asks of graphics; a symbol a screen marks as decoration is
//    exempt;
//  - selection: an item view or a combo box's list selects in the theme's
//    accent (its palette's highlight), not in another colour.
//
// What is meant to break a rule is named in LayoutCheck.cpp, each with its
// reason; a screen marks its own with Tinkerdesk/Chrome/LayoutIntent.h.

#include <QColor>
#include <QSize>
#include <QString>

#include <vector>

class QImage;
class QWidget;

namespace tinkerdesk::testing {

struct LayoutFinding {
    QString rule;
    QString widget;  // class, object name, accessible name and text
    QString detail;
};

// The findings below (and including) the root, as it is laid out now.
std::vector<LayoutFinding> layoutFindings(const QWidget* root);

// The lists of text rows below (and including) the root whose rows are
// wider than the list, so that it scrolls sideways (its horizontal bar
// shows), where the rows should wrap or be cut to its width. Asked of the
// screens whose rows are drawn to fit.
std::vector<LayoutFinding> listsScrolledSideways(const QWidget* root);

// WCAG 2 contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);
// A colour with alpha as it shows over an opaque background.
QColor over(const QColor& color, const QColor& background);
// The most common colour of an image's outer ring of pixels: the ground
// what it shows sits on.
QRgb ringColor(const QImage& image);

// The widget hosted alone at `size` in a light or a dark window of the
// current theme, the way a snapshot hosts it, then checked; a gtest failure
// per finding, naming the pass. The widget goes back to its former parent.
void expectSoundLayout(QWidget* widget, QSize size, bool dark, const QString& name);
// A window checked where it is, as it is laid out at its present size, in
// the current theme's light or dark palette (its own palette afterwards).
void expectSoundWindow(QWidget* window, bool dark, const QString& name);
// Both themes at `size` and at the narrowest window's detail width (the
// same height).
void expectSoundLayoutEverywhere(QWidget* widget, QSize size, const QString& name);

}  // namespace tinkerdesk::testing
