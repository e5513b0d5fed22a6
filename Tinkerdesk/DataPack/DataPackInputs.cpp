/*
 * Turns the input text of a converter screen into a published result and decides which way to
 * convert. A change announced by the pack state or the model queues one check() for the end of the
 * event-loop turn; check() builds a key and run() hands it to the task, whose result goes back
 * into the model. The watcher works beside this: it is given new input text and may set the
 * model's direction, which feeds the same path. The model's skip flag links convertBack() with the
 * watcher.
 */
#include "Tinkerdesk/DataPack/DataPackInputs.h"

#include <QMetaObject>

#include <algorithm>
#include <string>
#include <utility>

#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/DataPack/DataPackDetect.h"

namespace tinkerdesk {

namespace DataPackLive {

DataPackResult convert(const DataPackInputs& inputs, const CancellationToken* token) {
    const std::string utf8 = LiveUTF8::utf8(inputs.input);
    DataPackResult result;
    result.conversion = DataPackConverter::convert(inputs.tool, inputs.direction, utf8, inputs.settings, token);
    result.outputText = LiveUTF8::qt(result.conversion.output);
    return result;
}

std::optional<DataDirection> detectDirection(Tool tool, const QString& text, std::size_t utf8Bytes) {
    if (utf8Bytes <= DataPackDetect::fullParseBytes) return DataPackDetect::direction(tool, LiveUTF8::utf8(text));
    // Every unit gives at least one byte, so this prefix is past the
    // full-parse size as well, and it holds far more than the sample's
    // characters.
    const qsizetype units = std::min<qsizetype>(text.size(), qsizetype(DataPackDetect::fullParseBytes) + 1);
    return DataPackDetect::direction(tool, LiveUTF8::utf8(text.first(units)));
}

void convertBack(DataPackModel& model, PackToolState& pack) {
    if (model.output().output.empty()) return;
    // Held: the direction change below may be answered by a new result
    // before the text is written.
    const QString text = model.outputText();
    // The flag goes up before setInput(), because a listener may hand the new text to the watcher
    // while setInput() is still running, and detection could then overrule the flip.
    model.setSkipDetection(true);
    model.setDirection(flipped(model.direction()));
    const quint64 before = pack.inputRevision();
    pack.setInput(text);
    if (pack.inputRevision() == before) model.setSkipDetection(false);
}

}  // namespace DataPackLive

void DataPackInputWatcher::remember(const QString& text) {
    previousBytes_ = LiveUTF8::sizeMeasure(text);
    previousUnits_ = static_cast<std::size_t>(text.size());
    previousEmpty_ = text.isEmpty();
}

void DataPackInputWatcher::reset(const QString& text, DataPackModel& model) {
    remember(text);
    model.setSkipDetection(false);
}

void DataPackInputWatcher::inputChanged(Tool tool, DataPackModel& model, const QString& text) {
    if (model.skipDetection()) {
        model.setSkipDetection(false);
        remember(text);
        return;
    }
    // Copied first, since remember() overwrites the fields with the new text's measures.
    const std::size_t previousBytes = previousBytes_;
    const std::size_t previousUnits = previousUnits_;
    const bool previousEmpty = previousEmpty_;
    remember(text);

    // One character typed or deleted never turns the direction. The byte
    // counts are exact only while both texts are within the threshold.
    if (!previousEmpty) {
        // Past the threshold previousBytes_ holds a unit count, so both sides must switch to units
        // together, or bytes would be compared with units. Going from 10 to 11 bytes gives a
        // difference of 1 and returns; going from 10 to 40 goes on to detection. After an empty
        // text this rule is skipped and even a single character is examined.
        const bool exact = previousUnits <= liveComputeWaitThreshold && previousUnits_ <= liveComputeWaitThreshold;
        const std::size_t before = exact ? previousBytes : previousUnits;
        const std::size_t after = exact ? previousBytes_ : previousUnits_;
        const std::size_t difference = after > before ? after - before : before - after;
        if (difference < 2) return;
    }
    // The measure is a lower bound of the text's UTF-8 size, which is all
    // the detector's prefix needs.
    if (const std::optional<DataDirection> direction = DataPackLive::detectDirection(tool, text, previousBytes_))
        model.setDirection(*direction);
}

// ---------------------------------------------------------------------------

DataPackConversion::DataPackConversion(Tool tool, PackToolState& pack, DataPackModel& model, QObject* parent)
    : LiveComputeBase(parent), tool_(tool), pack_(pack), model_(model) {
    follow();
}

DataPackConversion::DataPackConversion(Tool tool, PackToolState& pack, DataPackModel& model, LiveComputePool& pool,
                                       std::chrono::milliseconds quietPeriod, QObject* parent)
    : LiveComputeBase(pool, quietPeriod, parent), tool_(tool), pack_(pack), model_(model) {
    follow();
}

void DataPackConversion::follow() {
    connect(&pack_, &PackToolState::changed, this, &DataPackConversion::changeAnnounced);
    connect(&model_, &DataPackModel::changed, this, &DataPackConversion::changeAnnounced);
}

DataPackInputs DataPackConversion::inputs() const {
    return DataPackInputs{tool_, model_.direction(), pack_.inputRevision(), pack_.input(), model_.settings()};
}

void DataPackConversion::changeAnnounced() {
    if (!active_ || queued_) return;
    queued_ = true;
    // Queued, so further announcements in this turn find queued_ set and return. The lambda tests
    // queued_ again because start(), stop() or a direct check() may have cleared it after the call
    // was posted.
    QMetaObject::invokeMethod(this, [this] { if (queued_) check(); }, Qt::QueuedConnection);
}

void DataPackConversion::start() {
    active_ = true;
    queued_ = false;
    run(inputs());
}

void DataPackConversion::check() {
    queued_ = false;
    if (!active_) return;
    DataPackInputs key = inputs();
    // Publishing a result makes the model emit changed(), which leads back here. The key
    // comparison leaves out the output, so the keys are equal and no endless rerun follows.
    if (key_ && key == *key_) return;
    run(std::move(key));
}

void DataPackConversion::stop() {
    active_ = false;
    queued_ = false;
    task_.cancel();
}

void DataPackConversion::run(DataPackInputs key) {
    const std::size_t size = LiveUTF8::sizeMeasure(key.input);
    const bool empty = key.input.isEmpty();
    // Set before anything is published, so that the check() that publishing queues finds the new
    // key.
    key_ = std::move(key);
    if (empty) {
        // No converter for an empty text; a run still under way is dropped.
        task_.cancel();
        model_.publish(DataConversion::empty(), QString());
        setWorking(false);
        emit published();
        return;
    }
    setWorking(liveComputeWaits(size));
    // The function gets its own copy of the key, as a later run() may replace key_ while the pool
    // still reads it.
    task_.run(
        size, [key = *key_](const CancellationToken& token) { return DataPackLive::convert(key, &token); },
        [this](DataPackResult result) {
            model_.publish(std::move(result.conversion), std::move(result.outputText));
            setWorking(false);
            emit published();
        });
}

}  // namespace tinkerdesk

#include "moc_DataPackInputs.cpp"
