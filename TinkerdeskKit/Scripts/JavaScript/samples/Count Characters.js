/**
  {
    "api": 1,
    "name": "Count Characters",
    "description": "Characters, words and lines.",
    "tags": "count,stats"
  }
**/

function main(state) {
  var text = state.text;
  var characters = 0;
  for (var piece of new Intl.Segmenter().segment(text)) characters++;
  var trimmed = text.trim();
  var words = trimmed === "" ? 0 : trimmed.split(/\s+/).length;
  var lines = text === "" ? 0 : text.split(/\r\n|\r|\n/).length;
  return "characters: " + characters + "\nwords: " + words + "\nlines: " + lines;
}
