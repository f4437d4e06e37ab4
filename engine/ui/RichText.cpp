/*
 * Turns marked-up text into positioned pieces of text and sprites. Parse splits the string into
 * styled spans, Layout groups those into words, breaks them into lines and places the pieces in a
 * rectangle, and LayoutOf feeds both from a Text component and the world's metrics. CachedLayoutOf
 * keeps recent results per component and finds a stale one by comparing copies of the inputs, so
 * nothing has to announce a change. A tag that cannot be understood stays in the output as plain
 * text.
 */
#include "engine/ui/RichText.hpp"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/core/World.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (char ch : s)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

// Works byte by byte and keeps the length, so a position found in the result is valid in the
// source too; Attribute relies on that. The cast is needed because tolower is undefined for
// negative values.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Trims outer spaces and then one matching pair of quotes; spaces inside the quotes stay.
std::string Unquote(std::string_view v) {
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// Takes a name from the table or # with 3, 4, 6 or 8 hex digits, in either case. On failure c is
// left as it was.
bool ParseColor(std::string_view raw, Color& c) {
  const std::string v = Lower(Unquote(raw));
  static const std::map<std::string, Color> names = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  if (auto it = names.find(v); it != names.end()) {
    c = it->second;
    return true;
  }
  if (v.empty() || v[0] != '#') return false;
  std::string hex = v.substr(1);
  if (hex.size() == 3 || hex.size() == 4) {
    std::string wide;
    // Each digit of the short form is doubled: f80 becomes ff8800.
    for (char h : hex) wide += std::string(2, h);
    hex = wide;
  }
  if (hex.size() != 6 && hex.size() != 8) return false;
  if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
  c = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
  return true;
}

// The value of `key=` in a tag's attributes ("index=3 name=\"gem\""), or empty.
std::string Attribute(std::string_view attrs, std::string_view key) {
  const std::string lower = Lower(attrs);
  std::size_t at = 0;
  while ((at = lower.find(key, at)) != std::string::npos) {
    // The key must start a word, so "name" is not found inside "filename"; the search then goes on
    // behind the false match.
    const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(lower[at - 1]));
    std::size_t eq = at + key.size();
    while (eq < lower.size() && lower[eq] == ' ') ++eq;
    if (startsWord && eq < lower.size() && lower[eq] == '=') {
      std::size_t b = eq + 1;
      while (b < attrs.size() && attrs[b] == ' ') ++b;
      std::size_t e = b;
      if (b < attrs.size() && (attrs[b] == '"' || attrs[b] == '\'')) {
        e = attrs.find(attrs[b], b + 1);
        e = e == std::string_view::npos ? attrs.size() : e + 1;
      } else {
        while (e < attrs.size() && !std::isspace(static_cast<unsigned char>(attrs[e]))) ++e;
      }
      return Unquote(attrs.substr(b, e - b));
    }
    at += key.size();
  }
  return {};
}

// Accepts digits only, so an empty string or a sign fails and leaves out unchanged.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoi(s);
  return true;
}

// A run in one style that is either all spaces or has none. A filled sprite name marks an inline
// image, and the token of a line break has neither text nor sprite.
struct Token {
  std::string text, sprite;
  TextStyle style;
  float width = 0;
  bool space = false;
};

}  // namespace

float TextMetrics::Width(std::string_view text, float size, bool bold) const {
  if (widthAtOne) return widthAtOne(text, bold) * size;
  return static_cast<float>(CodePoints(text)) * size * 0.55f;
}

// Colors and sizes are stacks whose first entry, the base style, is never popped, so a stray
// closing tag does no harm. Bold and italic are counters, so after two nested <b> one </b> still
// leaves the text bold.
std::vector<RichSpan> RichText::Parse(std::string_view s, const TextStyle& base, bool rich,
                                      const std::function<std::string(int)>& sheet, float sizeScale) {
  std::vector<RichSpan> out;
  std::vector<Color> colors{base.color};
  std::vector<float> sizes{base.size};
  int bold = base.bold ? 1 : 0, italic = base.italic ? 1 : 0;
  auto style = [&] { return TextStyle{colors.back(), sizes.back(), bold > 0, italic > 0}; };
  auto addText = [&](std::string_view t) {
    if (t.empty()) return;
    const TextStyle st = style();
    // Text in an unchanged style joins the span before it. An unknown tag thus melts into its
    // surroundings: "a<x>b" ends up as one span.
    if (!out.empty() && out.back().kind == RichSpan::Kind::Text && out.back().style.color == st.color &&
        out.back().style.size == st.size && out.back().style.bold == st.bold && out.back().style.italic == st.italic)
      out.back().text += t;
    else
      out.push_back({RichSpan::Kind::Text, std::string(t), {}, st});
  };
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\n') {
      out.push_back({RichSpan::Kind::Break, {}, {}, style()});
      ++i;
      continue;
    }
    const std::size_t close = rich && s[i] == '<' ? s.find('>', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      // Starting one past i takes in a '<' that has no '>' as text and guarantees that the loop
      // advances.
      std::size_t next = i + 1;
      while (next < s.size() && s[next] != '\n' && !(rich && s[next] == '<')) ++next;
      addText(s.substr(i, next - i));
      i = next;
      continue;
    }
    const std::string_view tag = s.substr(i + 1, close - i - 1);
    const std::string lower = Lower(tag);
    bool known = true;
    if (lower == "b") {
      ++bold;
    } else if (lower == "/b") {
      bold = std::max(0, bold - 1);
    } else if (lower == "i") {
      ++italic;
    } else if (lower == "/i") {
      italic = std::max(0, italic - 1);
    } else if (lower == "br" || lower == "br/" || lower == "br /") {
      out.push_back({RichSpan::Kind::Break, {}, {}, style()});
    } else if (lower.rfind("color=", 0) == 0) {
      Color c;
      if ((known = ParseColor(tag.substr(6), c))) colors.push_back(c);
    } else if (lower == "/color") {
      if (colors.size() > 1) colors.pop_back();
    } else if (lower.rfind("size=", 0) == 0) {
      std::string v = Unquote(tag.substr(5));
      const bool percent = !v.empty() && v.back() == '%';
      if (percent) v.pop_back();
      // stof throws when there is no number, and the tag is then shown as text.
      try {
        const float n = std::stof(v);
        // A percentage applies to the current size, which is already scaled, so only absolute
        // sizes take sizeScale. At a scale of 0.5, <size=30> gives 15 and <size=50%> inside it
        // 7.5.
        sizes.push_back(percent ? sizes.back() * n / 100 : n * sizeScale);
      } catch (...) {
        known = false;
      }
    } else if (lower == "/size") {
      if (sizes.size() > 1) sizes.pop_back();
    } else if (lower.rfind("sprite", 0) == 0 && (lower.size() == 6 || lower[6] == ' ' || lower[6] == '=')) {
      std::string name = Attribute(tag, "name");
      int index = -1;
      // A name attribute wins over an index. The short form serves both: <sprite=3> asks the sheet
      // for entry 3, <sprite="gem"> is a name.
      if (name.empty()) {
        std::string idx = Attribute(tag, "index");
        if (idx.empty() && lower.size() > 7 && lower[6] == '=') {
          idx = Unquote(tag.substr(7));
          if (!ParseInt(idx, index)) name = idx;  // <sprite="gem">
        }
        if (name.empty() && (ParseInt(idx, index) || index >= 0)) name = sheet ? sheet(index) : std::string();
      }
      if (name.empty())
        known = false;
      else
        out.push_back({RichSpan::Kind::Sprite, {}, name, style()});
    } else {
      known = false;
    }
    if (!known) addText(s.substr(i, close - i + 1));
    i = close + 1;
  }
  return out;
}

// Works in three passes: spans become groups of spaces or non-spaces, groups fill lines, and lines
// are placed from the top down. Empty text still counts as one line, with no height.
TextLayout RichText::Layout(const std::vector<RichSpan>& spans, const Rect& rect, bool wrap, int alignment,
                            float lineSpacing, const TextMetrics& m) {
  // Words (runs of non-spaces, whatever their styles) are the units that wrap.
  struct Group {
    std::vector<Token> tokens;
    float width = 0;
    bool space = false, lineBreak = false;
  };
  std::vector<Group> groups;
  float baseSize = spans.empty() ? 0 : spans.front().style.size;
  auto push = [&](Token t) {
    // A group goes on across spans, so a word that is partly bold wraps as a whole, and a sprite
    // sticks to the letters next to it. A break always stands alone.
    if (groups.empty() || groups.back().lineBreak || groups.back().space != t.space) groups.push_back({});
    groups.back().space = t.space;
    groups.back().width += t.width;
    groups.back().tokens.push_back(std::move(t));
  };
  for (const RichSpan& sp : spans) {
    if (sp.kind == RichSpan::Kind::Break) {
      groups.push_back({{}, 0, false, true});
      // The token carries only the style, which gives an otherwise empty line its height.
      groups.back().tokens.push_back({{}, {}, sp.style, 0, false});
      continue;
    }
    if (sp.kind == RichSpan::Kind::Sprite) {
      // A sprite is as tall as the font size and keeps its proportions: 32 by 16 at size 20 is 40
      // wide. An unknown one is taken as square.
      float aspect = 1;
      if (const SpriteInfo* info = SpriteLibrary::Find(sp.sprite); info && info->size.y > 0)
        aspect = info->size.x / info->size.y;
      push({{}, sp.sprite, sp.style, sp.style.size * aspect, false});
      continue;
    }
    std::size_t i = 0;
    while (i < sp.text.size()) {
      const bool space = sp.text[i] == ' ';
      std::size_t j = i;
      while (j < sp.text.size() && (sp.text[j] == ' ') == space) ++j;
      const std::string part = sp.text.substr(i, j - i);
      push({part, {}, sp.style, m.Width(part, sp.style.size, sp.style.bold), space});
      i = j;
    }
  }

  struct Line {
    std::vector<Token> tokens;
    float width = 0;
    float size = 0;
  };
  std::vector<Line> lines(1);
  // Spaces at a line's end must not count in its width, or right-aligned and centered lines would
  // sit too far left.
  auto trimEnd = [](Line& l) {
    while (!l.tokens.empty() && l.tokens.back().space) {
      l.width -= l.tokens.back().width;
      l.tokens.pop_back();
    }
  };
  for (const Group& g : groups) {
    if (g.lineBreak) {
      trimEnd(lines.back());
      lines.back().size = std::max(lines.back().size, g.tokens.front().style.size);
      lines.emplace_back();
      continue;
    }
    Line& l = lines.back();
    // Spaces at the start of a line are dropped, including the ones at the very start of the text.
    if (g.space && l.tokens.empty()) continue;
    // A word wider than the rectangle is not split: on an empty line it is placed anyway and
    // sticks out. The small tolerance keeps rounding from wrapping a line that fits exactly.
    if (!g.space && wrap && !l.tokens.empty() && l.width + g.width > rect.width + 1e-3f) {
      trimEnd(l);
      lines.emplace_back();
    }
    // Fetched again because emplace_back may have moved the lines and left l dangling.
    Line& cur = lines.back();
    for (const Token& t : g.tokens) {
      cur.tokens.push_back(t);
      cur.width += t.width;
      cur.size = std::max(cur.size, t.style.size);
    }
  }
  trimEnd(lines.back());

  TextLayout out;
  float blockW = 0, blockH = 0;
  for (Line& l : lines) {
    // Only a line with neither tokens nor a closing break gets here, such as the one after a final
    // line break; it takes the first span's size.
    if (l.size <= 0) l.size = baseSize;
    blockW = std::max(blockW, l.width);
    blockH += l.size * m.lineHeight * lineSpacing;
  }
  // The alignment counts through three columns per row: 5 is column 2, row 1, so right-aligned (ax
  // 1) and vertically centered (ay 0.5).
  const float ax = static_cast<float>(alignment % 3) * 0.5f, ay = static_cast<float>(alignment / 3) * 0.5f;
  // y grows upward, so lines start at the top and go down. A centered block that is 20 too tall
  // starts 10 above the rectangle.
  float top = rect.yMax() - (rect.height - blockH) * ay;
  for (const Line& l : lines) {
    const float h = l.size * m.lineHeight * lineSpacing;
    // Extra line spacing is split evenly above and below the text. With size 20, a line height of
    // 1.2 and a spacing of 1.5, the line takes 36, of which 12 are extra and 6 lie under the text.
    const float baseline = top - h + l.size * m.descent + (lineSpacing - 1) * l.size * m.lineHeight / 2;
    float x = rect.xMin() + (rect.width - l.width) * ax;
    for (const Token& t : l.tokens) {
      if (!t.sprite.empty()) {
        // The image reaches 0.12 of its size below the baseline, 2.4 at size 20.
        out.pieces.push_back({{}, t.sprite, {x, baseline - t.style.size * 0.12f, t.width, t.style.size}, t.style});
      } else {
        TextPiece* last = out.pieces.empty() ? nullptr : &out.pieces.back();
        // Tokens in the same style that touch on the same baseline become one piece, so a plain
        // line is one piece and not one per word.
        const bool same = last && last->sprite.empty() && last->style.color == t.style.color &&
                          last->style.size == t.style.size && last->style.bold == t.style.bold &&
                          last->style.italic == t.style.italic && std::abs(last->rect.xMax() - x) < 1e-3f &&
                          std::abs(last->rect.y - (baseline - t.style.size * m.descent)) < 1e-3f;
        if (same) {
          last->text += t.text;
          last->rect.width += t.width;
        } else {
          out.pieces.push_back(
              {t.text, {}, {x, baseline - t.style.size * m.descent, t.width, t.style.size * m.lineHeight}, t.style});
        }
      }
      x += t.width;
    }
    top -= h;
  }
  out.size = {blockW, blockH};
  out.lines = static_cast<int>(lines.size());
  out.fits = blockW <= rect.width + 1e-3f && blockH <= rect.height + 1e-3f;
  return out;
}

namespace {

// Compares bits, so a NaN equals itself and can still hit the cache. 0 and -0 count as different,
// which costs no more than a fresh layout.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(const Color& a, const Color& b) {
  return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
}
bool Same(const Rect& a, const Rect& b) {
  return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}

}  // namespace

// A ring of recent layouts for one component, each stored with copies of the inputs it was made
// from.
struct Text::LayoutMemo {
  struct Entry {
    // What the layout was made from.
    std::string text;
    std::vector<std::string> sheet;
    Color color;
    Rect rect;
    float size = 0, fontSize = 0, lineSpacing = 0, lineHeight = 0, descent = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // measured tells whether widths came from widthAtOne or from the estimate that Width falls
    // back on.
    bool wrap = false, richText = false, measured = false;
    const TextMetrics* metrics = nullptr;
    // The sprite library's generation, since sprite proportions enter the widths.
    std::uint64_t sprites = 0;
    TextLayout layout;

    // Has to cover each input that LayoutOf reads: one left out would return an old layout after
    // it changed. Numbers are compared first and strings last, so most misses end early.
    bool Matches(const Text& t, const Rect& r, float s, const TextMetrics& m) const {
      return Same(size, s) && Same(rect, r) && metrics == &m && sprites == SpriteLibrary::Generation() &&
             Same(fontSize, t.fontSize) && Same(lineSpacing, t.lineSpacing) && Same(lineHeight, m.lineHeight) &&
             Same(descent, m.descent) && measured == static_cast<bool>(m.widthAtOne) && fontStyle == t.fontStyle &&
             alignment == t.alignment && wrap == t.wrap && richText == t.richText && Same(color, t.color) &&
             text == t.text && sheet == t.spriteSheet;
    }
  };
  static constexpr std::size_t kEntries = 8;  // preferred sizes, the drawn one and an auto-size search
  std::vector<Entry> entries;
  // The slot for the next miss. While the ring fills up, it is also the index of the entry just
  // appended.
  std::size_t next = 0;
  // The world's metrics, found once: a component never changes worlds, and the world's services
  // outlive its objects.
  const TextMetrics* metrics = nullptr;
};

// The reference points into the component's memo and holds until that slot is reused, which is on
// the eighth later miss; copy the layout to keep it longer.
const TextLayout& RichText::CachedLayoutOf(const Text& text, const Rect& rect, float size) {
  if (size <= 0) size = text.ResolvedFontSize();
  auto& memo = text.layoutMemo_.memo;
  if (!memo) {
    memo = std::make_shared<Text::LayoutMemo>();
    // With the full capacity reserved, appending never moves the entries, so references handed out
    // earlier stay valid while the ring fills.
    memo->entries.reserve(Text::LayoutMemo::kEntries);
    memo->metrics = &text.gameObject().world().Service<TextMetrics>();
  }
  const TextMetrics& metrics = *memo->metrics;
  for (const auto& e : memo->entries)
    if (e.Matches(text, rect, size, metrics)) return e.layout;
  TextLayout layout = LayoutOf(text, rect, size);
  if (memo->entries.size() < Text::LayoutMemo::kEntries) memo->entries.emplace_back();
  auto& e = memo->entries[memo->next];
  memo->next = (memo->next + 1) % Text::LayoutMemo::kEntries;
  e.text = text.text;
  e.sheet = text.spriteSheet;
  e.color = text.color;
  e.rect = rect;
  e.size = size;
  e.fontSize = text.fontSize;
  e.lineSpacing = text.lineSpacing;
  e.lineHeight = metrics.lineHeight;
  e.descent = metrics.descent;
  e.fontStyle = text.fontStyle;
  e.alignment = text.alignment;
  e.wrap = text.wrap;
  e.richText = text.richText;
  e.measured = static_cast<bool>(metrics.widthAtOne);
  e.metrics = &metrics;
  e.sprites = SpriteLibrary::Generation();  // after the layout: a first Find may load the library
  e.layout = std::move(layout);
  return e.layout;
}

// Does the work without the cache. A size of 0 or less means the component's resolved font size.
TextLayout RichText::LayoutOf(const Text& text, const Rect& rect, float size) {
  if (size <= 0) size = text.ResolvedFontSize();
  const TextMetrics& metrics = text.gameObject().world().Service<TextMetrics>();
  const bool bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
  const bool italic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
  const auto& sheet = text.spriteSheet;
  // The last argument shrinks or grows absolute <size> values along with the text: a fontSize of
  // 40 laid out at 20 gives 0.5.
  const auto spans = Parse(
      text.text, {text.color, size, bold, italic}, text.richText,
      [&sheet](int i) {
        if (sheet.empty()) return SpriteLibrary::TextSprite(i);
        // An index outside the sheet yields an empty name, which makes Parse show the tag as text.
        return i >= 0 && i < static_cast<int>(sheet.size()) ? sheet[static_cast<std::size_t>(i)] : std::string();
      },
      text.fontSize > 0 ? size / text.fontSize : 1);
  return Layout(spans, rect, text.wrap, static_cast<int>(text.alignment), text.lineSpacing, metrics);
}

}  // namespace engine
