// Digests and HMACs over the native hasher, shaped like jshashes; CRC-32 is
// computed here.
var N = __tdNative;
function str(value) { return value === undefined || value === null ? "" : String(value); }

function makeHash(algorithm) {
  return function (options) {
    var self = this;
    var upper = !!(options && options.uppercase);
    function cased(text) { return upper ? text.toUpperCase() : text; }
    self.hex = function (text) { return cased(N("hash." + algorithm, str(text), "")); };
    self.b64 = function (text) { return N("hash." + algorithm + ".b64", str(text), ""); };
    self.any = function (text, encoding) { return encoding === "b64" ? self.b64(text) : self.hex(text); };
    self.hex_hmac = function (key, text) { return cased(N("hmac." + algorithm, str(text), str(key))); };
    self.b64_hmac = function (key, text) { return N("hmac." + algorithm + ".b64", str(text), str(key)); };
    self.any_hmac = function (key, text, encoding) {
      return encoding === "b64" ? self.b64_hmac(key, text) : self.hex_hmac(key, text);
    };
    self.vm_test = function () { return self.hex("abc") !== ""; };
    self.setUpperCase = function (flag) { upper = !!flag; return self; };
    self.setPad = function () { return self; };
    self.setUTF8 = function () { return self; };
  };
}

function Base64() {
  var self = this;
  self.encode = function (text) { return N("base64.encode", str(text), ""); };
  self.decode = function (text) { return N("base64.decode", str(text), ""); };
  self.setPad = function () { return self; };
  self.setTab = function () { return self; };
  self.setUTF8 = function () { return self; };
}

// The UTF-8 bytes of a string; a lone surrogate counts as U+FFFD.
function utf8Bytes(s) {
  var out = [];
  for (var i = 0; i < s.length; i++) {
    var c = s.charCodeAt(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.length) {
      var d = s.charCodeAt(i + 1);
      if (d >= 0xDC00 && d <= 0xDFFF) { c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00); i++; }
    }
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    if (c < 0x80) out.push(c);
    else if (c < 0x800) out.push(0xC0 | (c >> 6), 0x80 | (c & 63));
    else if (c < 0x10000) out.push(0xE0 | (c >> 12), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
    else out.push(0xF0 | (c >> 18), 0x80 | ((c >> 12) & 63), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
  }
  return out;
}

var crcTable = null;
function CRC32(text) {
  if (!crcTable) {
    crcTable = [];
    for (var n = 0; n < 256; n++) {
      var c = n;
      for (var k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  var bytes = utf8Bytes(str(text));
  var crc = 0xFFFFFFFF;
  for (var i = 0; i < bytes.length; i++) crc = crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

module.exports = {
  MD5: makeHash("md5"),
  SHA1: makeHash("sha1"),
  SHA256: makeHash("sha256"),
  SHA512: makeHash("sha512"),
  Base64: Base64,
  CRC32: CRC32,
  VERSION: "tinkerdesk"
};
