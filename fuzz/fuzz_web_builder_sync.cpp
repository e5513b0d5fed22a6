// Random interleavings of text edits, presets, field edits, second-text
// changes and appearances over the web builders' models, through the
// builders' text sync. Checks that the sync never starts a read or a write
// inside another, never rewrites the text the user set, and leaves the text
// equal to the generated text of the model after every model edit.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"
#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"
#include "TinkerdeskKit/CSS/CSSGridBuilder.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"
#include "TinkerdeskKit/CSS/FlexboxBuilder.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

namespace {

using namespace tinkerdesk;

// A cursor over the fuzz input. Reading past the end yields zeros and a long take is cut short, so
// a step whose operands are missing still runs with defined values. `at` never passes `size`,
// which keeps `size - at` from wrapping.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool done() const { return at >= size; }
    std::uint8_t next() { return at < size ? data[at++] : 0; }
    std::string_view take(std::size_t n) {
        n = std::min(n, size - at);
        std::string_view s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }
};

// The message goes to stderr before the abort, so a crash log names the broken rule.
void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_web_builder_sync: %s\n", what);
        std::abort();
    }
}

// One builder under test: its model, its sync, and how a field edit and a
// preset change the model.
template <class Model>
struct Builder {
    // Declaration order matters here. `sync` is built from `pack` and `model`, so both come first,
    // and it is destroyed before them. It is also handed `gen` before `generate` moves from it;
    // declaring `generate` earlier would give the sync an emptied function. The parse callback
    // captures `this`, so a Builder must stay where it was constructed.
    PackToolState pack;
    WebBuilderModel<Model> model;
    WebBuilderSync<Model> sync;
    std::function<std::string(const Model&)> generate;

    // parse is also given the current model (the flexbox reader takes its
    // item count).
    Builder(Model initial, std::function<Expected<Model, WebPackError>(std::string_view, const Model&)> parse,
            std::function<std::string(const Model&)> gen)
        : model(std::move(initial)),
          sync(pack, model, [this, parse](std::string_view text) { return parse(text, model.model()); }, gen, false),
          generate(std::move(gen)) {}

    // The text must come back exactly as set, whether or not it parses and even if the generator
    // would spell the same model differently. The comparison follows directly on the edit, so a
    // write-back made during `setInput` is caught.
    void textEdit(const QString& text) {
        pack.setInput(text);
        check(pack.input() == text, "a text edit was rewritten");
        check(sync.nestedRuns() == 0, "the sync recursed");
    }
    void modelEdit(Model next) {
        // This is worked out before the move, since `next` can no longer be compared afterwards.
        // Setting an equal model may leave the user's own spelling in place, so the text is
        // compared with the generated one only after a real change.
        const bool changes = !(next == model.model());
        model.setModel(std::move(next));
        if (changes)
            check(pack.input() == QString::fromStdString(generate(model.model())), "text differs from the model");
        check(sync.nestedRuns() == 0, "the sync recursed");
    }
};

// Gives a parser that needs only the text the two-argument form that Builder expects. The function
// pointer is captured by value, so the wrapper does not depend on this call's arguments.
template <class Model>
std::function<Expected<Model, WebPackError>(std::string_view, const Model&)> ignoringModel(
    Expected<Model, WebPackError> (*parse)(std::string_view)) {
    return [parse](std::string_view text, const Model&) { return parse(text); };
}

// Plays the input as a list of steps: an operation byte, then its operands. With the curve
// builder's five snippets, bytes 7 and 6 mean 7 % 6 = 1, a snippet, and 6 % 5 = 1, the second one.
// `snippets` must not be empty, or the modulo divides by zero.
template <class Model, class Edit, class Preset>
void run(Builder<Model>& b, Bytes& in, const std::vector<std::string>& snippets, Edit&& edit, Preset&& preset) {
    b.sync.appeared();
    int steps = 0;
    // The cap of 64 steps bounds the work of one run, and with it how far lists in a model can
    // grow.
    while (!in.done() && steps++ < 64) {
        const std::uint8_t op = in.next();
        switch (op % 6) {
        // Up to 255 bytes, or what is left. Invalid UTF-8 becomes replacement characters here,
        // before the edit, so the later comparison is between two already converted strings.
        case 0: b.textEdit(QString::fromUtf8(in.take(in.next()))); break;
        case 1: b.textEdit(QString::fromStdString(snippets[in.next() % snippets.size()])); break;
        case 2: b.modelEdit(preset(in.next())); break;
        // The edit function gets a copy of the current model and returns the changed copy, so
        // edits build on each other while the live model changes only through `modelEdit`.
        case 3: b.modelEdit(edit(b.model.model(), in.next(), in.next())); break;
        // At most 15 bytes of second text. Nothing is asserted about the main text after this
        // step.
        case 4: b.pack.setSecondary(QString::fromUtf8(in.take(in.next() % 16))); break;
        default: b.sync.appeared(); break;
        }
        // Covers the second-text and appearance steps, which make no check of their own.
        check(b.sync.nestedRuns() == 0, "the sync recursed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{data, size};
    // The value 4 has no case of its own and falls to the meta tags default: a first byte of 11
    // gives 11 % 7 = 4. Empty input gives 0, the curve builder, which then only appears.
    const std::uint8_t which = in.next() % 7;
    switch (which) {
    case 0: {
        Builder<CubicBezierCurve> b(CubicBezierCurve::ease, ignoringModel<CubicBezierCurve>(CubicBezierEasing::parse),
                                    [](const CubicBezierCurve& c) { return CubicBezierEasing::css(c); });
        const auto& presets = CubicBezierEasing::presets();
        // Besides well-formed curves there is a blank text and one with x1 = 1.2, outside the 0 to
        // 1 that CSS allows for x.
        std::vector<std::string> snippets{"ease-in", "cubic-bezier(0.1, 0.2, 0.3, 0.4)", "0 0 1 1",
                                          "cubic-bezier(1.2, 0, 0.5, 1)", "   "};
        run(b, in, snippets,
            [](CubicBezierCurve c, std::uint8_t field, std::uint8_t value) {
                // x stays within 0 to 1 as CSS requires, while y runs from -1 to 2 to include
                // overshoot: 51 gives x = 0.2 or y = -0.4.
                const double x = value / 255.0;
                switch (field % 4) {
                case 0: c.x1 = x; break;
                case 1: c.y1 = x * 3 - 1; break;
                case 2: c.x2 = x; break;
                default: c.y2 = x * 3 - 1; break;
                }
                return c;
            },
            [&](std::uint8_t i) { return presets[i % presets.size()].curve; });
        break;
    }
    case 1: {
        Builder<CSSGradient> b(CSSGradient::defaultGradient(), ignoringModel<CSSGradient>(CSSGradientBuilder::parse),
                               [](const CSSGradient& g) { return CSSGradientBuilder::css(g, false); });
        const auto& presets = CSSGradientBuilder::presets();
        std::vector<std::string> snippets{"linear-gradient(90deg, red, blue)", "radial-gradient(circle, #fff, #000)",
                                          "conic-gradient(red, blue)", "background: nonsense;"};
        run(b, in, snippets,
            [](CSSGradient g, std::uint8_t, std::uint8_t value) {
                // Spreads the byte over 0 to 360 degrees, both ends included: 51 gives 72.
                g.angle = value * 360.0 / 255.0;
                return g;
            },
            [&](std::uint8_t i) { return presets[i % presets.size()].gradient; });
        break;
    }
    case 2: {
        Builder<FlexLayout> b(
            FlexLayout{},
            [](std::string_view text, const FlexLayout& now) {
                // The count comes from the model as it stands when the text is read, so the same
                // text can be parsed with a different count after a preset.
                return FlexboxBuilder::parse(text, int(now.items.size()));
            },
            [](const FlexLayout& l) { return FlexboxBuilder::css(l, ".container", ".item-"); });
        const auto& presets = FlexboxBuilder::presets();
        std::vector<std::string> snippets{".container { display: flex; gap: 4px; }", ".item-2 { flex-grow: 2; }",
                                          "display: grid;"};
        run(b, in, snippets,
            [](FlexLayout l, std::uint8_t, std::uint8_t value) {
                l.container.rowGap = value;
                return l;
            },
            [&](std::uint8_t i) { return presets[i % presets.size()].layout; });
        break;
    }
    case 3: {
        Builder<CSSGridLayout> b(CSSGridLayout::defaultLayout(), ignoringModel<CSSGridLayout>(CSSGridBuilder::parse),
                                 [](const CSSGridLayout& l) { return CSSGridBuilder::css(l, ".grid"); });
        const auto& presets = CSSGridBuilder::presets();
        // The second snippet has area rows of unequal length, which CSS rejects.
        std::vector<std::string> snippets{".grid { display: grid; grid-template-columns: 1fr 2fr; }",
                                          "grid-template-areas: \"a b\" \"c\";"};
        run(b, in, snippets,
            [](CSSGridLayout l, std::uint8_t, std::uint8_t value) {
                l.columnGap = value;
                return l;
            },
            [&](std::uint8_t i) { return presets[i % presets.size()].layout; });
        break;
    }
    case 5: {
        Builder<BoxShadow> b(BoxShadow::defaultShadow(), ignoringModel<BoxShadow>(BoxShadowBuilder::parse),
                             [](const BoxShadow& s) { return BoxShadowBuilder::css(s); });
        const auto& presets = BoxShadowBuilder::presets();
        // The last two break CSS rules: a layer with a single length, and a negative blur.
        std::vector<std::string> snippets{"0 2px 4px red", "none", ".card { box-shadow: inset 1px 1px blue; }",
                                          "shadow-[0_2px_4px_red]", "0 2px, 1px", "1px 2px -3px"};
        run(b, in, snippets,
            [](BoxShadow s, std::uint8_t field, std::uint8_t value) {
                // The layer operations and field edits of the screen.
                const int at = s.layers.empty() ? 0 : int(value % s.layers.size());
                // Adding comes before the empty check, so a list that was emptied can grow again.
                // At eight layers the shadow is returned unchanged.
                if (field % 5 == 0) {
                    if (s.layers.size() < 8) s.layers.push_back(BoxShadowLayer{0, 4, 12, 0, RGBAColor(0, 0, 0, 0.15)});
                    return s;
                }
                if (s.layers.empty()) return s;
                // With three layers, value 7 picks index 1. The reference must not be used after
                // the erase below, which invalidates it.
                BoxShadowLayer& layer = s.layers[std::size_t(at)];
                switch (field % 5) {
                case 1: s.layers.erase(s.layers.begin() + at); break;
                case 2: layer.blur = value; break;
                case 3: layer.inset = !layer.inset; break;
                default: layer.color.alpha = value / 255.0; break;
                }
                return s;
            },
            [&](std::uint8_t i) { return presets[i % presets.size()].shadow; });
        break;
    }
    case 6: {
        Builder<JSONLDForm> b(JSONLDSchema::sampleForm(JSONLDType::article),
                              ignoringModel<JSONLDForm>(JSONLDSchema::parseForm),
                              [](const JSONLDForm& f) { return JSONLDSchema::generate(f, true); });
        std::vector<std::string> snippets{
            R"({"@context":"https://schema.org","@type":"FAQPage","mainEntity":[]})",
            R"(<script type="application/ld+json">{"@type":"Article","headline":"x"}</script>)",
            R"({"@type":"Recipe"})", "<script type=\"application/ld+json\">{", "[]"};
        const auto types = JSONLDType::allCases();
        run(b, in, snippets,
            [&](JSONLDForm f, std::uint8_t field, std::uint8_t value) {
                // The form's edits: a field's text (emptied text removes the
                // key), a list entry added or removed, or a type switch.
                const auto table = JSONLDSchema::fields(f.type);
                switch (field % 4) {
                case 0:
                    // Guards the modulo against a type without fields.
                    if (!table.empty()) {
                        const std::string key(table[value % table.size()].key);
                        // One byte decides everything: 9 is divisible by 3 and removes the key,
                        // while 10 writes eleven letters "k". The written text is 1 to 20
                        // characters long, so emptying happens only by removal.
                        if (value % 3 == 0) f.values.erase(key);
                        else f.values[key] = std::string(value % 20 + 1, char('a' + value % 26));
                    }
                    break;
                // Either string can be empty; 35 leaves both so.
                case 1: f.items.push_back({std::string(value % 7, 'q'), std::string(value % 5, 'a')}); break;
                case 2:
                    if (!f.items.empty()) f.items.erase(f.items.begin() + std::ptrdiff_t(value % f.items.size()));
                    break;
                // Values and items of the former type are kept, so the form may hold keys the new
                // type's table does not list, and the text must still match what is generated.
                default: f.type = types[value % types.size()]; break;
                }
                return f;
            },
            [&](std::uint8_t i) { return JSONLDSchema::sampleForm(types[i % types.size()]); });
        break;
    }
    default: {
        Builder<MetaTagsModel> b(MetaTagsModel(), ignoringModel<MetaTagsModel>(MetaTagsGenerator::parse),
                                 [](const MetaTagsModel& m) { return MetaTagsGenerator::html(m); });
        std::vector<std::string> snippets{"<title>Hi</title>", "<meta name=\"description\" content=\"x\">", "<"};
        // An odd field byte sets the title, an even one the description. The length is 0 to 39, so
        // 40 clears the text and 41 gives a single "p".
        run(b, in, snippets,
            [](MetaTagsModel m, std::uint8_t field, std::uint8_t value) {
                (field % 2 ? m.title : m.description) = std::string(value % 40, 'a' + value % 26);
                return m;
            },
            [&](std::uint8_t i) { return i % 2 ? MetaTagsModel::sample() : MetaTagsModel(); });
        break;
    }
    }
    return 0;
}
