// CSV reading over the native parser and writing here, shaped like
// Papa Parse.
var N = __tdNative;
function str(value) { return value === undefined || value === null ? "" : String(value); }

var numberPattern = /^\s*-?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?\s*$/;
function typed(value) {
  if (value === "true" || value === "TRUE") return true;
  if (value === "false" || value === "FALSE") return false;
  if (value === "") return null;
  if (numberPattern.test(value)) return parseFloat(value);
  return value;
}

function parse(input, config) {
  config = config || {};
  var text = str(input);
  var delimiter = typeof config.delimiter === "string" && config.delimiter.length === 1
    ? config.delimiter : N("csv.delimiter", text, "");
  var rows = JSON.parse(N("csv.parse", text, delimiter));
  if (config.skipEmptyLines) {
    rows = rows.filter(function (row) { return !(row.length === 1 && row[0].trim() === ""); });
  }
  var convert = config.dynamicTyping ? typed : function (value) { return value; };
  var fields;
  if (config.header) {
    fields = rows.length > 0 ? rows.shift() : [];
    rows = rows.map(function (row) {
      var object = {};
      for (var i = 0; i < fields.length && i < row.length; i++) object[fields[i]] = convert(row[i]);
      if (row.length > fields.length) object.__parsed_extra = row.slice(fields.length).map(convert);
      return object;
    });
  } else {
    rows = rows.map(function (row) { return row.map(convert); });
  }
  return {
    data: rows,
    errors: [],
    meta: { delimiter: delimiter, linebreak: "\n", aborted: false, truncated: false, cursor: text.length, fields: fields }
  };
}

function unparse(data, config) {
  config = config || {};
  var delimiter = config.delimiter ? config.delimiter : ",";
  if (typeof data === "string") data = JSON.parse(data);
  var rows;
  if (data && typeof data === "object" && !Array.isArray(data) && Array.isArray(data.data)) {
    rows = [data.fields || []].concat(data.data);
  } else if (!Array.isArray(data) || data.length === 0) {
    return "";
  } else if (Array.isArray(data[0])) {
    rows = data;
  } else {
    var columns = [], seen = {};
    data.forEach(function (object) {
      Object.keys(object || {}).forEach(function (key) {
        if (!Object.prototype.hasOwnProperty.call(seen, key)) { seen[key] = true; columns.push(key); }
      });
    });
    rows = config.header === false ? [] : [columns];
    data.forEach(function (object) {
      object = object || {};
      rows.push(columns.map(function (key) { return object[key]; }));
    });
  }
  function cell(value) {
    var text = value === undefined || value === null ? "" : typeof value === "object" ? JSON.stringify(value) : String(value);
    if (text.indexOf('"') >= 0 || text.indexOf("\r") >= 0 || text.indexOf("\n") >= 0 || text.indexOf(delimiter) >= 0)
      return '"' + text.replace(/"/g, '""') + '"';
    return text;
  }
  return rows.map(function (row) { return row.map(cell).join(delimiter); }).join("\r\n");
}

module.exports = { parse: parse, unparse: unparse };
