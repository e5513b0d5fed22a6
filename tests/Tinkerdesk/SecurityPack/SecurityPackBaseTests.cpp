/*
 * Tests what the pack's tools share: the wording of times and numbers, the model base, the small
 * widgets and the store of models. A PackToolState holds a tool's texts, and a SecurityPackModel
 * built on it passes each change on as its own signal. PackStates keeps both the text states and
 * the models, one model for each pair of tool and class, so a tool asked for again finds its
 * settings. Secret fields hold no link to a model; they read and write through a pair of
 * functions. Two empty probe models stand in for real tools.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/SecurityPack/SecurityPackText.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

// A model of the pack's shape with nothing of its own, so the base and the
// cache are tried without any tool's engine.
class SecurityProbeModel final : public SecurityPackModel {
    Q_OBJECT

public:
    // The base is taken by reference and shared, so a change made to it outside the model still
    // reaches the model.
    explicit SecurityProbeModel(PackToolState& base) : SecurityPackModel(base) {}
    // A mark for the cache tests: a new model has 0, so any other value proves that the same
    // object came back.
    int option = 0;
};

// Differs from the probe above in its class alone, which is what the cache has to tell apart.
class SecurityOtherProbeModel final : public SecurityPackModel {
    Q_OBJECT

public:
    explicit SecurityOtherProbeModel(PackToolState& base) : SecurityPackModel(base) {}
};

namespace {

namespace Text = SecurityPackText;

TEST(SecurityPackText, ElapsedText) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The unit is chosen before rounding: 0.9996 is below one second, so it reads "1000 ms" and
    // not "1.0 s". Half a millisecond rounds up to 1. There are no minutes, so 59.96 becomes "60.0
    // s", and a negative time is shown as zero.
    const Case cases[] = {
        {0, "0 ms"},        {0.2504, "250 ms"}, {0.0005, "1 ms"},   {0.9994, "999 ms"}, {0.9996, "1000 ms"},
        {1, "1.0 s"},       {1.5, "1.5 s"},     {12.34, "12.3 s"},  {59.96, "60.0 s"},  {-1, "0 ms"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::elapsedText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(SecurityPackText, ElapsedTextKeepsAFullStopInEveryLocale) {
    // The default locale is shared by the whole process, so it is put back at the end. The check
    // is an EXPECT for that reason too: an ASSERT that failed would return before the restore.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German would write a comma here. 2.25 has an exact binary value, so it is a true tie at one
    // decimal, and it comes out as 2.2, not 2.3.
    EXPECT_EQ(Text::elapsedText(2.25), QStringLiteral("2.2 s"));
    QLocale::setDefault(saved);
}

TEST(SecurityPackText, GroupedInteger) {
    struct Case {
        std::int64_t value;
        const char* locale;
        const char* text;
    };
    // The separator comes from the locale passed in, so a million reads 1,000,000 or 1.000.000.
    // Numbers below a thousand get none, and the sign is kept.
    const Case cases[] = {
        {0, "en_US", "0"},
        {999, "en_US", "999"},
        {600000, "en_US", "600,000"},
        {1000000, "en_US", "1,000,000"},
        {-10000, "en_US", "-10,000"},
        {1000000, "de_DE", "1.000.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text::groupedInteger(c.value, QLocale(QString::fromUtf8(c.locale))), QString::fromUtf8(c.text))
            << c.value << " " << c.locale;
}

TEST(SecurityPackText, RevealButtonWords) {
    // The tooltip names what a click will do, not the present state: a hidden secret offers
    // "Show". The symbol goes by the same flag.
    EXPECT_EQ(Text::revealHelp(QStringLiteral("Passphrase"), false), QStringLiteral("Show Passphrase"));
    EXPECT_EQ(Text::revealHelp(QStringLiteral("Passphrase"), true), QStringLiteral("Hide Passphrase"));
    EXPECT_EQ(Text::revealSymbol(false), QStringLiteral("eye"));
    EXPECT_EQ(Text::revealSymbol(true), QStringLiteral("eye.slash"));
}

TEST(SecurityPackModel, ForwardsEachChangeOfItsTextsAndNothingOnceReleased) {
    PackToolState base;
    auto model = std::make_unique<SecurityProbeModel>(base);
    QSignalSpy spy(model.get(), &SecurityPackModel::changed);
    base.setInput(QStringLiteral("a"));
    base.setSecondary(QStringLiteral("b"));
    base.setInput(QStringLiteral("a"));  // unchanged: the state announces nothing
    // Three calls but two signals, because the third sets the text that is already there.
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(model->input(), QStringLiteral("a"));
    EXPECT_EQ(model->secondary(), QStringLiteral("b"));
    // The state outlives the model here. If their connection survived the model, the next setInput
    // would call into a deleted object.
    model.reset();
    base.setInput(QStringLiteral("c"));  // must not reach a released model
    EXPECT_EQ(base.input(), QStringLiteral("c"));
}

TEST(SecurityPackModel, WipingASharedSecretLeavesTheOtherHoldersCopy) {
    QString secret = QString::fromUtf8("hunter2");
    // Copies of a QString share one buffer until one of them changes. Overwriting that buffer in
    // place for the secret would alter this copy as well.
    const QString copy = secret;
    wipeSecret(secret);
    EXPECT_TRUE(secret.isEmpty());
    EXPECT_EQ(copy, QStringLiteral("hunter2"));

    // The other case: a string whose buffer has no second holder.
    QString alone = QString::fromUtf8("correct horse");
    wipeSecret(alone);
    EXPECT_TRUE(alone.isEmpty());
    QString literal = QStringLiteral("static text");  // read-only data: never written
    wipeSecret(literal);
    EXPECT_TRUE(literal.isEmpty());
}

TEST(SecurityValueLine, EmptyValueShowsADashInTheSecondaryColour) {
    SecurityValueLine line(QStringLiteral("Fingerprint"), QString(), true);
    // The dash is for display only. The accessible name and the copied text keep the real, empty
    // value, so nobody copies a dash as a fingerprint.
    EXPECT_EQ(line.valueView()->text(), QStringLiteral("\u2014"));
    EXPECT_EQ(line.valueView()->accessibleName(), QStringLiteral("Fingerprint: "));
    EXPECT_EQ(line.copyButton()->copyText(), QString());
    // The last constructor argument decides this: true gives the copy button its shortcut, and the
    // next test passes false.
    EXPECT_TRUE(line.copyButton()->hasShortcut());
    // The colour is remembered and compared later, so the test needs no knowledge of the theme's
    // actual colours.
    const QColor empty = line.valueView()->palette().color(QPalette::WindowText);
    line.setValue(QStringLiteral("SHA256:abc"));
    EXPECT_EQ(line.valueView()->text(), QStringLiteral("SHA256:abc"));
    EXPECT_EQ(line.valueView()->accessibleName(), QStringLiteral("Fingerprint: SHA256:abc"));
    EXPECT_NE(line.valueView()->palette().color(QPalette::WindowText), empty);
}

TEST(SecurityValueLine, LongValueIsTruncatedInTheMiddleAndCopiedWhole) {
    // Two different halves of 400 characters show where the cut falls: a text that starts with A
    // and ends with Z has lost its middle.
    const QString value = QStringLiteral("A").repeated(400) + QStringLiteral("Z").repeated(400);
    SecurityValueLine line(QStringLiteral("Public key"), value, false);
    line.resize(320, 80);
    line.show();
    // Lets the pending layout and resize events run, since the shortening depends on the width the
    // label really gets.
    QCoreApplication::processEvents();
    const QString shown = line.valueView()->text();
    EXPECT_LT(shown.size(), value.size());
    EXPECT_TRUE(shown.startsWith(QLatin1Char('A')));
    EXPECT_TRUE(shown.endsWith(QLatin1Char('Z')));
    EXPECT_TRUE(shown.contains(QStringLiteral("\u2026")));
    // Copying takes all 800 characters, not the shortened text on screen.
    EXPECT_EQ(line.copyButton()->copyText(), value);
    EXPECT_FALSE(line.copyButton()->hasShortcut());
}

TEST(SecurityValueLine, MiddleElisionKeepsAValueThatFits) {
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(middleElidedText(QStringLiteral("short"), metrics, 400, 3), QStringLiteral("short"));
    const QString elided = middleElidedText(QStringLiteral("x").repeated(2000), metrics, 100, 1);
    // The ellipsis counts towards the limit, so the whole result has to fit in 100 pixels.
    EXPECT_LE(metrics.horizontalAdvance(elided), 100);
}

TEST(SecuritySecretField, RevealTogglesKeepTheTextAndAlternateTheHelp) {
    QString secret = QStringLiteral("s3cret");
    // The field reads and writes the secret through these two functions, which refer to the local
    // string. The string is declared first so that it outlives the field.
    SecuritySecretField field(QStringLiteral("Passphrase"), {[&] { return secret; }, [&](const QString& t) { secret = t; }},
                              QStringLiteral("Required"));
    EXPECT_EQ(field.field()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field.field()->placeholderText(), QStringLiteral("Required"));
    EXPECT_EQ(field.field()->accessibleName(), QStringLiteral("Passphrase"));
    EXPECT_EQ(field.revealButton()->toolTip(), QStringLiteral("Show Passphrase"));
    // One click changes the echo mode, the tooltip and the symbol together, and a second click
    // takes them back. The text must come through both unharmed.
    field.revealButton()->click();
    EXPECT_EQ(field.field()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field.revealButton()->toolTip(), QStringLiteral("Hide Passphrase"));
    EXPECT_EQ(field.revealButton()->symbol(), QStringLiteral("eye.slash"));
    field.revealButton()->click();
    EXPECT_EQ(field.field()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field.revealButton()->toolTip(), QStringLiteral("Show Passphrase"));
    EXPECT_EQ(field.field()->text(), QStringLiteral("s3cret"));
}

TEST(SecuritySecretField, ClearedFieldCannotUndoTheSecretBack) {
    QString secret;
    SecuritySecretField field(QStringLiteral("Password"), {[&] { return secret; }, [&](const QString& t) { secret = t; }},
                              QString());
    field.field()->setFocus();
    // insert leaves a step in the undo history, whereas setText would clear the history and leave
    // nothing for this test to check.
    field.field()->insert(QStringLiteral("typed secret"));
    // Copied by hand so that the field and the secret agree, whether or not the insert went
    // through the setter.
    secret = field.field()->text();
    // Confirms that there is something to undo; without it the check after the clearing would
    // prove nothing.
    EXPECT_TRUE(field.field()->isUndoAvailable());
    // Revealed first, so that the last check shows that clearing also hides the field again.
    field.revealButton()->click();
    field.clearSecret();
    EXPECT_TRUE(secret.isEmpty());
    EXPECT_TRUE(field.field()->text().isEmpty());
    EXPECT_FALSE(field.field()->isUndoAvailable());
    // Asks for the undo anyway, to show that the text stays gone and not merely that undo is
    // reported as unavailable.
    field.field()->undo();
    EXPECT_TRUE(field.field()->text().isEmpty());
    EXPECT_EQ(field.field()->echoMode(), QLineEdit::Password);
}

TEST(SecuritySecretField, ModelClearingTheSecretEmptiesTheFieldWithoutHistory) {
    QString secret;
    SecuritySecretField field(QStringLiteral("Password"), {[&] { return secret; }, [&](const QString& t) { secret = t; }},
                              QString());
    field.field()->insert(QStringLiteral("abc"));
    secret = field.field()->text();
    // Here the secret is emptied behind the field's back. The field learns of it only when refresh
    // reads it again, and must drop its undo history then as well.
    secret.clear();
    field.refresh();
    EXPECT_TRUE(field.field()->text().isEmpty());
    EXPECT_FALSE(field.field()->isUndoAvailable());
}

TEST(SecuritySwapButton, DisabledButtonTakesNoClick) {
    int runs = 0;
    SecuritySwapButton button([&] { ++runs; });
    EXPECT_EQ(button.title(), QStringLiteral("Swap"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Convert the output back"));
    // The click is counted by the callback, so zero runs means that the disabled button swallowed
    // it, and one run after enabling shows that it was not kept for later.
    button.setDisabledState(true);
    button.click();
    EXPECT_EQ(runs, 0);
    button.setDisabledState(false);
    button.click();
    EXPECT_EQ(runs, 1);
}

TEST(SecurityFieldLabel, HasItsFixedWidth) {
    SecurityFieldLabel label(QStringLiteral("Cost"), 72);
    // An equal minimum and maximum leave a layout no room to stretch or shrink the label.
    EXPECT_EQ(label.minimumWidth(), 72);
    EXPECT_EQ(label.maximumWidth(), 72);
}

TEST(SecurityPackFactory, DeclinesOtherToolsButMakesTheirState) {
    PackStates states;
    // Looks without creating. This check has to come first, or the state found two lines below
    // could have been there all along.
    EXPECT_EQ(states.existingState(Tool::json), nullptr);
    // A tool outside the pack gets no screen, yet asking for one creates its text state. No model
    // is stored for it, as the count of zero shows.
    EXPECT_EQ(makeSecurityPackScreen(Tool::json, states), nullptr);
    EXPECT_NE(states.existingState(Tool::json), nullptr);
    EXPECT_EQ(states.customCount(), 0u);
    EXPECT_FALSE(isSecurityPackTool(Tool::json));
    for (Tool tool : securityPackTools) EXPECT_TRUE(isSecurityPackTool(tool));
}

TEST(SecurityPackFactory, KeepsOneModelPerToolAndReplacesAnotherClass) {
    PackStates states;
    SecurityProbeModel& first = securityPackModel<SecurityProbeModel>(Tool::baseN, states);
    // Marks the model, so that finding 7 again proves the settings were kept along with the
    // object.
    first.option = 7;
    SecurityProbeModel& again = securityPackModel<SecurityProbeModel>(Tool::baseN, states);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(again.option, 7);
    // The model works on the very state object that PackStates holds for the tool, not on a copy
    // of it.
    EXPECT_EQ(&first.base(), &states.state(Tool::baseN));
    // The same class for another tool is another model.
    EXPECT_NE(&securityPackModel<SecurityProbeModel>(Tool::cidr, states), &first);

    // Another class stored under the key is replaced by a new model.
    const QString key = PackStates::customKey(Tool::aes, "tinkerdesk::SecurityProbeModel");
    EXPECT_EQ(key, QStringLiteral("aes.SecurityProbeModel"));
    states.custom<SecurityOtherProbeModel>(Tool::aes, states.state(Tool::aes));
    // Counted after the other class has been stored, so the rise of one below is due to the probe
    // model alone.
    const std::size_t before = states.customCount();
    SecurityProbeModel& made = securityPackModel<SecurityProbeModel>(Tool::aes, states);
    // The default value shows that this is a new object and not the baseN model marked with 7.
    EXPECT_EQ(made.option, 0);
    EXPECT_EQ(states.customCount(), before + 1);
}

TEST(SecurityPackFactory, TwoApplicationModelsHoldSeparateModels) {
    testing::ModelEnvironment environment;
    auto shared = environment.makeOwnedModel();
    auto independent = environment.makeOwnedModel();
    // Both objects are alive when they are compared, as their application models own them, so
    // different addresses do mean different models.
    EXPECT_NE(&securityPackModel<SecurityProbeModel>(Tool::punycode, packStates(*shared)),
              &securityPackModel<SecurityProbeModel>(Tool::punycode, packStates(*independent)));
}

TEST(SecurityPackOptions, BcryptCostFallsBackToTen) {
    QTemporaryDir folder;
    // The settings go to a file in a temporary folder, so the user's own are not touched. The
    // folder is declared first and so is deleted only after the settings object has finished with
    // it.
    vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    EXPECT_EQ(SecurityPackOptions::storedBcryptCost(defaults), 10);
    // A stored text that is no number gives the same 10 as a missing entry, so a damaged setting
    // does not turn into a cost of zero.
    defaults.setValue(SecurityPackOptions::bcryptCostKey, QStringLiteral("many"));
    EXPECT_EQ(SecurityPackOptions::storedBcryptCost(defaults), 10);
    defaults.setValue(SecurityPackOptions::bcryptCostKey, 12);
    EXPECT_EQ(SecurityPackOptions::storedBcryptCost(defaults), 12);
}

}  // namespace

}  // namespace tinkerdesk

#include "SecurityPackBaseTests.moc"
