// Reads JavaScript files with acorn and tells whether each later file parses
// to the same syntax tree as the first, positions and comments aside.
// Usage: node acorn_oracle.js original other...   Prints one line per other
// file: "same", "differs" or "error <message>"; exits 2 when the original
// itself does not parse (the caller then has nothing to compare).
'use strict';
const fs = require('fs');
// Debian's node-acorn lives outside the search path of a Node not from Debian.
let acorn;
try {
  acorn = require('acorn');
} catch (e) {
  acorn = require('/usr/share/nodejs/acorn');
}

function parse(text) {
  const options = { ecmaVersion: 'latest', allowHashBang: true, allowReturnOutsideFunction: true };
  try {
    return acorn.parse(text, { ...options, sourceType: 'script' });
  } catch (first) {
    return acorn.parse(text, { ...options, sourceType: 'module' });
  }
}

function shape(tree) {
  return JSON.stringify(tree, (key, value) =>
    key === 'start' || key === 'end' || key === 'loc' || key === 'range' ? undefined : value);
}

const [original, ...others] = process.argv.slice(2);
let expected;
try {
  expected = shape(parse(fs.readFileSync(original, 'utf8')));
} catch (e) {
  console.log('original ' + e.message);
  process.exit(2);
}
for (const file of others) {
  try {
    console.log(shape(parse(fs.readFileSync(file, 'utf8'))) === expected ? 'same' : 'differs');
  } catch (e) {
    console.log('error ' + e.message);
  }
}
