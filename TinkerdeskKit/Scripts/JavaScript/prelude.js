// Evaluated in every script context before the user's script. The host
// installs __tdNativeRaw and __tdLoadModuleRaw; everything here is kept in
// closures so that a script replacing JSON, String or Object cannot change
// how its results reach the host.

var console = (function () {
  function nothing() {}
  return { log: nothing, info: nothing, warn: nothing, error: nothing, debug: nothing };
})();

var __tdNative, require, __tdRun;

(function () {
  var global = this, toText = String, StringObject = String, MakeError = Error, MakeFunction = Function;
  var stringify = JSON.stringify, define = Object.defineProperty, min = Math.min;
  var classOf = Object.prototype.toString, hasOwn = Object.prototype.hasOwnProperty;
  var nativeRaw = __tdNativeRaw, loadRaw = __tdLoadModuleRaw;

  // Errors the host raises read as their message alone: the line they were
  // made on is one of this file's, of no use to the script's author.
  function hostError(message) {
    var error = new MakeError(message);
    define(error, "toString", { value: function () { return this.message; } });
    define(error, "line", { value: undefined });
    return error;
  }
  function textOf(value) { return value === undefined || value === null ? "" : toText(value); }

  __tdNative = function __tdNative(operation, input, argument) {
    var reply = nativeRaw(toText(operation), toText(input), textOf(argument));
    if (reply[0] !== "ok") throw hostError(reply[1]);
    return reply[1];
  };

  var cache = {};
  require = function require(name) {
    if (typeof name !== "string" || name.length === 0) throw hostError("require() needs a module name");
    var reply = loadRaw(name);
    if (reply[0] !== "ok") throw hostError(reply[1]);
    var key = reply[1];
    if (hasOwn.call(cache, key)) return cache[key].exports;
    var module = { exports: {} };
    cache[key] = module;
    try {
      var body = new MakeFunction("exports", "module", "require", reply[2] + "\n//# sourceURL=" + key);
      body.call(module.exports, module.exports, module, require);
    } catch (e) {
      delete cache[key];
      throw e;
    }
    return module.exports;
  };

  __tdRun = function __tdRun(fullText, selection, isSelection, caret) {
    var main = global.main;
    if (typeof main !== "function") throw hostError("The script must define function main(state)");
    var selecting = isSelection === true;
    var full = toText(fullText);
    var selected = selecting ? toText(selection) : null;
    var fullRead = false, fullWritten = false, selectionWritten = false, inserted = false;
    var point = typeof caret === "number" ? caret : -1;
    var errors = [], infos = [];

    function writeSelection(value) { selected = textOf(value); selectionWritten = true; }
    function writeFull(value) { full = textOf(value); fullWritten = true; }

    var state = new StringObject(selecting ? selected : full);
    define(state, "fullText", {
      enumerable: true,
      get: function () { fullRead = true; return full; },
      set: writeFull
    });
    define(state, "selection", {
      enumerable: true,
      get: function () { return selected; },
      set: function (value) { if (selecting) writeSelection(value); }
    });
    define(state, "text", {
      enumerable: true,
      get: function () { return selecting ? selected : full; },
      set: function (value) { if (selecting) writeSelection(value); else writeFull(value); }
    });
    define(state, "isSelection", { enumerable: true, value: selecting, writable: false });
    state.insert = function (value) {
      var text = textOf(value);
      if (selecting) {
        writeSelection(text);
      } else if (point < 0) {
        writeFull(text);
      } else {
        var at = min(point, full.length);
        full = full.slice(0, at) + text + full.slice(at);
        point = at + text.length;
        inserted = true;
        fullWritten = true;
      }
    };
    state.postError = function (message) { errors.push(toText(message)); };
    state.postInfo = function (message) { infos.push(toText(message)); };

    var result = main(state);
    var returned = null;
    if (result !== undefined && result !== null && result !== state && typeof result !== "boolean") {
      if (typeof result === "object" && classOf.call(result) !== "[object String]") {
        returned = stringify(result, null, 2);
        if (returned === undefined) returned = null;
      } else {
        returned = toText(result);
      }
    }
    return stringify({
      // In selection mode the host reads the whole text back only when the
      // script wrote it: an unchanged copy of a large document is not sent.
      full: selecting && !fullWritten ? "" : full,
      selection: selected,
      fullRead: fullRead,
      fullWritten: selecting ? fullWritten : false,
      selectionWritten: selectionWritten,
      returned: returned,
      caret: inserted ? point : null,
      errors: errors,
      infos: infos
    });
  };
})();
