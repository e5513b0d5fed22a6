#pragma once
// What the editors' find bar searches: any text view that can hand out its
// text as a snapshot, select and reveal a range, say which part of the text
// is on screen and draw highlights over ranges. The bar never reads the
// view's text itself, so one bar serves the editable text view and any
// other view of text (a read-only output view drawn by hand, say).
//
// Documents reach tens of megabytes, and the bar searches as the user types
// in its field. So the contract is built to cost nothing per keystroke on
// the GUI thread:
// - findSnapshot() returns the text as an implicitly shared, immutable
//   QString together with a generation number. Copying the QString only
//   bumps a reference count; the bar searches its copy on a worker thread
//   and never writes to it. The target must hand out the same shared buffer
//   for as long as the generation stays the same (making one afresh may
//   cost a copy of the text, once per change of the text, never per query).
// - findGeneration() is cheap and changes whenever the text changes; a
//   result computed for another generation is dropped.
// - Positions and lengths are UTF-16 units of the snapshot, which must be
//   the text as the view positions it (one line feed per line break, the
//   view's own caret positions), not a file's CR LF form.
// - setFindHighlights() receives only the matches inside visibleFindRange()
//   (plus a margin), never the whole list, so a view never draws more
//   marks than fit on screen.
//
// All calls happen on the GUI thread. The target tells its listener when
// its text changes (the bar searches again after a short pause) and when
// what is visible changes (scrolling, resizing, wrapping: the bar sends the
// highlights of the new visible range).

#include <QList>
#include <QString>

#include <cstdint>

class QWidget;

namespace tinkerdesk {

// A run of text: start and length in UTF-16 units of the snapshot.
struct FindRange {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    bool operator==(const FindRange&) const = default;
};

// The text a search runs over and the generation it belongs to.
struct FindSnapshot {
    QString text;
    std::uint64_t generation = 0;
};

// Told by a target about changes the find bar must follow.
class EditorFindListener {
public:
    virtual ~EditorFindListener() = default;
    // The text changed (an edit, a replacement, a progressive fill adding
    // text): findGeneration() has moved on.
    virtual void findTextChanged() = 0;
    // Another part of the text came into view, or the view's layout
    // changed; visibleFindRange() may differ.
    virtual void findViewChanged() = 0;
};

class EditorFindTarget {
public:
    virtual ~EditorFindTarget() = default;

    // The text to search and its generation (see above).
    virtual FindSnapshot findSnapshot() const = 0;
    // Changes whenever the text changes; cheap.
    virtual std::uint64_t findGeneration() const = 0;

    // The current selection (length 0: the caret). A new query looks for
    // its first match from the selection's start, Next from its end.
    virtual FindRange findSelection() const = 0;
    // Selects the range and scrolls it into view; the view keeps no focus
    // claim (the find field keeps typing).
    virtual void selectFindRange(FindRange range) = 0;

    // The part of the text on screen now, generously rounded (whole lines).
    virtual FindRange visibleFindRange() const = 0;
    // Draws the matches as highlights, the current one (if its length is
    // not 0) more strongly; an empty list and an empty current clear them.
    // Replaces whatever was highlighted before.
    virtual void setFindHighlights(const QList<FindRange>& matches, FindRange current) = 0;

    // The widget that takes the focus back when the bar closes.
    virtual QWidget* findFocusWidget() = 0;

    // The one listener (the bar), or nullptr to stop telling anyone. The
    // target does not own it.
    virtual void setFindListener(EditorFindListener* listener) = 0;
};

}  // namespace tinkerdesk
