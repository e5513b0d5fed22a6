// @name Line
// @tags a,,b
// @bias 2
x