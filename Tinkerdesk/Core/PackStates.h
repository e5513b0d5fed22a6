#pragma once
// The texts and option models of the pack tools. Pack tools have no field of
// their own in the application model: each keeps its text in a PackToolState
// and its further options in custom models of its screen family, all made on
// first use by the model's PackStates, so whatever a detection, a sample,
// history or a screen writes survives switching tools for the model's life.

#include <QObject>
#include <QString>

#include <concepts>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class PackToolState final : public QObject {
    Q_OBJECT

public:
    explicit PackToolState(QObject* parent = nullptr) : QObject(parent) {}

    // The tool's main text.
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    // A second text for the tools that take two.
    const QString& secondary() const { return secondary_; }
    void setSecondary(const QString& secondary);

    // Counters raised by every change of their text. Live computations key
    // their runs on them instead of comparing megabytes on each keystroke.
    quint64 inputRevision() const { return inputRevision_; }
    quint64 secondaryRevision() const { return secondaryRevision_; }

signals:
    void changed();

private:
    QString input_;
    QString secondary_;
    quint64 inputRevision_ = 0;
    quint64 secondaryRevision_ = 0;
};

class PackStates final {
public:
    PackStates();
    ~PackStates();
    PackStates(const PackStates&) = delete;
    PackStates& operator=(const PackStates&) = delete;

    // The tool's text state, made empty on first use and kept from then on.
    PackToolState& state(Tool tool);
    // The state when one was made, else nullptr; never makes one.
    PackToolState* existingState(Tool tool) const;

    // The tool's custom model of class T, made with T's default constructor
    // on first use. Keyed by the tool's raw value, a full stop and T's
    // unqualified class name, so a class shared by several tools is kept once
    // per tool; an entry of another class under the key is replaced.
    template <std::derived_from<QObject> T>
    T& custom(Tool tool) {
        const QString key = customKey(tool, T::staticMetaObject.className());
        if (auto* existing = qobject_cast<T*>(findCustom(key))) return *existing;
        auto made = std::make_unique<T>();
        T& reference = *made;
        storeCustom(key, std::move(made));
        return reference;
    }

    // The same for a model made from arguments (the tool's PackToolState,
    // say) on first use: the arguments are used only when the model is made.
    template <std::derived_from<QObject> T, class... Args>
        requires(sizeof...(Args) > 0) && std::constructible_from<T, Args&&...>
    T& custom(Tool tool, Args&&... args) {
        const QString key = customKey(tool, T::staticMetaObject.className());
        if (auto* existing = qobject_cast<T*>(findCustom(key))) return *existing;
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& reference = *made;
        storeCustom(key, std::move(made));
        return reference;
    }

    // The same for a model whose class name its meta-object cannot tell
    // (a class template over a QObject base shares the base's): keyed by the
    // given name, made by make() on first use, which returns a
    // std::unique_ptr<T>. The kept entry is recognised by its C++ type.
    template <std::derived_from<QObject> T, std::invocable Make>
    T& custom(Tool tool, std::string_view className, Make&& make) {
        const QString key = customKey(tool, className);
        if (auto* existing = dynamic_cast<T*>(findCustom(key))) return *existing;
        std::unique_ptr<T> made = std::forward<Make>(make)();
        T& reference = *made;
        storeCustom(key, std::move(made));
        return reference;
    }

    // The model of class T made earlier for the tool (a registered state);
    // never makes one, and a missing one is a fault of the registration.
    template <std::derived_from<QObject> T>
    T& registered(Tool tool) const {
        auto* existing = qobject_cast<T*>(findCustom(customKey(tool, T::staticMetaObject.className())));
        if (!existing) qFatal("No %s is registered for its tool", T::staticMetaObject.className());
        return *existing;
    }

    // "<raw value>.<class name without namespaces>".
    static QString customKey(Tool tool, std::string_view qualifiedClassName);
    std::size_t customCount() const { return customs_.size(); }

private:
    QObject* findCustom(const QString& key) const;
    void storeCustom(const QString& key, std::unique_ptr<QObject> model);

    std::map<Tool, std::unique_ptr<PackToolState>> states_;
    std::map<QString, std::unique_ptr<QObject>> customs_;
};

}  // namespace tinkerdesk
