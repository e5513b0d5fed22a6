/**
  {
    "api": 1,
    "name": "Markdown Quote",
    "description": "Boop-style: edits state.text in place.",
    "tags": "markdown,quote"
  }
**/

function main(state) {
  state.text = state.text.split("\n").map(function (line) { return "> " + line; }).join("\n");
}
