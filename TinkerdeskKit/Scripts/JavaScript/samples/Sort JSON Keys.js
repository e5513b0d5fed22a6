/**
  {
    "api": 1,
    "name": "Sort JSON Keys",
    "description": "Recursively sorts object keys.",
    "tags": "json,sort"
  }
**/

// Written out by hand: a JavaScript object always lists keys that look like
// array indices first ("2" before "10" before "b"), so sorting the keys of an
// object and stringifying it would not give string order.
function write(value, indent) {
  var inner = indent + "  ";
  if (Array.isArray(value)) {
    if (value.length === 0) return "[]";
    return "[\n" + value.map(function (item) { return inner + write(item, inner); }).join(",\n") + "\n" + indent + "]";
  }
  if (value !== null && typeof value === "object") {
    var keys = Object.keys(value).sort();
    if (keys.length === 0) return "{}";
    return "{\n" + keys.map(function (key) {
      return inner + JSON.stringify(key) + ": " + write(value[key], inner);
    }).join(",\n") + "\n" + indent + "}";
  }
  return JSON.stringify(value);
}

function main(state) {
  return write(JSON.parse(state.text), "");
}
