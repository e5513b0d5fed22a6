// The numeric builtins: rounding, roots, logarithms, powers, absolute values
// and the tests and constants for infinity and not-a-number.
//
// A number is held as its source text, which can hold neither infinity nor
// not-a-number: results of that kind come out as the largest finite number
// and as null (JQ::numberValue), so `infinite` is a number and `nan` is null.

#include <cfloat>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"

namespace tinkerdesk {

namespace {

// Half away from zero. Adding a plain 0.5 would carry the largest double
// below 0.5 (and values like it) up to the next integer.
double roundHalfAwayFromZero(double x) {
    constexpr double justBelowHalf = 0.49999999999999994;
    return std::signbit(x) ? std::trunc(x - justBelowHalf) : std::trunc(x + justBelowHalf);
}

double floorOf(double x) { return std::floor(x); }
double ceilOf(double x) { return std::ceil(x); }
double sqrtOf(double x) { return std::sqrt(x); }
double absoluteOf(double x) { return std::fabs(x); }
double logOf(double x) { return std::log(x); }
double expOf(double x) { return std::exp(x); }
double log10Of(double x) { return std::log10(x); }
double log2Of(double x) { return std::log2(x); }

struct MathFunction {
    std::string_view name;
    double (*function)(double);
};

constexpr MathFunction mathFunctions[] = {
    {"floor", floorOf}, {"ceil", ceilOf},      {"round", roundHalfAwayFromZero},
    {"sqrt", sqrtOf},   {"fabs", absoluteOf},  {"abs", absoluteOf},
    {"log", logOf},     {"exp", expOf},        {"log10", log10Of},
    {"log2", log2Of},
};

JQStatus builtinMath(const JQCall& call, JQEmit emit) {
    for (const MathFunction& entry : mathFunctions) {
        if (entry.name != call.name) continue;
        JSONValue result;
        JQ_TRY(JQ::applyMath(call.input, entry.name, entry.function, call.context, result));
        return emit(std::move(result));
    }
    throw JQAbort(std::string(call.name) + "/0 isn't supported");
}

JQStatus builtinPow(const JQCall& call, JQEmit emit) {
    return JQ::forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                          [&](std::span<const JSONValue> values) -> JQStatus {
                                              double base, exponent;
                                              JQ_TRY(JQ::expectNumber(values[0], "number required", call.context, base));
                                              JQ_TRY(JQ::expectNumber(values[1], "number required", call.context,
                                                                      exponent));
                                              return emit(JQ::numberValue(std::pow(base, exponent)));
                                          });
}

JQStatus builtinIsNaN(const JQCall& call, JQEmit emit) {
    double x;
    JQ_TRY(JQ::expectNumber(call.input, "number required", call.context, x));
    return emit(JSONValue::boolean(false));
}

JQStatus builtinIsInfinite(const JQCall& call, JQEmit emit) {
    double x;
    JQ_TRY(JQ::expectNumber(call.input, "number required", call.context, x));
    // `infinite` is stored as the largest finite double, and has to count.
    return emit(JSONValue::boolean(std::isinf(x) || std::fabs(x) >= DBL_MAX));
}

JQStatus builtinIsNormal(const JQCall& call, JQEmit emit) {
    double x;
    JQ_TRY(JQ::expectNumber(call.input, "number required", call.context, x));
    return emit(JSONValue::boolean(std::isnormal(x)));
}

JQStatus builtinInfinite(const JQCall&, JQEmit emit) { return emit(JQ::numberValue(HUGE_VAL)); }

JQStatus builtinNaN(const JQCall&, JQEmit emit) { return emit(JSONValue::null()); }

}  // namespace

void registerMathBuiltins(JQBuiltinRegistry& registry) {
    for (const MathFunction& entry : mathFunctions) registry.add(entry.name, 0, builtinMath);
    registry.add("pow", 2, builtinPow);
    registry.add("isnan", 0, builtinIsNaN);
    registry.add("isinfinite", 0, builtinIsInfinite);
    registry.add("isnormal", 0, builtinIsNormal);
    registry.add("infinite", 0, builtinInfinite);
    registry.add("nan", 0, builtinNaN);
}

}  // namespace tinkerdesk
