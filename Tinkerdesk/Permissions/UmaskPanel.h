#pragma once
// The side panel that turns a umask into the modes new files and
// directories get: a header, the umask field and two aligned lines, or the
// one error when the text is not a umask. The field is bound to a text the
// panel reads and writes through the two functions it is given.

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace tinkerdesk {

class ErrorLabel;
class PaneHeader;

class UmaskPanel final : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 248;
    static constexpr int inset = 12;
    static constexpr int spacing = 8;
    static constexpr int lineSpacing = 4;

    UmaskPanel(std::function<QString()> umask, std::function<void(const QString&)> setUmask, QWidget* parent = nullptr);

    PaneHeader* header() const { return header_; }
    QLineEdit* field() const { return field_; }
    QLabel* filesLine() const { return files_; }
    QLabel* directoriesLine() const { return directories_; }
    ErrorLabel* errorLabel() const { return error_; }

public slots:
    // Reads the binding again.
    void refresh();

private:
    std::function<QString()> umask_;
    std::function<void(const QString&)> setUmask_;
    PaneHeader* header_;
    QLineEdit* field_;
    QWidget* lines_;
    QLabel* files_;
    QLabel* directories_;
    ErrorLabel* error_;
};

}  // namespace tinkerdesk
