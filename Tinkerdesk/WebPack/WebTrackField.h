#pragma once
// One editable track size of the grid builder. The typed text stays local
// until Return or leaving the field; only a valid track size reaches the
// model, anything else goes back to the stored track.

#include <QLineEdit>
#include <QString>

namespace tinkerdesk {

class WebTrackField final : public QLineEdit {
    Q_OBJECT

public:
    // index: the 1-based number shown; axis: "column" or "row".
    WebTrackField(int index, QString axis, QWidget* parent = nullptr);

    int index() const { return index_; }
    const QString& track() const { return track_; }
    // The model's track: shown at once unless the user is typing here.
    void setTrack(const QString& track);
    // Commits as Return or a focus change does.
    void commit();
    bool textIsTrack() const;

    // The longest track the presets and the "set all" choices write
    // ("minmax(0, 1fr)" and the like are shorter); a field is at least wide
    // enough to show it whole.
    static inline const QString longestCommonTrack = QStringLiteral("minmax(160px, 1fr)");
    // The width at which the field shows the text whole, in its font and
    // frame.
    int widthShowing(const QString& text) const;

signals:
    void trackCommitted(int index, const QString& track);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void showFromStart(const QString& text);

    int index_;
    QString axis_;
    QString track_;
};

}  // namespace tinkerdesk
