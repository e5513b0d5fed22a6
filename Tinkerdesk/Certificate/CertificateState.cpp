/*
 * Holds the text to decode, the position of the chosen certificate and the latest result, and
 * turns the text into that result. Text arrives through setInput or load; compute works from a
 * separate Inputs value and touches no member, and its result comes back through setOutput, which
 * fits the selection to the new list. The changed() signal goes out only after the fields are
 * updated, so a listener reads a consistent state.
 */
#include "Tinkerdesk/Certificate/CertificateState.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string_view>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Certificates/CertificateReport.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

constexpr std::size_t pemLineLength = 64;

}  // namespace

const CertOutput& CertOutput::empty() {
    static const CertOutput shared;
    return shared;
}

CertificateState::CertificateState(QObject* parent) : QObject(parent), output_(CertOutput::empty()) {}

void CertificateState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void CertificateState::setSelected(int selected) {
    if (!StateFields::assign(selected_, selected)) return;
    emit changed();
}

void CertificateState::setOutput(CertOutput output) {
    // A shorter chain moves the pick to its last certificate rather than to
    // nothing; an output without certificates keeps it for when they return.
    const int count = static_cast<int>(output.certificates.size());
    if (count > 0) selected_ = std::clamp(selected_, 0, count - 1);
    releaseOnPool(std::exchange(output_, std::move(output)));
    emit changed();
}

const CertificateInfo* CertificateState::selectedCertificate() const {
    // setSelected takes any int, so both ends are checked here: with two certificates, 0 and 1
    // give a pointer, -1 and 2 give null. The pointer leads into output_ and is good only until
    // the next setOutput.
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= output_.certificates.size()) return nullptr;
    return &output_.certificates[static_cast<std::size_t>(selected_)];
}

QString CertificateState::loadedText(ByteView bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (Unicode::isValidUTF8(text) && text.find("-----BEGIN") != std::string_view::npos)
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const std::string base64 = Base64Tool::encode(bytes);
    std::string pem = "-----BEGIN CERTIFICATE-----\n";
    // Room for the body, the line breaks and the footer: 130 characters need two breaks (130 / 64
    // = 2), and the footer with its leading break takes 26 of the 32 spare.
    pem.reserve(pem.size() + base64.size() + base64.size() / pemLineLength + 32);
    for (std::size_t start = 0; start < base64.size(); start += pemLineLength) {
        if (start > 0) pem += '\n';
        pem.append(base64, start, pemLineLength);
    }
    pem += "\n-----END CERTIFICATE-----";
    return QString::fromLatin1(pem.data(), static_cast<qsizetype>(pem.size()));
}

void CertificateState::load(ByteView bytes) {
    // One announcement for both: the screen sees the new text with the
    // selection already back on the first certificate.
    const QString text = loadedText(bytes);
    // The same text with another certificate chosen still goes on, because the selection has to
    // return to 0.
    if (input_ == text && selected_ == 0) return;
    input_ = text;
    selected_ = 0;
    emit changed();
}

std::size_t CertificateState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

CertOutput CertificateState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    if (Unicode::isBlank(text)) return CertOutput::empty();
    CertOutput output;
    if (auto message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        output.error = std::move(*message);
        return output;
    }
    try {
        // The time is the system clock's, not that of a clock given to the screen with setClock.
        auto decoded = CertificateTool::decode(text, std::chrono::system_clock::now());
        if (!decoded) {
            output.error = decoded.error().message;
            return output;
        }
        output.certificates = std::move(*decoded);
    } catch (const std::exception& error) {
        // Clears whatever was set before the throw, so this error never comes with certificates.
        output = {};
        output.error = error.what();
    }
    return output;
}

}  // namespace tinkerdesk

#include "moc_CertificateState.cpp"
