#pragma once
// The User-Agent Parser's model: the rows the parser makes of the pack's
// input text, one per non-blank line up to 10,000. The screen's cancellable
// live helper keeps them following the input: a newer text cancels the
// parse under way, which stops between lines.

#include <QString>

#include <memory>
#include <vector>

#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "TinkerdeskKit/Security/UserAgentParser.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

class PackToolState;

class SecurityUserAgentModel final : public SecurityPackModel {
    Q_OBJECT

public:
    // The recompute key: the input's revision stands for its text, so a
    // keystroke in megabytes compares two numbers.
    struct Inputs {
        quint64 revision = 0;
        QString input;
        friend bool operator==(const Inputs& a, const Inputs& b) { return a.revision == b.revision; }
    };
    // The rows and their table text, both made on the pool: the text of
    // 10,000 rows is megabytes, too much to build on the GUI thread when
    // the rows arrive.
    struct Output {
        std::shared_ptr<const std::vector<UserAgentInfo>> rows = std::make_shared<const std::vector<UserAgentInfo>>();
        QString tsv;
    };

    explicit SecurityUserAgentModel(PackToolState& base, QObject* parent = nullptr);

    Inputs inputs() const;
    std::size_t inputSize() const;
    static Output compute(const Inputs& inputs, const CancellationToken& token);
    void setOutput(Output output);

    const std::vector<UserAgentInfo>& output() const { return *output_.rows; }
    const std::shared_ptr<const std::vector<UserAgentInfo>>& sharedOutput() const { return output_.rows; }
    // Raised by every new output.
    quint64 outputRevision() const { return outputRevision_; }
    // UserAgentParser::tsv of the rows, without a final line feed.
    const QString& tsv() const { return output_.tsv; }

private:
    Output output_;
    quint64 outputRevision_ = 0;
};

}  // namespace tinkerdesk
