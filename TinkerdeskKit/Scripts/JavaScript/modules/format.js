// Pretty-printing and minifying over the native formatters, shaped like
// vkbeautify.
var N = __tdNative;
function str(value) { return value === undefined || value === null ? "" : String(value); }

function step(value) {
  if (typeof value === "number") return String(value);
  if (typeof value === "string" && value.length > 0) return value.indexOf("\t") >= 0 ? "tab" : String(value.length);
  return "4";
}
function jsonText(value) { return typeof value === "string" ? value : JSON.stringify(value); }

module.exports = {
  xml: function (text, indent) { return N("xml.format", str(text), step(indent)); },
  xmlmin: function (text, comments) { return N("xml.minify", str(text), comments ? "comments" : ""); },
  json: function (value, indent) { return N("json.format", str(jsonText(value)), step(indent)); },
  jsonmin: function (value) { return N("json.minify", str(jsonText(value)), ""); },
  css: function (text, indent) { return N("css.format", str(text), step(indent)); },
  cssmin: function (text) { return N("css.minify", str(text), ""); },
  sql: function (text, indent) { return N("sql.format", str(text), step(indent)); },
  sqlmin: function (text) { return N("sql.minify", str(text), ""); }
};
