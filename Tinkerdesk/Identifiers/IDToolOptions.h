#pragma once
// What the identifier tool keeps besides the per-window generator state:
// the text being decoded, the Snowflake epoch it is read with, the
// name-based UUID inputs, the Nano ID size and alphabet, and the message of
// the last failed generation. One object serves every window and the
// model's input accessors, so a decode text typed anywhere shows
// everywhere. Nothing here is stored: each launch starts from the defaults.

#include <QObject>
#include <QString>

#include <optional>

#include "TinkerdeskKit/Encoding/IDGenerator.h"

namespace tinkerdesk {

class IDToolOptions final : public QObject {
    Q_OBJECT

public:
    // The name hashed into UUID v3 and v5 until the user types another.
    static inline const QString defaultName = QStringLiteral("www.example.com");
    static constexpr std::int64_t defaultNanoSize = 21;

    explicit IDToolOptions(QObject* parent = nullptr);

    // The process's instance, made on first use on the GUI thread.
    static IDToolOptions& shared();

    // Setters announce only real changes: changed(), and decodeChanged() or
    // generatorOptionsChanged() by what the value feeds.
    const QString& decodeInput() const { return decodeInput_; }
    void setDecodeInput(const QString& text);
    SnowflakeEpoch snowflakeEpoch() const { return snowflakeEpoch_; }
    void setSnowflakeEpoch(SnowflakeEpoch epoch);

    UUIDNamespace uuidNamespace() const { return namespace_; }
    void setUUIDNamespace(UUIDNamespace ns);
    const QString& customNamespace() const { return customNamespace_; }
    void setCustomNamespace(const QString& text);
    const QString& name() const { return name_; }
    void setName(const QString& name);
    std::int64_t nanoSize() const { return nanoSize_; }
    void setNanoSize(std::int64_t size);
    const QString& nanoAlphabet() const { return nanoAlphabet_; }
    void setNanoAlphabet(const QString& alphabet);
    // Whether the Nano ID size or alphabet differ from the defaults.
    bool nanoChanged() const;

    const std::optional<QString>& generateError() const { return generateError_; }
    void setGenerateError(std::optional<QString> message);

    // The generator's options with the two switches of a window's state.
    IDOptions options(bool uppercase, bool hyphens) const;

signals:
    void changed();
    void decodeChanged();
    void generatorOptionsChanged();

private:
    void announce(bool generator);

    QString decodeInput_;
    SnowflakeEpoch snowflakeEpoch_ = SnowflakeEpoch::twitter;
    UUIDNamespace namespace_ = UUIDNamespace::dns;
    QString customNamespace_;
    QString name_ = defaultName;
    std::int64_t nanoSize_ = defaultNanoSize;
    QString nanoAlphabet_;
    std::optional<QString> generateError_;
};

}  // namespace tinkerdesk
