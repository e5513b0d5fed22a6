#pragma once
// The number base screen's bit-pattern settings, one set for the whole
// process: every window's screen follows the same width, byte order and
// free radix. They are not stored; each launch starts from the defaults.

#include <QObject>

#include "TinkerdeskKit/Encoding/BitPatternTool.h"

namespace tinkerdesk {

class NumberBaseToolOptions final : public QObject {
    Q_OBJECT

public:
    static constexpr int minimumRadix = 2;
    static constexpr int maximumRadix = 36;

    explicit NumberBaseToolOptions(QObject* parent = nullptr);

    // The process's instance, made on first use on the GUI thread.
    static NumberBaseToolOptions& shared();

    // Setters announce changed() only when the value changes.
    BitWidth width() const { return width_; }
    void setWidth(BitWidth width);
    ByteOrder byteOrder() const { return byteOrder_; }
    void setByteOrder(ByteOrder order);
    // Clamped to 2...36.
    int customRadix() const { return customRadix_; }
    void setCustomRadix(int radix);

signals:
    void changed();

private:
    BitWidth width_ = BitWidth::w32;
    ByteOrder byteOrder_ = ByteOrder::big;
    int customRadix_ = maximumRadix;
};

}  // namespace tinkerdesk
