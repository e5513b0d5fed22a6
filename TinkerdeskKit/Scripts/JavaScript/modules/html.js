// HTML entities over the native encoder.
var N = __tdNative;
function str(value) { return value === undefined || value === null ? "" : String(value); }

function encode(text, options) {
  return N("html.encode", str(text), options && options.useNamedReferences ? "named" : "all");
}
function decode(text) { return N("html.decode", str(text), ""); }
function escape(text) { return N("html.encode", str(text), "essential"); }

module.exports = { encode: encode, decode: decode, escape: escape, unescape: decode, version: "tinkerdesk" };
