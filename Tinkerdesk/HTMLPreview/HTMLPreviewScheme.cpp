#include "Tinkerdesk/HTMLPreview/HTMLPreviewScheme.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>

#include <unistd.h>

namespace tinkerdesk::HTMLPreviewScheme {

QUrl documentAddress(std::uint64_t generation) {
    return QUrl(QStringLiteral("%1:/document/%2").arg(QLatin1String(name)).arg(generation));
}

void registerBeforeApplication() {
    // Chromium cannot start its sandbox for the root user and ends the whole
    // process when asked to, so a root session runs the engine without it;
    // the preview's own rules (no scripts unless allowed, no network) stay.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Secure, so the page counts as a secure context as a file would; without
    // LocalAccessAllowed the page reaches no file: address.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace tinkerdesk::HTMLPreviewScheme
