#pragma once
// How the page would look when found or shared, drawn from the meta tags
// model alone: a search result and the Open Graph and X link cards. Nothing
// is ever loaded; the image area shows only the image's address. Each card
// is one painted widget and one accessibility element.

#include <QRectF>
#include <QString>
#include <QWidget>

#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

namespace tinkerdesk {

class WebSearchResultMock final : public QWidget {
    Q_OBJECT

public:
    explicit WebSearchResultMock(QWidget* parent = nullptr);
    void setModel(const MetaTagsModel& model);
    const MetaTagsModel& model() const { return model_; }

    static constexpr int maxWidth = 600;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal layoutAndPaint(QPainter* painter, qreal width) const;
    MetaTagsModel model_;
};

class WebSocialCardMock final : public QWidget {
    Q_OBJECT

public:
    explicit WebSocialCardMock(bool twitter, QWidget* parent = nullptr);
    void setModel(const MetaTagsModel& model);
    void setTwitter(bool twitter);
    const MetaTagsModel& model() const { return model_; }
    bool twitter() const { return twitter_; }

    static constexpr int maxWidth = 480;
    // The image area inside the card for its width (tests and tooltips).
    QRectF imageArea(qreal width) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    qreal layoutAndPaint(QPainter* painter, qreal width) const;
    void refreshAccessibility();
    MetaTagsModel model_;
    bool twitter_;
};

// A tooltip that shows the text as written, markup included.
QString plainToolTip(const QString& text);

}  // namespace tinkerdesk
