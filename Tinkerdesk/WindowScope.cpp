/*
 * Decides at construction whether a window works on the shared application model or on one of its
 * own. An independent seed brings a fresh model and a number from a pool of numbers in use; the
 * destructor returns the number and withdraws the model from the shared model's session if it is
 * still entered there as the key window's. Seeds go to JSON and back, so a window can be opened
 * the same way again.
 */
#include "Tinkerdesk/WindowScope.h"

#include <QHash>
#include <QJsonValue>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

namespace {

// toJSON() and fromJSON() share these spellings; after a change to one, seeds saved earlier are
// refused.
const QString idKey = QStringLiteral("id");
const QString toolKey = QStringLiteral("tool");
const QString independentKey = QStringLiteral("independent");

}  // namespace

WindowSeed WindowSeed::independentWindow(Tool tool) { return WindowSeed{UUID::random(), tool, true}; }

QJsonObject WindowSeed::toJSON() const {
    QJsonObject object;
    object.insert(idKey, QString::fromStdString(id.uuidString()));
    object.insert(toolKey, QString::fromUtf8(rawValue(tool).data(), static_cast<qsizetype>(rawValue(tool).size())));
    object.insert(independentKey, independent);
    return object;
}

std::optional<WindowSeed> WindowSeed::fromJSON(const QJsonObject& object) {
    const QJsonValue id = object.value(idKey);
    const QJsonValue tool = object.value(toolKey);
    const QJsonValue independent = object.value(independentKey);
    // A missing key comes back as an undefined value and fails its type test, so an object without
    // "independent" is refused rather than read as false.
    if (!id.isString() || !tool.isString() || !independent.isBool()) return std::nullopt;
    const std::optional<UUID> uuid = UUID::parse(id.toString().toStdString());
    const std::optional<Tool> parsedTool = toolFromRawValue(tool.toString().toStdString());
    if (!uuid || !parsedTool) return std::nullopt;
    return WindowSeed{*uuid, *parsedTool, independent.toBool()};
}

// Covers the same three fields that operator== compares, since equal seeds must hash alike.
std::size_t qHash(const WindowSeed& seed, std::size_t seed0) noexcept {
    QtPrivate::QHashCombine combine;
    seed0 = combine(seed0, QByteArray::fromRawData(reinterpret_cast<const char*>(seed.id.bytes().data()),
                                                   static_cast<qsizetype>(seed.id.bytes().size())));
    const std::string_view raw = rawValue(seed.tool);
    seed0 = combine(seed0, QByteArray::fromRawData(raw.data(), static_cast<qsizetype>(raw.size())));
    return combine(seed0, seed.independent);
}

WindowNumbers& WindowNumbers::shared() {
    static WindowNumbers numbers;
    return numbers;
}

// With 2, 3 and 5 in use the walk passes 2 and 3, stops at 5 and returns 4; with none in use it
// returns 2.
int WindowNumbers::take() {
    int number = 2;
    // The set is ordered: walk it while it holds the candidate.
    for (auto it = inUse_.lower_bound(number); it != inUse_.end() && *it == number; ++it) ++number;
    inUse_.insert(number);
    return number;
}

QString windowTitleSuffix(std::optional<int> number) {
    if (!number) return {};
    return QStringLiteral(" \u00B7 ") + QString::number(*number);
}

WindowScope::WindowScope(const std::optional<WindowSeed>& seed, AppModel& shared, QObject* parent)
    : WindowScope(seed, shared, WindowNumbers::shared(), parent) {}

WindowScope::WindowScope(const std::optional<WindowSeed>& seed, AppModel& shared, WindowNumbers& numbers,
                         QObject* parent)
    : QObject(parent), shared_(&shared), states_(&shared), numbers_(&numbers) {
    // Leaving here keeps own_ null and number_ empty, which is how becameKey() and the destructor
    // recognise a window on the shared model.
    if (!seed || !seed->independent) return;
    own_ = makeAppModel(AppModelEnvironment{});
    states_ = own_.get();
    number_ = numbers.take();
    // What the window's model takes over from the shared one comes with each
    // tool (the scripts library, for one).
    ToolRegistration::shared().follow(*own_, shared);
}

WindowScope::~WindowScope() {
    ShellSession& session = sessionOf(*shared_);
    // Another window may have become key since, and its entry must stay. Members are destroyed
    // after this body, so the session lets go of the model while it still exists.
    if (own_ && session.keyWindowStates() == own_.get()) session.setKeyWindowStates(nullptr);
    if (number_) numbers_->giveBack(*number_);
}

void WindowScope::becameKey() { sessionOf(*shared_).setKeyWindowStates(own_ ? own_.get() : nullptr); }

SelectToolAction SelectToolAction::sharedNavigation() {
    // The navigator is looked up when the action is called, not when it is made.
    return SelectToolAction(nullptr, [](std::optional<Tool> tool) {
        ToolNavigator& navigator = navigatorOf(sharedAppModel());
        if (tool) {
            navigator.navigate(*tool);
        } else {
            navigator.navigateHome();
        }
    });
}

}  // namespace tinkerdesk

#include "moc_WindowScope.cpp"
