/*
 * Keeps the choices behind a set of generated sample records, together with the last text made
 * from them. Each setter stores a value and emits changed() only when it differs, so writing back
 * an equal value ends there instead of looping. A run takes its snapshot from inputs(), passes it
 * to the static compute() and returns the text through setOutput(), which emits the same signal.
 * The text helpers at the end only read the state and word it for the screen.
 */
#include "Tinkerdesk/JSONPack/JSONPackFakeDataState.h"

#include <algorithm>

#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"

namespace tinkerdesk {

using namespace JSONPackScreenSupport;

namespace {

// The set owns copies of the ids and sorts them by name, so the dataset's own field order is lost
// here; inputs() restores it.
std::set<std::string> defaultFields(FakeDataDataset dataset) {
    std::set<std::string> ids;
    for (std::string_view id : defaultFieldIDs(dataset)) ids.emplace(id);
    return ids;
}

}  // namespace

JSONPackFakeDataState::JSONPackFakeDataState(QObject* parent)
    : QObject(parent), fields_(defaultFields(FakeDataDataset::people)) {}

void JSONPackFakeDataState::setDataset(FakeDataDataset dataset) {
    if (!StateFields::assign(dataset_, dataset)) return;
    // Assigned directly rather than through setFields(), so one changed() covers both values and
    // no listener sees the new dataset with the old ticks.
    fields_ = defaultFields(dataset);
    emit changed();
}

void JSONPackFakeDataState::setFields(std::set<std::string> fields) {
    if (!StateFields::assign(fields_, std::move(fields))) return;
    emit changed();
}

void JSONPackFakeDataState::setField(const std::string& id, bool on) {
    // Edits a copy so that setFields() can compare it with the held set: ticking a ticked id, or
    // clearing an absent one, emits nothing.
    std::set<std::string> fields = fields_;
    if (on)
        fields.insert(id);
    else
        fields.erase(id);
    setFields(std::move(fields));
}

// Takes the number as given; the clamp to minRows and maxRows is applied in inputSize(), not here.
void JSONPackFakeDataState::setRows(std::int64_t rows) {
    if (!StateFields::assign(rows_, rows)) return;
    emit changed();
}

void JSONPackFakeDataState::setSeed(std::uint64_t seed) {
    if (!StateFields::assign(seed_, seed)) return;
    emit changed();
}

void JSONPackFakeDataState::setFormat(FakeDataFormat format) {
    if (!StateFields::assign(format_, format)) return;
    emit changed();
}

void JSONPackFakeDataState::setTableName(const QString& name) {
    if (!StateFields::assign(tableName_, name)) return;
    emit changed();
}

void JSONPackFakeDataState::setCamelCase(bool camelCase) {
    if (!StateFields::assign(camelCase_, camelCase)) return;
    emit changed();
}

void JSONPackFakeDataState::setOutput(QString output) {
    if (!StateFields::assign(output_, std::move(output))) return;
    // Counted from output_, because the argument has been moved from, and before the signal, so
    // listeners read a size that matches the text.
    outputBytes_ = utf8Length(output_);
    emit changed();
}

void JSONPackFakeDataState::selectAllFields() {
    std::set<std::string> all;
    // The qualified name is needed: inside the class, the member fields() hides the free function
    // of the same name.
    for (const FakeDataField& field : tinkerdesk::fields(dataset_)) all.emplace(field.id);
    setFields(std::move(all));
}

void JSONPackFakeDataState::selectDefaultFields() { setFields(defaultFields(dataset_)); }

// Comparing counts is enough only while every ticked id belongs to the dataset. setFields() does
// not check that, so its callers must keep to it.
bool JSONPackFakeDataState::allFieldsSelected() const { return fields_.size() == tinkerdesk::fields(dataset_).size(); }

bool JSONPackFakeDataState::defaultFieldsSelected() const { return fields_ == defaultFields(dataset_); }

// Makes no text itself: the new seed raises changed(), and whoever follows that signal runs
// compute().
void JSONPackFakeDataState::generate() { setSeed(JSONPackRandom::freshSeed()); }

JSONPackFakeDataState::Inputs JSONPackFakeDataState::inputs() const {
    std::vector<std::string> ordered;
    // Walks the dataset rather than fields_, which gives the dataset's order and drops any id the
    // dataset does not have.
    for (const FakeDataField& field : tinkerdesk::fields(dataset_))
        if (fields_.contains(std::string(field.id))) ordered.emplace_back(field.id);
    return FakeDataOptions(dataset_, std::move(ordered), rows_, seed_, format_, utf8(tableName_), camelCase_);
}

std::size_t JSONPackFakeDataState::inputSize(const Inputs& inputs) {
    // Clamping before multiplying keeps the product small for any row count: 0 rows measure 120,
    // 10 measure 1,200 and 50,000 measure 1,200,000.
    return static_cast<std::size_t>(std::clamp(inputs.rows, minRows, maxRows) * bytesPerRow);
}

// Reads nothing but the snapshot, so edits made to the state meanwhile cannot mix into a run.
JSONPackFakeDataState::Output JSONPackFakeDataState::compute(const Inputs& inputs) {
    // No ticked field is refused here: the engine would read it as "the defaults".
    if (inputs.fields.empty()) return {};
    return qt(FakeDataGenerator::generate(inputs));
}

namespace JSONPackFakeDataText {

// The raw value doubles as the visible label, so changing it changes the screen text too.
QString datasetLabel(FakeDataDataset dataset) { return qt(rawValue(dataset)); }

QString datasetSymbol(FakeDataDataset dataset) { return qt(symbol(dataset)); }

QString formatLabel(FakeDataFormat format) { return qt(rawValue(format)); }

SyntaxLanguage formatLanguage(FakeDataFormat format) {
    switch (format) {
        case FakeDataFormat::json:
        case FakeDataFormat::ndjson:
            return SyntaxLanguage::json;
        case FakeDataFormat::sql:
            return SyntaxLanguage::sql;
        // CSV has no highlighting language here and falls through to plain. With no default label,
        // compilers can warn when a new format is not handled.
        case FakeDataFormat::csv:
            break;
    }
    return SyntaxLanguage::plain;
}

QString fieldsDetail(const JSONPackFakeDataState& state) {
    return plain(static_cast<long long>(state.fields().size())) + QLatin1Char('/') +
           plain(static_cast<long long>(fields(state.dataset()).size()));
}

QString fieldKey(std::string_view id, bool camelCase) {
    return camelCase ? qt(FakeDataGenerator::camelKey(id)) : qt(id);
}

// Counts what the options menu can switch or reset. Dataset, rows, format and seed have toolbar
// controls of their own and are left out.
int changedCount(const JSONPackFakeDataState& state) {
    return (state.tableName().isEmpty() ? 0 : 1) + (state.camelCase() ? 1 : 0);
}

// The row and field counts come from the current choices, not from reading the text; only the size
// is measured on the output.
std::optional<QString> summary(const JSONPackFakeDataState& state, const QLocale& locale) {
    if (state.output().isEmpty()) return std::nullopt;
    return counted(state.rows(), QStringLiteral("row"), QStringLiteral("rows"), locale) + QStringLiteral(" \u00B7 ") +
           counted(static_cast<long long>(state.fields().size()), QStringLiteral("field"), QStringLiteral("fields"),
                   locale) +
           QStringLiteral(" \u00B7 ") + byteSize(state.outputBytes());
}

StatusLineValues statusValues(const JSONPackFakeDataState& state, const QLocale& locale) {
    StatusLineValues values;
    values.ok = summary(state, locale);
    // Depends on the ticks alone, so the message appears as soon as the last tick goes, without
    // waiting for an empty output.
    if (state.fields().empty()) values.errorText = noFieldsText;
    values.trailing = trailing(state);
    return values;
}

QString outputTitle(const JSONPackFakeDataState& state) {
    return datasetLabel(state.dataset()) + QStringLiteral(" \u00B7 ") + formatLabel(state.format());
}

QString outputAccessibleLabel(const JSONPackFakeDataState& state) {
    return QStringLiteral("Generated ") + datasetLabel(state.dataset()).toLower();
}

QString useTableNameTitle(FakeDataDataset dataset) {
    return QStringLiteral("Use Table Name \u201C") + qt(tableName(dataset)) + QStringLiteral("\u201D");
}

QString trailing(const JSONPackFakeDataState& state) {
    return QStringLiteral("seed ") + QString::number(state.seed()) + QStringLiteral(" \u00B7 same seed, same data");
}

}  // namespace JSONPackFakeDataText

}  // namespace tinkerdesk

#include "moc_JSONPackFakeDataState.cpp"
