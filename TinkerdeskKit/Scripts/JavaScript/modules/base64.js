// Base64 over the native encoder, under the names scripts expect.
var N = __tdNative;
function str(value) { return value === undefined || value === null ? "" : String(value); }

function encode(text, urlSafe) { return N("base64.encode", str(text), urlSafe ? "url" : ""); }
function decode(text) { return N("base64.decode", str(text), ""); }
function encodeURL(text) { return encode(text, true); }
function same(text) { return text; }

module.exports = {
  encode: encode,
  decode: decode,
  encodeURI: encodeURL,
  encodeURL: encodeURL,
  toBase64: encode,
  btoa: encode,
  base64encode: encode,
  fromBase64: decode,
  atob: decode,
  base64decode: decode,
  utob: same,
  btou: same,
  VERSION: "tinkerdesk"
};
