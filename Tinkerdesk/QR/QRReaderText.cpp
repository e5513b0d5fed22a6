/*
 * Turns the reader's status, results and payload kinds into the strings and choices the screen
 * shows, and keeps no state of its own. An empty optional means there is nothing to offer, so a
 * caller can decide from the answer alone whether to make a button. UTF-8 text held by the
 * reader's types becomes QString on the way out.
 */
#include "Tinkerdesk/QR/QRReaderText.h"

#include <variant>

#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk::QRText {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::optional<QString> resultsDetail(std::size_t count) {
    if (count < 2) return std::nullopt;
    return QString::number(count) + QStringLiteral(" codes");
}

Body body(const QRReaderState::Status& status, bool hasResults) {
    using K = QRReaderState::Status::Kind;
    switch (status.kind) {
        // Results already found stay on show while idle or working; only a finished read without
        // results gives noCode.
        case K::idle:
        case K::working: return hasResults ? Body::results : Body::waiting;
        case K::done: return hasResults ? Body::results : Body::noCode;
        case K::needsPermission: return Body::permission;
        case K::failed: return Body::error;
    }
    return Body::waiting;
}

QString badgeAccessibleName(const QRPayloadKind& kind) { return QStringLiteral("Detected as ") + qt(kind.label()); }

std::optional<QString> openInToolTitle(const std::optional<Tool>& tool) {
    if (!tool) return std::nullopt;
    return QStringLiteral("Open in ") + qt(title(*tool));
}

std::optional<QString> wifiPassword(const QRPayloadKind& kind) {
    const auto* wifi = std::get_if<QRPayloadKind::WiFi>(&kind.value);
    if (!wifi || !wifi->password || wifi->password->empty()) return std::nullopt;
    return qt(*wifi->password);
}

std::optional<QString> link(const QRPayloadKind& kind) {
    const auto* url = std::get_if<QRPayloadKind::URLLink>(&kind.value);
    if (!url) return std::nullopt;
    return qt(url->url.text());
}

QString payloadLines(const QString& payload, int maxLines, const std::function<QString(const QString&)>& fit) {
    QStringList lines = QString(payload).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    const bool more = lines.size() > maxLines;
    if (more) lines = lines.mid(0, maxLines);
    // The ellipsis goes on before fit runs, so it is measured with its line: with maxLines 2,
    // "a\r\nb\nc" gives "a" and "b…".
    if (more && !lines.isEmpty()) lines.last() += QStringLiteral("\u2026");
    for (QString& line : lines) line = fit(line);
    return lines.join(QLatin1Char('\n'));
}

bool concealsPayload(const QRReadResult& result) {
    return result.kind.isSensitive() || Pasteboard::isSensitive(qt(result.code.payload));
}

}  // namespace tinkerdesk::QRText
