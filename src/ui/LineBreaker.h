// Breaks a label's or a message's text into the lines it is drawn in: at spaces only, never
// inside a word, as many words to a line as fit the width. A word wider than the width stays
// whole on a line of its own, for the drawing to cut at the box's edge. A line feed always
// starts a new line. Widths come from the caller's measure, so the rule is the same whatever
// draws the text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class LineBreaker {
 public:
  // The drawn width of a piece of text, in the unit of the width given to Break.
  using Measure = std::function<int(std::string_view)>;

  explicit LineBreaker(Measure measure) : measure_(std::move(measure)) {}

  // The lines of text within width_pixels; the spaces where a line breaks are not drawn.
  // An empty text is one empty line.
  std::vector<std::string> Break(std::string_view text, int width_pixels) const;

 private:
  void BreakParagraph(std::string_view paragraph, int width_pixels,
                      std::vector<std::string>& lines) const;

  Measure measure_;
};

}  // namespace zen
