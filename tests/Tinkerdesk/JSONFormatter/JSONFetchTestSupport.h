#pragma once
// What the fetch sheet's tests share: a local server to send to, a settings
// store of their own in a temporary folder (so confirmed hosts never leak
// between tests or into the user's settings), the texts a sheet receives
// through "Open in JSON Formatter", and waiting on the event loop.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../Network/LocalHTTPServer.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchModel.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk::testing {

// Long enough for a loaded machine; a passing test never waits it out.
inline bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 20000); }

// A settings store over a file of its own in folder.
inline std::unique_ptr<vantrell::VantrellDefaults> temporaryDefaults(const QTemporaryDir& folder,
                                                                    const QString& name = QStringLiteral("settings")) {
    return std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(folder.filePath(name + QStringLiteral(".ini")), QSettings::IniFormat));
}

// The hosts stored as confirmed, in the form the sheet writes them.
inline void storeConfirmedHosts(vantrell::VantrellDefaults& defaults, const std::vector<std::string>& hosts) {
    std::string list = "[";
    for (std::size_t i = 0; i < hosts.size(); ++i) list += (i > 0 ? ",\"" : "\"") + hosts[i] + "\"";
    defaults.setValue(QString::fromLatin1(JSONFetchSheetModel::confirmedHostsKey), QString::fromStdString(list + "]"));
}

// What the hint under the request field says for a typed text, read by the
// model's test and by the sheet's (which checks how it is shown).
struct JSONFetchHintCase {
    const char* name;
    QString input;
    JSONFetchHint::Kind kind;
    std::string text;
    bool insecure;
    bool notes;
};

inline std::vector<JSONFetchHintCase> fetchHintCases() {
    using Kind = JSONFetchHint::Kind;
    const std::string neutral = "Requests go straight from this computer to the server you enter.";
    return {
        {"nothing typed", QString(), Kind::neutral, neutral, false, false},
        {"only blanks", QStringLiteral("  \n "), Kind::neutral, neutral, false, false},
        {"two words", QStringLiteral("not a url"), Kind::error,
         "That isn't a URL. Paste a single URL or a command starting with curl", false, false},
        {"a host without a scheme", QStringLiteral("api.example.com/v1"), Kind::plan,
         "GET \u00B7 api.example.com \u00B7 1 header", false, false},
        {"a port that is not the scheme's", QStringLiteral("curl https://example.com:8443/"), Kind::plan,
         "GET \u00B7 example.com:8443", false, false},
        {"a POST with two headers and a body",
         QStringLiteral("curl -X POST https://api.example.com:8443/v1 -H 'Content-Type: text/plain' -H 'B: 2' -d ") +
             QString(1234, QLatin1Char('x')),
         Kind::plan, "POST \u00B7 api.example.com:8443 \u00B7 2 headers \u00B7 body 1 KB", false, false},
        // -d adds the form type as a third header.
        {"-k with data", QStringLiteral("curl -k -X POST -H 'A: 1' -H 'B: 2' -d hi https://api.example.com"),
         Kind::plan, "POST \u00B7 api.example.com \u00B7 3 headers \u00B7 body 2 bytes", true, false},
        {"-k and an option kept as a note", QStringLiteral("curl -k -o out.json https://api.example.com/v1"),
         Kind::plan, "GET \u00B7 api.example.com", true, true},
    };
}

class JSONFetchFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults;
    LocalHTTPServer server;
    // What "Open in JSON Formatter" handed over, in order.
    std::vector<QString> opened;

    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        ASSERT_TRUE(dir.isValid());
        defaults = temporaryDefaults(dir);
    }

    // The local server as the sheet names it ("127.0.0.1:PORT").
    std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }
    // The local server was confirmed before, so sends go out at once.
    void confirm() { storeConfirmedHosts(*defaults, {host()}); }
    // A path whose requests are read and never answered.
    void routeSilent(const QByteArray& path) {
        ScriptedResponse silent;
        silent.neverAnswer = true;
        server.route(path, silent);
    }
};

}  // namespace tinkerdesk::testing
