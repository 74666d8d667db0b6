#include "ui/LineBreaker.h"

namespace zen {

std::vector<std::string> LineBreaker::Break(std::string_view text, int width_pixels) const {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t feed = text.find('\n');
    std::string_view paragraph = text.substr(0, feed);
    // A line ended by CR LF draws no CR.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    BreakParagraph(paragraph, width_pixels, lines);
    if (feed == std::string_view::npos) return lines;
    text.remove_prefix(feed + 1);
  }
}

void LineBreaker::BreakParagraph(std::string_view paragraph, int width_pixels,
                                 std::vector<std::string>& lines) const {
  std::string line;
  bool started = false;  // the line holds a word, or the paragraph's leading spaces
  bool broken = false;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t space = paragraph.find(' ', begin);
    const std::string_view word = paragraph.substr(begin, space - begin);
    if (!started) {
      line.assign(word);
      // Spaces that lead a paragraph are drawn; those after a break are not.
      started = !word.empty() || !broken;
    } else {
      std::string longer = line + ' ';
      longer += word;
      if (measure_(longer) <= width_pixels) {
        line = std::move(longer);
      } else {
        // The break takes the spaces at the line's end with it.
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
        line.assign(word);
        started = !word.empty();
        broken = true;
      }
    }
    if (space == std::string_view::npos) break;
    begin = space + 1;
  }
  if (started || !broken) lines.push_back(std::move(line));
}

}  // namespace zen
