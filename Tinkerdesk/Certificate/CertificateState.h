#pragma once
// The certificate viewer's state: the pasted or loaded text, the certificate
// chosen among those it decodes, and what it decodes to. One lives in each
// AppModel; the text is the tool's input for the rest of the application.
// Nothing is stored.

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Certificates/CertificateInfo.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct CertOutput {
    std::vector<CertificateInfo> certificates;
    std::optional<std::string> error;

    // No certificates and no error, made once.
    static const CertOutput& empty();

    // Certificates compare by fingerprint, pairwise in order.
    friend bool operator==(const CertOutput&, const CertOutput&) = default;
};

class CertificateState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = CertOutput;

    explicit CertificateState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);

    // The position, in the output's certificates, of the one shown. A new
    // output with certificates brings it into their range; otherwise every
    // reader checks it against the list (see selectedCertificate).
    int selected() const { return selected_; }
    void setSelected(int selected);

    const CertOutput& output() const { return output_; }
    void setOutput(CertOutput output);

    // The certificate at `selected`, when there is one there.
    const CertificateInfo* selectedCertificate() const;

    // The bytes of a file the user opened or dropped: UTF-8 text holding
    // "-----BEGIN" becomes the input as it is; anything else becomes one PEM
    // block of its Base64. The selection goes back to the first certificate.
    void load(ByteView bytes);
    // The input load() makes of the bytes.
    static QString loadedText(ByteView bytes);

    Inputs inputs() const { return {input_}; }
    std::size_t inputSize() const;
    static CertOutput compute(const Inputs& inputs);

signals:
    void changed();

private:
    QString input_;
    int selected_ = 0;
    CertOutput output_;
};

}  // namespace tinkerdesk
