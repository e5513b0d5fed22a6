/*
 * Rows of number filters go to expectCases, each holding a filter, its JSON input and the expected
 * outputs joined by " ; ", or the error text. Results are compared as printed, so the rows also
 * fix how doubles are written: NaN comes out as null, and an infinity as the largest finite double
 * with its sign.
 */
#include <gtest/gtest.h>

#include "JQTestSupport.h"

namespace tinkerdesk::test {
namespace {

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The 0.49999999999999994 rows rule
// out rounding by floor(x + 0.5): that sum is already 1.0 in a double. A negative zero prints as
// plain 0.
TEST(JQBuiltinsMath, RoundingRootsAndLogarithms) {
    expectCases({
        {"floor", "-1.5", "-2"},
        {"ceil", "-1.5", "-1"},
        {"round", "2.5", "3"},
        {"round", "-2.5", "-3"},
        {"round", "0.49999999999999994", "0"},
        {"round", "-0.49999999999999994", "0"},
        {"round", "1e300", "1e+300"},
        {"floor, ceil, round", "7", "7 ; 7 ; 7"},
        {"sqrt", "-1", "null"},
        {"sqrt", "2", "1.4142135623730951"},
        {"log", "0", "-1.7976931348623157e+308"},
        {"exp", "0", "1"},
        {"exp", "1000", "1.7976931348623157e+308"},
        {"log2", "8", "3"},
        {"log10", "1000", "3"},
        {"abs", "-0", "0"},
        {"abs, fabs", "-2.5", "2.5 ; 2.5"},
        {"floor", "1e400", "1.7976931348623157e+308"},
    });
}

// The isnan, isinfinite and isnormal messages end at "required", without the builtin's name.
TEST(JQBuiltinsMath, NonNumbersAreRefusedWithTheBuiltinsName) {
    expectCases({
        {"fabs", "\"a\"", "error: string (\"a\") number required for fabs"},
        {"floor", "\"a\"", "error: string (\"a\") number required for floor"},
        {"abs", "null", "error: null (null) number required for abs"},
        {"log2", "[1]", "error: array ([1]) number required for log2"},
        {"round", "\"1\"", "error: string (\"1\") number required for round"},
        {"isnan", "null", "error: null (null) number required"},
        {"isinfinite", "true", "error: boolean (true) number required"},
        {"isnormal", "\"x\"", "error: string (\"x\") number required"},
        {"try sqrt catch .", "{}", "\"object ({}) number required for sqrt\""},
    });
}

// The base is the outer loop and the exponent the inner one: (2, 3; 1, 2) gives 2, 4, 3, 9. With
// two bad arguments the base is reported.
TEST(JQBuiltinsMath, Powers) {
    expectCases({
        {"pow(2; 10)", "null", "1024"},
        {"pow(2; 0.5)", "null", "1.4142135623730951"},
        {"pow(-8; 1 / 3)", "null", "null"},
        {"pow(\"2\"; 1)", "null", "error: string (\"2\") number required"},
        {"pow(2; \"x\")", "null", "error: string (\"x\") number required"},
        {"pow(\"a\"; \"b\")", "null", "error: string (\"a\") number required"},
        {"[pow(2, 3; 1, 2)]", "null", "[2,4,3,9]"},
        {"[pow(empty; 2)]", "null", "[]"},
        {"pow(.; 2)", "3", "9"},
    });
}

// NaN has become null by the time isnan sees it, hence the type error. 1e400 overflows to infinity
// on reading, and 5e-324 is subnormal, so not normal.
TEST(JQBuiltinsMath, InfinityAndNotANumber) {
    expectCases({
        {"infinite", "null", "1.7976931348623157e+308"},
        {"infinite | isinfinite", "null", "true"},
        {"-infinite | isinfinite", "null", "true"},
        {"isinfinite", "1e308", "false"},
        {"isinfinite", "1e400", "true"},
        {"nan", "null", "null"},
        {"nan | isnan", "null", "error: null (null) number required"},
        {"isnan", "1", "false"},
        {"isnormal", "0", "false"},
        {"isnormal", "1", "true"},
        {"isnormal", "5e-324", "false"},
        {"isnormal", "-2.5", "true"},
        {"infinite | isnormal", "null", "true"},
    });
}

}  // namespace
}  // namespace tinkerdesk::test
