#pragma once
// The rounded, bordered panel on the text background that an image screen's
// second pane (a file list, metadata sections) and its empty state sit on.

#include <QWidget>

namespace tinkerdesk {

class ImageFramedPanel final : public QWidget {
public:
    // content: reparented into the panel, inset by the border's width.
    explicit ImageFramedPanel(QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tinkerdesk
