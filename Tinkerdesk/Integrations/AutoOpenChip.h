#pragma once
// The row above a tool's screen after the clipboard opened the tool by
// itself: what was opened, Undo (the tool's previous input and screen come
// back) and a dismiss button (the tool keeps the clipboard's text). The
// slot in a main window's detail column shows it only in the window whose
// tool states took the input, and only while that window shows the tool.

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "TinkerdeskKit/Catalog/Tool.h"

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace tinkerdesk {

class AppModel;
struct AutoOpenRecord;
class WindowRoute;

class AutoOpenChip final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int textSpacing = 4;
    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 4;
    static constexpr int minimumRowHeight = 32;
    static constexpr int symbolWidth = 16;
    static constexpr qreal backgroundOpacity = 0.05;

    AutoOpenChip(const AutoOpenRecord& record, std::function<void()> undo, std::function<void()> dismiss,
                 QWidget* parent = nullptr);

    // Shows another record's tool and label in the same widgets.
    void setRecord(const AutoOpenRecord& record);
    Tool tool() const { return tool_; }
    const QString& label() const { return label_; }

    QWidget* textGroup() const { return text_; }
    QWidget* labelLine() const { return labelLine_; }
    QPushButton* undoButton() const { return undo_; }
    QAbstractButton* dismissButton() const { return dismiss_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshColors();

    Tool tool_;
    QString label_;
    QLabel* bolt_;
    QWidget* text_;
    QLabel* openedFrom_;
    QLabel* dot_;
    QWidget* labelLine_;
    QPushButton* undo_;
    QAbstractButton* dismiss_;
};

// AutoOpenSlot: between the detection strip and the routed screen. Present
// while the shared model's record names this window's states (still alive)
// and the window shows the record's tool; it fades in and out.
class AutoOpenSlot final : public QWidget {
    Q_OBJECT

public:
    AutoOpenSlot(AppModel& shared, WindowRoute& route, AppModel* states, QWidget* parent = nullptr);

    // The chip while the slot shows one, else null.
    AutoOpenChip* chip() const { return shown_ ? chip_ : nullptr; }
    // Whether the record in the shared model belongs in this slot now.
    bool wantsChip() const;

private:
    void refresh();
    void fade(bool in);

    QPointer<AppModel> shared_;
    WindowRoute& route_;
    QPointer<AppModel> states_;
    AutoOpenChip* chip_ = nullptr;
    bool shown_ = false;
    QPointer<QVariantAnimation> fade_;
};

}  // namespace tinkerdesk
