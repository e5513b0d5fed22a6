#include "Tinkerdesk/HTMLPreview/HTMLPreviewScheme.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>

namespace tinkerdesk::HTMLPreviewScheme {

QUrl documentAddress(std::uint64_t generation) {
    return QUrl(QStringLiteral("%1:/document/%2").arg(QLatin1String(name)).arg(generation));
}

void registerBeforeApplication() {
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Secure, so the page counts as a secure context as a file would; without
    // LocalAccessAllowed the page reaches no file: address.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace tinkerdesk::HTMLPreviewScheme
