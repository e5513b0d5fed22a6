// The previewer's entry point: `tinkerdesk-preview FILE` shows the file's
// preview in a small window of its own.

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tinkerdesk-preview"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: tinkerdesk-preview FILE\n", stderr);
        return 2;
    }
    return 0;
}
