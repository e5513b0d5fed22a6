/*
 * Runs scripts in a JavaScriptCore context and carries texts across the border both ways, as
 * UTF-16 inside the engine. A host function becomes a script object whose private pointer owns a
 * boxed C++ callable, so the callable lives as long as the collector keeps that object. Evaluation
 * and calls by name send a raised exception through one reporting routine to the handler set at
 * that moment; with no handler it is dropped, and the caller sees only the failed return value.
 */
#include "TinkerdeskKit/Platform/JavaScript/JavaScript.h"

#include <JavaScriptCore/JavaScript.h>
#include <dlfcn.h>

#include <mutex>

#include "TinkerdeskKit/Platform/JavaScript/JSCExecutionLimit.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JavaScript {

namespace {

using SetLimitFunction = decltype(&JSContextGroupSetExecutionTimeLimit);

// call_once lets contexts on several threads ask at the same time. A null answer is kept as well,
// so a failed lookup is not repeated.
SetLimitFunction setLimitFunction() {
    static SetLimitFunction function = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        function = reinterpret_cast<SetLimitFunction>(dlsym(RTLD_DEFAULT, "JSContextGroupSetExecutionTimeLimit"));
    });
    return function;
}

// Owns a JSStringRef.
class String {
public:
    // The units go over with a count, so no terminator is needed, and JavaScriptCore copies them,
    // so the local buffer may end here.
    explicit String(std::string_view text) {
        std::u16string units = Unicode::toUTF16(text);
        ref_ = JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(units.data()), units.size());
    }
    // Takes over the caller's reference without retaining it: pass only what a Create or Copy call
    // returned, and do not release it again.
    explicit String(JSStringRef adopted) : ref_(adopted) {}
    ~String() {
        if (ref_) JSStringRelease(ref_);
    }
    // A copy would release the same reference twice.
    String(const String&) = delete;
    String& operator=(const String&) = delete;
    JSStringRef get() const { return ref_; }

private:
    JSStringRef ref_ = nullptr;
};

// Borrows the string. The length counts UTF-16 units, so a character outside the basic plane
// counts as two.
std::string text(JSStringRef string) {
    const JSChar* units = JSStringGetCharactersPtr(string);
    return Unicode::fromUTF16(std::u16string_view(reinterpret_cast<const char16_t*>(units), JSStringGetLength(string)));
}

// The script's own string conversion; nothing when it throws.
std::optional<std::string> stringForm(JSContextRef ctx, JSValueRef value) {
    JSValueRef exception = nullptr;
    JSStringRef string = JSValueToStringCopy(ctx, value, &exception);
    if (!string || exception) {
        if (string) JSStringRelease(string);
        return std::nullopt;
    }
    String owned(string);
    return text(string);
}

// Gives the callable a heap address that fits the single private pointer a script object has.
struct HostFunctionBox {
    HostFunction function;
};

JSValueRef callHostFunction(JSContextRef ctx, JSObjectRef function, JSObjectRef, size_t count,
                            const JSValueRef values[], JSValueRef* exception) {
    // Borrowed: the script object owns the box until its finalizer runs.
    auto* box = static_cast<HostFunctionBox*>(JSObjectGetPrivate(function));
    std::vector<std::string> arguments;
    arguments.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        JSStringRef string = JSValueToStringCopy(ctx, values[i], exception);
        // Conversion can run a script's toString, which may throw. The exception slot is then
        // filled already, and the host function is not called.
        if (!string) return JSValueMakeUndefined(ctx);
        String owned(string);
        arguments.push_back(text(string));
    }
    std::vector<std::string> results = box->function(arguments);
    std::vector<JSValueRef> elements;
    elements.reserve(results.size());
    for (const std::string& result : results) {
        String string(result);
        elements.push_back(JSValueMakeString(ctx, string.get()));
    }
    // An empty result list reaches the script as an empty array, not as undefined.
    return JSObjectMakeArray(ctx, elements.size(), elements.data(), exception);
}

// Called when the object is collected, at a time the script does not choose, so whatever the host
// function captured must stay valid until then.
void finalizeHostFunction(JSObjectRef object) { delete static_cast<HostFunctionBox*>(JSObjectGetPrivate(object)); }

// One class serves every context, because what differs between functions sits in the private
// pointer. It is created on first use and kept for the life of the process.
JSClassRef hostFunctionClass() {
    static JSClassRef cls = [] {
        JSClassDefinition definition = kJSClassDefinitionEmpty;
        definition.className = "HostFunction";
        definition.callAsFunction = callHostFunction;
        definition.finalize = finalizeHostFunction;
        return JSClassCreate(&definition);
    }();
    return cls;
}

}  // namespace

bool supportsHardTimeout() { return setLimitFunction() != nullptr; }

// Holds bare handles and has no destructor of its own: Context's destructor releases them, and
// create() must do so when it gives up halfway.
struct Context::Impl {
    JSContextGroupRef group = nullptr;
    JSGlobalContextRef context = nullptr;
    ExceptionHandler handler;

    // Reading the exception can raise another, from a toString or a "line" getter. That second one
    // is not reported, so the handler runs once per failure, with the field left empty.
    void report(JSValueRef exception) {
        if (!handler) return;
        Exception e;
        if (exception) {
            e.text = stringForm(context, exception);
            if (JSValueIsObject(context, exception)) {
                JSObjectRef object = JSValueToObject(context, exception, nullptr);
                String name("line");
                JSValueRef line = object ? JSObjectGetProperty(context, object, name.get(), nullptr) : nullptr;
                // No conversion is tried: a line of 12 is passed on, a line of "12" is not.
                if (line && JSValueIsNumber(context, line)) e.line = JSValueToNumber(context, line, nullptr);
            }
        }
        handler(e);
    }

    // Reads a property of the global object, so it finds var and function declarations but not a
    // top-level let, const or class. A missing name gives the undefined value, not a null pointer.
    JSValueRef global(std::string_view name) {
        String string(name);
        return JSObjectGetProperty(context, JSContextGetGlobalObject(context), string.get(), nullptr);
    }
};

std::unique_ptr<Context> Context::create() {
    auto impl = std::make_unique<Impl>();
    impl->group = JSContextGroupCreate();
    if (!impl->group) return nullptr;
    impl->context = JSGlobalContextCreateInGroup(impl->group, nullptr);
    if (!impl->context) {
        // Dropping impl frees only the struct, so the group has to be released by hand.
        JSContextGroupRelease(impl->group);
        return nullptr;
    }
    return std::unique_ptr<Context>(new Context(std::move(impl)));
}

Context::Context(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Context::~Context() {
    // Released in reverse order of creation. The Impl, with its handler, is destroyed only after
    // this body.
    JSGlobalContextRelease(impl_->context);
    JSContextGroupRelease(impl_->group);
}

void Context::setExceptionHandler(ExceptionHandler handler) { impl_->handler = std::move(handler); }

void Context::defineFunction(std::string_view name, HostFunction function) {
    JSContextRef ctx = impl_->context;
    // The box belongs to the script object from here on, and finalizeHostFunction deletes it.
    JSObjectRef object = JSObjectMake(ctx, hostFunctionClass(), new HostFunctionBox{std::move(function)});
    String string(name);
    // With no attributes set, a script may overwrite or delete the function, and defining the same
    // name again replaces it.
    JSObjectSetProperty(ctx, JSContextGetGlobalObject(ctx), string.get(), object, kJSPropertyAttributeNone, nullptr);
}

bool Context::evaluate(std::string_view source, std::string_view sourceURL) {
    String script(source);
    String url(sourceURL);
    JSValueRef exception = nullptr;
    // The null object makes the global object "this", and 1 is the number given to the source's
    // first line, from which error lines are counted.
    JSEvaluateScript(impl_->context, script.get(), nullptr, url.get(), 1, &exception);
    if (exception) {
        impl_->report(exception);
        return false;
    }
    return true;
}

bool Context::globalIsObject(std::string_view name) {
    JSValueRef value = impl_->global(name);
    return value && JSValueIsObject(impl_->context, value);
}

std::optional<std::string> Context::callGlobal(std::string_view name, const std::vector<Argument>& arguments) {
    JSContextRef ctx = impl_->context;
    JSValueRef exception = nullptr;
    JSValueRef value = impl_->global(name);
    // A missing global is undefined, which cannot become an object, so JavaScriptCore raises its
    // own TypeError here. A global holding 5 becomes a Number object without an exception, fails
    // the function test, and gets the message made below.
    JSObjectRef function = value ? JSValueToObject(ctx, value, &exception) : nullptr;
    if (!function || exception || !JSObjectIsFunction(ctx, function)) {
        if (!exception) {
            String message(std::string(name) + " is not a function");
            JSValueRef text = JSValueMakeString(ctx, message.get());
            exception = JSObjectMakeError(ctx, 1, &text, nullptr);
        }
        impl_->report(exception);
        return std::nullopt;
    }
    std::vector<JSValueRef> values;
    values.reserve(arguments.size());
    for (const Argument& argument : arguments) {
        if (const auto* s = std::get_if<std::string>(&argument)) {
            String string(*s);
            values.push_back(JSValueMakeString(ctx, string.get()));
        } else if (const auto* b = std::get_if<bool>(&argument)) {
            values.push_back(JSValueMakeBoolean(ctx, *b));
        } else if (const auto* d = std::get_if<double>(&argument)) {
            values.push_back(JSValueMakeNumber(ctx, *d));
        } else {
            // What remains is monostate, the script's null.
            values.push_back(JSValueMakeNull(ctx));
        }
    }
    JSValueRef result = JSObjectCallAsFunction(ctx, function, nullptr, values.size(), values.data(), &exception);
    if (exception) {
        impl_->report(exception);
        return std::nullopt;
    }
    // A result of another type is not converted: 42 gives nothing, and the handler is not called,
    // since no exception was raised.
    if (!result || !JSValueIsString(ctx, result)) return std::nullopt;
    return stringForm(ctx, result);
}

bool Context::setExecutionTimeLimit(double seconds) {
    SetLimitFunction function = setLimitFunction();
    if (!function) return false;
    // With no callback to ask for more time, the script is ended as soon as the limit is reached.
    // The limit belongs to the group, which holds just this context.
    function(impl_->group, seconds, nullptr, nullptr);
    return true;
}

}  // namespace tinkerdesk::JavaScript
