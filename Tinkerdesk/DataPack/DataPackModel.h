#pragma once
// What the data converter screen keeps of one converter tool between visits:
// the chosen direction, the option sets, the last published result and the
// one-shot flag that keeps a program-made input change (convert back, a
// loaded file) from being read for its direction. The input text itself is
// the tool's PackToolState input, shared with history and links. One model
// per tool and per AppModel, kept in PackStates' custom models; nothing of it
// is stored. GUI thread.

#include <QObject>
#include <QString>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataPackConverter.h"

namespace tinkerdesk {

class DataPackModel final : public QObject {
    Q_OBJECT

public:
    DataPackModel() = default;

    DataDirection direction() const { return direction_; }
    void setDirection(DataDirection direction);

    const DataPackSettings& settings() const { return settings_; }
    void setSettings(const DataPackSettings& settings);

    const DataConversion& output() const { return output_; }
    void setOutput(DataConversion output);
    // The output text as the editors take it. A conversion run hands it over
    // made on the pool, with the result; the replaced result is freed there
    // too. Announced even when the result equals the last one.
    const QString& outputText() const { return outputText_; }
    void publish(DataConversion output, QString outputText);

    // Not announced: it only decides how the next input change is read.
    bool skipDetection() const { return skipDetection_; }
    void setSkipDetection(bool skip) { skipDetection_ = skip; }

signals:
    // Direction, settings or output changed.
    void changed();

private:
    DataDirection direction_ = DataDirection::forward;
    DataPackSettings settings_;
    DataConversion output_;
    QString outputText_;
    bool skipDetection_ = false;
};

}  // namespace tinkerdesk
