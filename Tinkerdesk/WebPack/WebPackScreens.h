#pragma once
// The web pack's screen factory: the router asks it, fifth among the pack
// factories, for the screen of the selected tool. It answers for the web
// builders whose screens exist and declines every other tool, so the router
// asks on and shows the placeholder when nobody answers.
//
// A builder's structured value lives in a WebBuilderModel kept in the
// model's PackStates under "<raw value>.WebBuilderModel<Model>", made with
// the tool's initial value on first use, so leaving a builder and coming back
// keeps its form, its parse error and its sync bookkeeping.

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

// The settings of the web builders, in the settings store.
namespace WebPackSettings {
inline const QString cubicBezierDuration = QStringLiteral("cubicBezier.duration");
inline const QString cubicBezierCodeTab = QStringLiteral("cubicBezier.codeTab");
inline const QString flexboxCodeTab = QStringLiteral("flexbox.codeTab");
inline const QString cssGradientCodeTab = QStringLiteral("cssGradient.codeTab");
inline const QString cssGradientFallback = QStringLiteral("cssGradient.fallback");
inline const QString metaTagsPreview = QStringLiteral("metaTags.preview");
inline const QString boxShadowCodeTab = QStringLiteral("boxShadow.codeTab");
inline const QString boxShadowRadius = QStringLiteral("boxShadow.radius");
}  // namespace WebPackSettings

// The tool's screen over the registry, owned by the caller; null for a tool
// that is not a web builder with a screen. GUI thread only.
QWidget* makeWebPackScreen(Tool tool, PackStates& states, QWidget* parent = nullptr);

// "WebBuilderModel<" + model name + ">", the class part of a builder's key.
std::string webBuilderClassName(std::string_view modelName);

// The tool's builder model, made with initial() on first use and kept from
// then on; an entry of another type under its key is replaced.
template <class Model, class Initial>
WebBuilderModel<Model>& webBuilderModel(Tool tool, PackStates& states, std::string_view modelName,
                                        Initial&& initial) {
    return states.custom<WebBuilderModel<Model>>(tool, webBuilderClassName(modelName), [&initial] {
        return std::make_unique<WebBuilderModel<Model>>(initial());
    });
}

}  // namespace tinkerdesk
