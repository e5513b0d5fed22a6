/**
  {
    "api": 1,
    "name": "Reverse Characters",
    "description": "Reverses the text (grapheme-aware).",
    "tags": "text,reverse"
  }
**/

// Reverses whole characters, so that accents stay on their letters and
// flags and emoji sequences stay whole.
function main(state) {
  var characters = [];
  for (var piece of new Intl.Segmenter().segment(state.text)) characters.push(piece.segment);
  return characters.reverse().join("");
}
