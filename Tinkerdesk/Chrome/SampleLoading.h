#pragma once
// Filling a tool with its ready-made sample, so a user sees what the tool
// does before pasting anything.
//
// loadSample() copies the catalogue's sample into the tool's state in a
// window's model. The window places a LoadSampleAction around the routed
// screen (setLoadSampleAction() on the screen's host), so any view inside the
// screen can offer the sample without knowing which tool it is in: the empty
// input hint asks loadSampleAction() of itself, which looks through its
// ancestors for the nearest action placed there.

#include <QObject>
#include <QPointer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include "TinkerdeskKit/Catalog/Tool.h"

class QLabel;
class QPushButton;
class QSpacerItem;

namespace tinkerdesk {

class AppModel;

// Puts the tool's sample into its state in the model and resets the options
// that would make the sample read wrongly; does nothing for a tool without a
// sample. A pack tool's secondary text is filled when the sample has one and
// left as it is otherwise. Loading again overwrites again.
void loadSample(AppModel& states, Tool tool);

// An action that loads a sample, with an identity that tells whether two
// actions built at different times are the same action. Two actions are equal
// when the first one's identity is valid and both identities are equal;
// actions without an identity are never equal, not even to themselves.
struct LoadSampleAction {
    QVariant identity;
    std::function<void()> action;

    void operator()() const {
        if (action) action();
    }
    friend bool operator==(const LoadSampleAction& a, const LoadSampleAction& b) {
        return a.identity.isValid() && a.identity == b.identity;
    }
};

// The window's action for the tool in the model: loads its sample there (the
// model held weakly). None for a tool without a sample, so nothing offers one.
// Without identity, every action built counts as a change (the shell's wide
// update switch). A template over the model, so that this folder, beneath
// the model, never needs its definition.
QVariant sampleIdentity(Tool tool, const void* model);
template <class Model>
std::optional<LoadSampleAction> sampleAction(Model& states, Tool tool, bool withIdentity = true) {
    if (!sample(tool)) return std::nullopt;
    QPointer<Model> model(&states);
    // The same tool in the same model is the same action, however often the
    // window builds it.
    return LoadSampleAction{withIdentity ? sampleIdentity(tool, &states) : QVariant(), [model, tool] {
                                if (model) loadSample(*model, tool);
                            }};
}

// Places the action around host and everything inside it (none: takes it
// away). Setting an equal action again (nullopt equals nullopt) changes
// nothing and tells nobody.
void setLoadSampleAction(QWidget* host, std::optional<LoadSampleAction> action);
// The action placed on widget itself or on its nearest ancestor that has one.
std::optional<LoadSampleAction> loadSampleAction(const QWidget* widget);

// Announces every change of the action placed on one host; made by the first
// setLoadSampleAction() on that host and owned by it.
class LoadSampleScope final : public QObject {
    Q_OBJECT

public:
    // The host's scope, if an action was ever placed on it.
    static LoadSampleScope* of(const QWidget* host);

    const std::optional<LoadSampleAction>& action() const { return action_; }
    void setAction(std::optional<LoadSampleAction> action);

signals:
    void changed();

private:
    explicit LoadSampleScope(QWidget* host);
    friend void setLoadSampleAction(QWidget*, std::optional<LoadSampleAction>);

    std::optional<LoadSampleAction> action_;
};

// The window toolbar's "Sample" button for one tool of one model. Whether it
// is enabled is the toolbar's decision.
class SampleToolbarButton final : public QToolButton {
    Q_OBJECT

public:
    SampleToolbarButton(Tool tool, AppModel& states, QWidget* parent = nullptr);

    Tool tool() const { return tool_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshIcon();

    Tool tool_;
    AppModel& states_;
};

// The accessible name of a sample control for the tool:
// "Load sample input for " and the tool's title.
QString loadSampleAccessibleName(Tool tool);

// What the input pane lays over its editor while the input is empty: an icon,
// "Paste or drop input · Ctrl+V" and, when there is a sample to load, a "Try a
// Sample" link. The link runs the explicit action given here, else the action
// placed around the hint (see loadSampleAction()), and is hidden when there is
// neither. The hint follows a change of the placed action and of its own place
// in the widget tree.
class EmptyOutputHint final : public QWidget {
    Q_OBJECT

public:
    explicit EmptyOutputHint(std::function<void()> sample = {}, QWidget* parent = nullptr);

    // Whether the link is offered (an explicit or a placed action exists).
    bool offersSample() const;
    QPushButton* sampleButton() const { return sampleButton_; }

public slots:
    // Looks for the placed action again.
    void refresh();

    // Where the icon and the key are drawn.
    QRect iconRect() const;
    QRect keyRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int iconSide = 24;
    static constexpr int rowSpacing = 4;
    static QString dot() { return QStringLiteral("·"); }
    static QString pasteKeys() { return QStringLiteral("Ctrl+V"); }

    void trySample();
    void followScopes();
    void refreshStyle();

    std::function<void()> sample_;
    std::optional<LoadSampleAction> envSample_;
    QSpacerItem* iconRoom_;
    QLabel* paste_;
    QSpacerItem* dotRoom_;
    QSpacerItem* keyRoom_;
    QPushButton* sampleButton_;
    QList<QMetaObject::Connection> scopeConnections_;
};

}  // namespace tinkerdesk
