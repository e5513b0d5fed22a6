/*
 * Answers HTTP/1.1 requests on a loopback port with scripted responses, over plain TCP or over TLS
 * with a certificate made at construction. Bytes from an accepted socket gather until a request is
 * whole; it is then recorded, matched by its exact target to a route or else the fallback, and
 * answered once. A body goes out in one write, in timed pieces, or generated as the socket drains.
 * Qt signals drive each step, so the server's thread must run its event loop, and a route must be
 * set before the request that needs it arrives.
 */
#include "LocalHTTPServer.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace tinkerdesk::testing {

namespace {

// Both the size of a generated piece and the queue level below which another is made, so such a
// body queues less than 512 KiB plus framing.
constexpr qint64 generatedPieceBytes = 256 * 1024;

// The size line is hexadecimal: a full generated piece is headed 40000. An empty piece would come
// out as the marker that ends a chunked body.
QByteArray chunkFrame(const QByteArray& piece) {
    return QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
}

// Copies the bytes, because the pointer OpenSSL hands out belongs to the BIO, which the caller
// frees afterwards.
QByteArray readBIO(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

// A fresh P-256 key and a certificate for 127.0.0.1 signed by that key,
// valid from an hour ago for a day. Empty PEM texts when OpenSSL fails.
std::pair<QByteArray, QByteArray> selfSignedPEM() {
    std::pair<QByteArray, QByteArray> pem;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    BIO* certificateBIO = BIO_new(BIO_s_mem());
    BIO* keyBIO = BIO_new(BIO_s_mem());
    // The allocations are tested together and freed together at the end; OpenSSL's free functions
    // accept null, so a partial failure needs no path of its own.
    bool ok = key && certificate && certificateBIO && keyBIO;
    if (ok) {
        // The field counts from zero: 2 means X.509 version 3, the one that may carry extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        // Clients that connect to an address look for it among the alternative names, as an IP
        // entry; the common name alone would not satisfy them.
        X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        // The certificate takes a copy of the extension, so this one is freed whether or not
        // adding it worked.
        ok = altName && X509_add_ext(certificate, altName, -1) == 1;
        X509_EXTENSION_free(altName);
        // Signing comes after every field and extension is set, since the signature covers them
        // all. The traditional form writes an EC key block, matching the algorithm the constructor
        // names when it reads the key.
        ok = ok && X509_sign(certificate, key, EVP_sha256()) > 0 && PEM_write_bio_X509(certificateBIO, certificate) &&
             PEM_write_bio_PrivateKey_traditional(keyBIO, key, nullptr, nullptr, 0, nullptr, nullptr);
    }
    if (ok) pem = {readBIO(certificateBIO), readBIO(keyBIO)};
    BIO_free(keyBIO);
    BIO_free(certificateBIO);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return pem;
}

}  // namespace

ScriptedResponse ScriptedResponse::json(QByteArray body, int status) {
    ScriptedResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = std::move(body);
    return response;
}

ScriptedResponse ScriptedResponse::redirect(int status, QByteArray location) {
    ScriptedResponse response;
    response.status = status;
    response.headers = {{"Location", std::move(location)}};
    return response;
}

// Gives the first match in arrival order, ignoring case. No value means the header was absent,
// while one sent empty gives an empty array.
std::optional<QByteArray> ReceivedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

QList<QByteArray> ReceivedRequest::headerValues(const QByteArray& name) const {
    QList<QByteArray> values;
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) values.append(value);
    return values;
}

// What one accepted socket still has to read or send. The signal handlers hold raw pointers to it,
// so it is allocated on its own and keeps its address while the list of connections grows.
struct LocalHTTPServer::Connection {
    QTcpSocket* socket = nullptr;
    QByteArray buffer;
    bool answered = false;
    bool chunked = false;
    QByteArray dripRemaining;
    // Zero also stands for no generated body, which makes writeBodyPiece do nothing.
    qint64 generatedRemaining = 0;
    QTimer* dripTimer = nullptr;
};

LocalHTTPServer::LocalHTTPServer(Transport transport, QObject* parent) : QObject(parent), transport_(transport) {
    fallback_.status = 404;
    fallback_.body = "Not found";
    if (transport_ == Transport::tls) {
        // Returning early leaves no server object: isListening() is then false and port() is 0.
        if (!QSslSocket::supportsSsl()) return;
        const auto [certificatePEM, keyPEM] = selfSignedPEM();
        certificate_ = QSslCertificate(certificatePEM, QSsl::Pem);
        key_ = QSslKey(keyPEM, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
        if (certificate_.isNull() || key_.isNull()) return;
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate_);
        configuration.setPrivateKey(key_);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        // Counted when the handshake starts, so a client that then refuses the certificate is
        // included. accept() therefore counts plain connections only.
        connect(server.get(), &QSslServer::startedEncryptionHandshake, this, [this] { ++connections_; });
        // A client that rejects the certificate ends the handshake; the
        // connection counts as closed.
        connect(server.get(), &QSslServer::errorOccurred, this, [this](QSslSocket*, QAbstractSocket::SocketError) {
            ++closed_;
        });
        server_ = std::move(server);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    // One signal may stand for several waiting sockets, so the queue is emptied each time.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) accept(socket);
    });
    // Port 0 lets the system pick a free one, which port() reports afterwards.
    server_->listen(QHostAddress::LocalHost, 0);
}

LocalHTTPServer::~LocalHTTPServer() {
    for (auto& connection : live_) {
        // Disconnected first, because abort() can emit disconnected, whose handler would change
        // the counts during destruction.
        connection->socket->disconnect(this);
        connection->socket->abort();
        connection->socket->deleteLater();
    }
}

bool LocalHTTPServer::isListening() const { return server_ && server_->isListening(); }

quint16 LocalHTTPServer::port() const { return server_ ? server_->serverPort() : 0; }

QString LocalHTTPServer::origin() const {
    return (transport_ == Transport::tls ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) +
           QString::number(port());
}

QString LocalHTTPServer::url(const QString& path) const { return origin() + path; }

// The target is compared whole, query included: "/a" does not answer "/a?x=1". Setting the same
// target again replaces its response.
void LocalHTTPServer::route(const QByteArray& target, ScriptedResponse response) {
    routes_[target] = std::move(response);
}

void LocalHTTPServer::setFallback(ScriptedResponse response) { fallback_ = std::move(response); }

void LocalHTTPServer::accept(QTcpSocket* socket) {
    if (transport_ == Transport::plain) ++connections_;
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    Connection* raw = connection.get();
    live_.push_back(std::move(connection));
    connect(socket, &QTcpSocket::readyRead, this, [this, raw] { readRequest(*raw); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, raw] { writeBodyPiece(*raw); });
    connect(socket, &QTcpSocket::disconnected, this, [this, raw] {
        ++closed_;
        if (raw->dripTimer) raw->dripTimer->stop();
        raw->generatedRemaining = 0;
    });
    // Bytes that came before readyRead was connected raise no new signal, so they are read here.
    if (socket->bytesAvailable() > 0) readRequest(*raw);
}

void LocalHTTPServer::readRequest(Connection& connection) {
    connection.buffer += connection.socket->readAll();
    // Later bytes are still drained from the socket but start no second answer.
    if (connection.answered) return;
    const qsizetype headEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QList<QByteArray> lines = connection.buffer.left(headEnd).split('\n');
    ReceivedRequest request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qint64 contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) contentLength = value.toLongLong();
        request.headers.append({name, value});
    }
    const qsizetype bodyStart = headEnd + 4;
    // With the head ending at 80, the body starts at 84; a Content-Length of 10 waits until 94
    // bytes are there. Without that header the length is 0 and the request is complete at once.
    if (connection.buffer.size() - bodyStart < contentLength) return;
    request.body = connection.buffer.mid(bodyStart, contentLength);
    connection.answered = true;
    const auto found = routes_.find(request.target);
    // A copy, taken before the signal: a slot that changes routes affects later requests, not this
    // one.
    const ScriptedResponse response = found != routes_.end() ? found->second : fallback_;
    requests_.push_back(std::move(request));
    emit requestReceived();
    respond(connection, response);
}

void LocalHTTPServer::respond(Connection& connection, const ScriptedResponse& response) {
    QTcpSocket* socket = connection.socket;
    // The request is already recorded; the socket just stays open without a reply.
    if (response.neverAnswer) return;
    if (response.raw) {
        socket->write(*response.raw);
        // Closes only after the queued bytes have been sent.
        socket->disconnectFromHost();
        return;
    }
    connection.chunked = response.framing == ScriptedResponse::Framing::chunked;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n";
    if (connection.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " +
                QByteArray::number(response.declaredLength.value_or(response.body.size() + response.generatedBytes)) +
                "\r\n";
    socket->write(head + "\r\n");

    if (response.dripInterval.count() > 0) {
        connection.dripRemaining = response.body;
        connection.dripTimer = new QTimer(socket);
        Connection* raw = &connection;
        // At least one byte a tick, or the remainder would never shrink. Ten bytes at 4 a tick go
        // out as 4, 4 and 2, and the third tick also closes.
        const qint64 pieceBytes = std::max<qint64>(1, response.dripBytes);
        connect(connection.dripTimer, &QTimer::timeout, this, [raw, pieceBytes] {
            const QByteArray piece = raw->dripRemaining.left(pieceBytes);
            raw->dripRemaining.remove(0, piece.size());
            raw->socket->write(raw->chunked ? chunkFrame(piece) : piece);
            if (raw->dripRemaining.isEmpty()) {
                raw->dripTimer->stop();
                if (raw->chunked) raw->socket->write("0\r\n\r\n");
                raw->socket->disconnectFromHost();
            }
        });
        connection.dripTimer->start(response.dripInterval);
        return;
    }
    if (!response.body.isEmpty()) socket->write(connection.chunked ? chunkFrame(response.body) : response.body);
    if (response.generatedBytes > 0) {
        connection.generatedRemaining = response.generatedBytes;
        // Queues the first piece; bytesWritten brings the later ones.
        writeBodyPiece(connection);
        return;
    }
    // A declared length beyond the body keeps the connection open, as a
    // server still sending would.
    if (response.declaredLength && *response.declaredLength > response.body.size()) return;
    if (connection.chunked) socket->write("0\r\n\r\n");
    socket->disconnectFromHost();
}

void LocalHTTPServer::writeBodyPiece(Connection& connection) {
    QTcpSocket* socket = connection.socket;
    // Runs after every write on the socket, so it must return at once for other kinds of body and
    // after the last piece.
    if (connection.generatedRemaining <= 0 || socket->state() != QAbstractSocket::ConnectedState) return;
    // Keep about one piece queued, so an endless body costs little memory.
    while (connection.generatedRemaining > 0 && socket->bytesToWrite() < generatedPieceBytes) {
        // The last piece is whatever is left: 600 KiB goes out as 256, 256 and 88.
        const qint64 size = std::min(generatedPieceBytes, connection.generatedRemaining);
        const QByteArray piece(static_cast<qsizetype>(size), 'x');
        connection.generatedRemaining -= size;
        socket->write(connection.chunked ? chunkFrame(piece) : piece);
    }
    if (connection.generatedRemaining == 0) {
        if (connection.chunked) socket->write("0\r\n\r\n");
        socket->disconnectFromHost();
    }
}

std::optional<QString> tlsUnavailableReason() {
    if (!QSslSocket::supportsSsl())
        return QStringLiteral("no TLS backend is available to Qt Network (QSslSocket::supportsSsl() is false)");
    // A backend can be present and still lack server sockets or key handling, so both are asked
    // for separately.
    if (!QSslSocket::isClassImplemented(QSsl::ImplementedClass::Socket) ||
        !QSslSocket::isClassImplemented(QSsl::ImplementedClass::Key))
        return QStringLiteral("the TLS backend \"%1\" cannot serve TLS sockets with a generated key")
            .arg(QSslSocket::activeBackend());
    return std::nullopt;
}

}  // namespace tinkerdesk::testing

#include "moc_LocalHTTPServer.cpp"
