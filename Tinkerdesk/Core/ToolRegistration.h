#pragma once
// How a tool folder joins the application. Each folder has one registration
// function (registerCron(), registerTextPack(), ...) that hands over what the
// shared code needs of its tools: the state the model keeps, how the screen
// is made, where the main text is read and written, how the sample loads and
// what an automatic open from the clipboard must be able to put back. The
// shared code asks ToolRegistration::shared() and includes no tool header;
// a change to one tool rebuilds that tool's folder and not the shell.
//
// The registrations are called from one list (registerEveryTool()), not by
// static initialisers: the application code is a static library, and the
// linker drops an object file nothing refers to.

#include <QString>

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"

class QObject;
class QWidget;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AppModel;
struct Detection;
struct ToolScreenContext;

// Where a tool keeps its main text: the object that announces a change of it
// (nullptr when the model does not hold the text), and how to read and write it.
struct ToolInputHooks {
    std::function<QObject*(AppModel&)> source;
    std::function<std::optional<QString>(AppModel&)> read;
    std::function<void(AppModel&, const QString&)> write;
};

// A tool's ready-made sample, as loading it needs it.
struct SampleTexts {
    QString input;
    std::optional<QString> secondary;  // absent differs from empty
    bool encoded = false;              // the input is in the tool's encoded form
};

// What puts back the options an automatic open may change: run before the
// input is put back, and after it.
struct RestoreSteps {
    std::function<void(AppModel&)> before;
    std::function<void(AppModel&)> after;
};

// What is known of a text opened in a tool without a detection of its own.
struct OpenedText {
    bool detect = false;          // the open asked to inspect the text, not to encode it
    bool isJSON = false;          // valid JSON, or too large to check
    bool startsLikeJSON = false;  // opens a JSON object or array
};

// Makes the tool's state in the model's states; the store is the model's.
using ToolStateMaker = std::function<void(PackStates&, vantrell::VantrellDefaults&)>;
// Makes the tool's screen over its state in the window's model.
using ToolScreenFactory = std::function<QWidget*(AppModel&, const ToolScreenContext&, QWidget*)>;
// A pack's screen family: builds the screens of its own tools, null for any other.
using PackScreenFactory = QWidget* (*)(Tool, PackStates&, QWidget*);
// Loads the sample into the tool's state, options first.
using ToolSampleLoader = std::function<void(AppModel&, const SampleTexts&)>;
// Captures, on the model about to receive an input, the options to put back.
using ToolClipboardRoute = std::function<RestoreSteps(AppModel&)>;
// Puts a detected text into the tool's state, the options the detection
// implies first, so the text is never computed under the old ones.
using ToolDetectionLoader = std::function<void(AppModel&, const Detection&, const QString& text)>;
// Puts an opened text into the tool's state, options first.
using ToolOpenLoader = std::function<void(AppModel&, const QString& text, const OpenedText&)>;
// Makes an independent window's model follow the shared one: (own, shared).
using ToolModelFollower = std::function<void(AppModel&, AppModel&)>;

class ToolRegistration final {
public:
    // What a tool can register; each at most once per tool.
    enum class Hook { state, screen, input, sample, clipboardRoute, detection, open, follower };

    // Every tool folder's registrations, made on first use.
    static const ToolRegistration& shared();

    // --- Registering (from a tool folder's registration function).

    void state(Tool tool, ToolStateMaker make);
    // A state made with its class's default constructor.
    template <std::derived_from<QObject> T>
    void state(Tool tool) {
        state(tool, [tool](PackStates& states, vantrell::VantrellDefaults&) { states.custom<T>(tool); });
    }
    void screen(Tool tool, ToolScreenFactory make);
    // Asked for pack tools in the order the packs register.
    void packScreens(PackScreenFactory make);
    void input(Tool tool, ToolInputHooks hooks);
    void sample(Tool tool, ToolSampleLoader load);
    void clipboardRoute(Tool tool, ToolClipboardRoute route);
    // Only for the tools whose detections or opens set options; the others
    // take the text as their input.
    void detection(Tool tool, ToolDetectionLoader load);
    void open(Tool tool, ToolOpenLoader load);
    void follower(Tool tool, ToolModelFollower follow);

    // --- Looking up.

    // Makes every registered state, in registration order.
    void makeStates(PackStates& states, vantrell::VantrellDefaults& defaults) const;
    const ToolScreenFactory* screen(Tool tool) const;
    const std::vector<PackScreenFactory>& packScreens() const { return packScreens_; }
    const ToolInputHooks* input(Tool tool) const;
    const ToolSampleLoader* sample(Tool tool) const;
    const ToolClipboardRoute* clipboardRoute(Tool tool) const;
    const ToolDetectionLoader* detection(Tool tool) const;
    const ToolOpenLoader* open(Tool tool) const;
    // Runs every follower, in registration order.
    void follow(AppModel& own, AppModel& shared) const;

    // How often the tool registered the hook (a second registration is
    // counted and otherwise ignored), and the tools that did, in order.
    int count(Tool tool, Hook hook) const;
    std::vector<Tool> tools(Hook hook) const;

private:
    bool note(Tool tool, Hook hook);

    std::vector<std::pair<Tool, ToolStateMaker>> states_;
    std::map<Tool, ToolScreenFactory> screens_;
    std::vector<PackScreenFactory> packScreens_;
    std::map<Tool, ToolInputHooks> inputs_;
    std::map<Tool, ToolSampleLoader> samples_;
    std::map<Tool, ToolClipboardRoute> routes_;
    std::map<Tool, ToolDetectionLoader> detections_;
    std::map<Tool, ToolOpenLoader> opens_;
    std::vector<ToolModelFollower> followers_;
    std::map<std::pair<Tool, Hook>, int> counts_;
    std::vector<std::pair<Tool, Hook>> order_;
};

// Calls every tool folder's registration function: the older tools in
// catalogue order, then the packs in the order their screens are asked.
void registerEveryTool(ToolRegistration& registry);

// --- Helpers for the common registrations, over what finds the state in a
// model: a StateIn<T> (ModelStates.h) or an accessor of the model.

// The state's class of such an access.
template <class Access>
using AccessedState = std::remove_cvref_t<std::invoke_result_t<const Access&, AppModel&>>;

// The text read and written through the state's own getter and setter.
template <class Access, class Get, class Set>
ToolInputHooks stateText(Access state, Get get, Set set) {
    return {[state](AppModel& model) -> QObject* { return &std::invoke(state, model); },
            [state, get](AppModel& model) -> std::optional<QString> { return std::invoke(get, std::invoke(state, model)); },
            [state, set](AppModel& model, const QString& text) { std::invoke(set, std::invoke(state, model), text); }};
}

// A screen built from the state and its parent alone.
template <class View, class Access>
ToolScreenFactory viewOver(Access state) {
    return [state](AppModel& model, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new View(std::invoke(state, model), parent);
    };
}

// A sample that reads rightly only under one option (a direction, a
// language, a base): the option first, so the text is never computed under
// the old one.
template <class Access, class Set, class Value>
ToolSampleLoader sampleAfter(Access state, Set set, Value value) {
    return [state, set, value](AppModel& model, const SampleTexts& sample) {
        std::invoke(set, std::invoke(state, model), value);
        std::invoke(state, model).setInput(sample.input);
    };
}

// A two-way codec's sample: decoding when the sample is encoded, else encoding.
template <class Access>
ToolSampleLoader codecSample(Access state) {
    return [state](AppModel& model, const SampleTexts& sample) {
        using Mode = std::remove_cvref_t<decltype(std::invoke(state, model).mode())>;
        std::invoke(state, model).setMode(sample.encoded ? Mode::decode : Mode::encode);
        std::invoke(state, model).setInput(sample.input);
    };
}

// A sample of two sides, both written: a side left from before would compare
// the sample with something unrelated.
template <class Access, class SetLeft, class SetRight>
ToolSampleLoader bothSides(Access state, SetLeft left, SetRight right) {
    return [state, left, right](AppModel& model, const SampleTexts& sample) {
        std::invoke(left, std::invoke(state, model), sample.input);
        std::invoke(right, std::invoke(state, model), sample.secondary.value_or(QString()));
    };
}

// One option an apply may change, written back as it is now.
template <class Access, class Get, class Set>
ToolClipboardRoute keepsOption(Access state, Get get, Set set) {
    return [state, get, set](AppModel& model) {
        auto value = std::invoke(get, std::invoke(state, model));
        return RestoreSteps{[state, set, value](AppModel& into) { std::invoke(set, std::invoke(state, into), value); }, {}};
    };
}

// A two-way codec's direction, written back as it is now.
template <class Access>
ToolClipboardRoute keepsCodecMode(Access state) {
    using State = AccessedState<Access>;
    return keepsOption(state, &State::mode, &State::setMode);
}

// A detection of a two-way codec's encoded form: decoding first, so the text
// is never encoded again.
template <class Access>
ToolDetectionLoader decodesDetection(Access state) {
    return [state](AppModel& model, const Detection&, const QString& text) {
        using Mode = std::remove_cvref_t<decltype(std::invoke(state, model).mode())>;
        std::invoke(state, model).setMode(Mode::decode);
        std::invoke(state, model).setInput(text);
    };
}

// An open into a two-way codec: a text to inspect is decoded, plain content
// encoded.
template <class Access>
ToolOpenLoader codecOpen(Access state) {
    return [state](AppModel& model, const QString& text, const OpenedText& opened) {
        using Mode = std::remove_cvref_t<decltype(std::invoke(state, model).mode())>;
        std::invoke(state, model).setMode(opened.detect ? Mode::decode : Mode::encode);
        std::invoke(state, model).setInput(text);
    };
}

}  // namespace tinkerdesk
