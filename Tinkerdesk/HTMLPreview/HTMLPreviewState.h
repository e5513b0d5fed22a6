#pragma once
// The HTML preview's state: the HTML and the two switches that loosen the
// sandbox. It computes nothing: the web view itself is the output. Both
// switches start off on every launch and are not stored.

#include <QObject>
#include <QString>

namespace tinkerdesk {

class HTMLPreviewState final : public QObject {
    Q_OBJECT

public:
    explicit HTMLPreviewState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    bool allowJavaScript() const { return allowJavaScript_; }
    void setAllowJavaScript(bool allow);
    bool allowNetwork() const { return allowNetwork_; }
    void setAllowNetwork(bool allow);

signals:
    void changed();

private:
    QString input_;
    bool allowJavaScript_ = false;
    bool allowNetwork_ = false;
};

}  // namespace tinkerdesk
