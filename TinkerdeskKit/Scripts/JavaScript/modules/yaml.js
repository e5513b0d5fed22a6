// YAML reading and writing over the native engine, shaped like js-yaml.
var N = __tdNative;
function str(value) { return value === undefined || value === null ? "" : String(value); }

function YAMLException(message) {
  this.name = "YAMLException";
  this.message = String(message);
}
YAMLException.prototype = Object.create(Error.prototype);
YAMLException.prototype.constructor = YAMLException;

function load(text) {
  try {
    return JSON.parse(N("yaml.load", str(text), ""));
  } catch (e) {
    if (e && e.message !== undefined) throw new YAMLException(e.message);
    throw e;
  }
}

function loadAll(text, iterator) {
  var documents = [load(text)];
  if (typeof iterator === "function") documents.forEach(iterator);
  return documents;
}

function dump(value, options) {
  if (value === undefined) return "";
  var indent = options && options.indent ? String(options.indent) : "2";
  var out = N("yaml.dump", JSON.stringify(value), indent);
  return out.charAt(out.length - 1) === "\n" ? out : out + "\n";
}

module.exports = {
  YAMLException: YAMLException,
  load: load,
  safeLoad: load,
  loadAll: loadAll,
  safeLoadAll: loadAll,
  dump: dump,
  safeDump: dump
};
