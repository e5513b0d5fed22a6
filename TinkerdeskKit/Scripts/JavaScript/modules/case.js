// Case conversions over the native engine, shaped like lodash's string
// functions.
var N = __tdNative;
function str(value) { return value === undefined || value === null ? "" : String(value); }
function native(operation) { return function (text) { return N(operation, str(text), ""); }; }

function escapeRegExp(text) { return str(text).replace(/[\\^$.*+?()[\]{}|]/g, "\\$&"); }
function capitalize(text) { var s = str(text); return s.charAt(0).toUpperCase() + s.slice(1).toLowerCase(); }
function upperFirst(text) { var s = str(text); return s.charAt(0).toUpperCase() + s.slice(1); }
function lowerFirst(text) { var s = str(text); return s.charAt(0).toLowerCase() + s.slice(1); }
function toLower(text) { return str(text).toLowerCase(); }
function toUpper(text) { return str(text).toUpperCase(); }
function words(text) { var lower = N("case.lower", str(text), ""); return lower === "" ? [] : lower.split(" "); }
function size(collection) {
  if (collection === undefined || collection === null) return 0;
  if (typeof collection === "string") return Number(N("text.size", collection, ""));
  if (typeof collection.length === "number") return collection.length;
  return Object.keys(collection).length;
}

module.exports = {
  camelCase: native("case.camel"),
  kebabCase: native("case.kebab"),
  snakeCase: native("case.snake"),
  startCase: native("case.start"),
  lowerCase: native("case.lower"),
  upperCase: native("case.upper"),
  pascalCase: native("case.pascal"),
  constantCase: native("case.constant"),
  deburr: native("text.deburr"),
  escapeRegExp: escapeRegExp,
  capitalize: capitalize,
  upperFirst: upperFirst,
  lowerFirst: lowerFirst,
  toLower: toLower,
  toUpper: toUpper,
  words: words,
  size: size
};
