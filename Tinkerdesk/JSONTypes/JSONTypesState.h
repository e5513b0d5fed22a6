#pragma once
// The JSON-to-types tool's state: the sample JSON, the target language, the
// root type's name, the two declaration options and the last result. One
// lives in each AppModel; the sample is the tool's input for the rest of the
// application. Nothing is stored. The screen runs the generation over a
// snapshot (Inputs) and writes the result back with setOutcome.

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/JSON/JSONTypesModel.h"
#include "TinkerdeskKit/JSON/TextOutcome.h"

namespace tinkerdesk {

class JSONTypesState final : public QObject {
    Q_OBJECT

public:
    // Both declaration options are in the snapshot whatever the language,
    // so either one changed regenerates.
    struct Inputs {
        QString input;
        TypeLanguage language = TypeLanguage::swift;
        TypeGenOptions options{};

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    explicit JSONTypesState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    TypeLanguage language() const { return language_; }
    void setLanguage(TypeLanguage language);
    const QString& rootName() const { return rootName_; }
    void setRootName(const QString& rootName);
    bool mutableProperties() const { return mutableProperties_; }
    void setMutableProperties(bool mutableProperties);
    TSDeclarationStyle tsStyle() const { return tsStyle_; }
    void setTSStyle(TSDeclarationStyle style);

    const TextOutcome& outcome() const { return outcome_; }
    // Announces only a result that differs from the one shown: the screen
    // generates again every time it is shown.
    void setOutcome(TextOutcome outcome);

    // The root name (passed on as typed, empty included) and both options.
    TypeGenOptions options() const;
    Inputs inputs() const { return {input_, language_, options()}; }
    // The sample's UTF-8 size as the live timing rule reads it.
    std::size_t inputSize() const;
    // The declarations of the sample, refusing samples over the live limit.
    // Runs on the pool.
    static TextOutcome compute(const Inputs& inputs);

signals:
    void changed();
    void outcomeChanged();

private:
    QString input_;
    TypeLanguage language_ = TypeLanguage::swift;
    QString rootName_ = QStringLiteral("Root");
    bool mutableProperties_ = false;
    TSDeclarationStyle tsStyle_ = TSDeclarationStyle::interface;
    TextOutcome outcome_;
};

namespace JSONTypesText {

// The tab's and the output pane's title: "Swift", "TypeScript".
QString languageTitle(TypeLanguage language);
// "Generated Swift types", "Generated TypeScript types".
QString outputAccessibleLabel(TypeLanguage language);
// The option picker the language shows: "Properties" (Swift), "Declare as".
QString optionTitle(TypeLanguage language);
QString optionHelp(TypeLanguage language);

// The pickers' choices, in their order.
inline constexpr std::array<std::pair<std::string_view, bool>, 2> propertyChoices = {{{"let", false}, {"var", true}}};
inline constexpr std::array<std::pair<std::string_view, TSDeclarationStyle>, 2> declarationChoices = {
    {{"interface", TSDeclarationStyle::interface}, {"type", TSDeclarationStyle::typeAlias}}};
int propertyIndex(bool mutableProperties);
int declarationIndex(TSDeclarationStyle style);

inline const QString languageLabel = QStringLiteral("Language");
inline const QString rootTypeLabel = QStringLiteral("Root type");
inline const QString rootPlaceholder = QStringLiteral("Root");
inline const QString rootAccessibleLabel = QStringLiteral("Root type name");
inline const QString inputTitle = QStringLiteral("JSON Sample");
inline const QString inputAccessibleLabel = QStringLiteral("JSON sample input");
inline constexpr int rootFieldWidth = 128;

}  // namespace JSONTypesText

}  // namespace tinkerdesk
