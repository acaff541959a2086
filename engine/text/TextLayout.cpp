#include "engine/text/TextLayout.hpp"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/RichText.hpp"

namespace eng {
namespace {

// Slack so that text laid out in exactly its preferred width does not wrap.
constexpr float kFitSlack = 1e-3f;

constexpr char32_t kEllipsis = U'…';

// No line may start with these.
constexpr std::u32string_view kClosers =
    U",.!?;:)]}%，。！？、；：）」』》】〉〕〗〙］｝．％”’…‥—～·・ー〜";
// No line may end with these.
constexpr std::u32string_view kOpeners = U"([{（「『《【〈〔〖〘［｛“‘";

bool IsCloser(char32_t c) {
    return kClosers.find(c) != std::u32string_view::npos;
}
bool IsOpener(char32_t c) {
    return kOpeners.find(c) != std::u32string_view::npos;
}

// Characters around which a line may break even without a space: CJK scripts, their
// punctuation, fullwidth forms, the punctuation Chinese text shares with Latin, and emoji.
bool IsBreakFriendly(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) ||
           (c >= 0x2014 && c <= 0x201F) || c == 0x2026 || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x1F000 && c <= 0x1FAFF);
}

bool CanBreakBetween(char32_t a, char32_t b) {
    return !IsCloser(b) && !IsOpener(a) && (IsBreakFriendly(a) || IsBreakFriendly(b));
}

struct Item {
    char32_t cp = 0;
    float px = 0.0f;
    float advance = 0.0f;
    int charIndex = 0;
    bool space = false;  // breakable blank, dropped at a wrap point
    bool zero = false;   // zero-width: takes no room, draws nothing
    bool glued = false;  // no break before it: inside a short 《》 title, or its closing 》
};

// Titles in 《》 up to this many characters move to the next line whole instead of splitting.
constexpr int kShortTitle = 12;

// Glues the inside and the closing mark of every short 《》 title in items [b, e).
void GlueShortTitles(std::vector<Item>& items, int b, int e) {
    for (int i = b; i < e; ++i) {
        if (items[i].cp != U'《') continue;
        int close = -1;
        for (int j = i + 1; j < e && j <= i + kShortTitle + 1; ++j) {
            if (items[j].cp == U'《') break;
            if (items[j].cp == U'》') {
                close = j;
                break;
            }
        }
        if (close < 0) continue;
        for (int j = i + 1; j <= close; ++j)
            items[j].glued = true;
        i = close;
    }
}

struct Paragraph {
    int begin = 0, end = 0;  // items
    float emptyPx = 0.0f;    // size an empty line takes (that of the break next to it)
};

struct LineRange {
    int begin = 0, end = 0;  // items to emit
};

class Breaker {
public:
    Breaker(const Font& font, const std::vector<Item>& items) : font_(font), items_(items) {}

    float Kern(const Item* prev, const Item& it) const {
        if (!prev || prev->px != it.px) return 0.0f;
        return font_.Kerning(prev->cp, it.cp, it.px);
    }

    // Width of items [b, e) on one line, trailing blanks excluded.
    float Measure(int b, int e) const {
        float x = 0.0f, width = 0.0f;
        const Item* prev = nullptr;
        for (int i = b; i < e; ++i) {
            const Item& it = items_[i];
            if (it.zero) continue;
            x = x + Kern(prev, it) + it.advance;
            if (!it.space) width = x;
            prev = &it;
        }
        return width;
    }

    // Splits paragraph [p0, p1) into lines no wider than `maxWidth` (when wrapping).
    void Split(int p0, int p1, bool wrap, float maxWidth, std::vector<LineRange>& out) const {
        int start = p0;
        while (true) {
            int end = p1;
            float x = 0.0f;
            int lastBreak = -1;
            int firstInk = -1;
            const Item* prev = nullptr;
            char32_t prevCp = 0;
            bool afterSpace = false, afterZwsp = false;
            for (int i = start; i < p1; ++i) {
                const Item& it = items_[i];
                if (it.zero) {
                    afterZwsp = afterZwsp || it.cp == 0x200B;
                    continue;
                }
                const float xEnd = x + Kern(prev, it) + it.advance;
                prev = &it;
                if (it.space) {
                    x = xEnd;  // blanks hang past the edge instead of wrapping
                    afterSpace = firstInk >= 0;
                    continue;
                }
                if (firstInk >= 0 && !it.glued &&
                    (afterSpace || afterZwsp || CanBreakBetween(prevCp, it.cp))) {
                    lastBreak = i;
                }
                if (wrap && firstInk >= 0 && xEnd > maxWidth + kFitSlack) {
                    const int b = lastBreak > firstInk ? lastBreak : ForcedBreak(i, firstInk);
                    if (b > firstInk) {
                        end = b;
                        break;
                    }
                    // Nowhere to break without a forbidden line start or end: overhang.
                }
                if (firstInk < 0) firstInk = i;
                x = xEnd;
                prevCp = it.cp;
                afterSpace = afterZwsp = false;
            }
            if (end == p1) {
                out.push_back({start, p1});
                return;
            }
            int visibleEnd = end;  // blanks at the wrap point are not drawn
            while (visibleEnd > start &&
                   (items_[visibleEnd - 1].space || items_[visibleEnd - 1].zero)) {
                --visibleEnd;
            }
            out.push_back({start, visibleEnd});
            start = end;
            while (start < p1 && items_[start].space)
                ++start;
            if (start == p1) return;
        }
    }

private:
    // Break inside a run with no break opportunity (a word longer than the line): before item
    // `i`, or before the opening punctuation in front of it. Closing punctuation is never
    // pushed to the next line; it overhangs instead (-1).
    int ForcedBreak(int i, int firstInk) const {
        if (IsCloser(items_[i].cp)) return -1;
        int a = i - 1;
        while (a > firstInk && items_[a].zero)
            --a;
        if (IsOpener(items_[a].cp)) return a > firstInk ? a : -1;
        return i;
    }

    const Font& font_;
    const std::vector<Item>& items_;
};

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const TextSettings& s) {
    TextLayout out;
    if (!s.font) {
        Log::Warning("TextLayout: no font set");
        return out;
    }
    if (!(s.fontSize > 0.0f)) return out;
    const Font& font = *s.font;
    const RichText rich = RichText::Parse(text, s.richText);
    out.links.reserve(rich.links.size());
    for (const std::string& id : rich.links)
        out.links.push_back({id, {}});

    // Characters to measured items, split into paragraphs at hard breaks.
    std::vector<Item> items;
    items.reserve(rich.chars.size());
    std::vector<Paragraph> paragraphs;
    Paragraph para;
    float lastBreakPx = s.fontSize;
    for (size_t ci = 0; ci < rich.chars.size(); ++ci) {
        const RichChar& c = rich.chars[ci];
        const float px = c.PixelSize(s.fontSize);
        if (c.lineBreak) {
            para.end = static_cast<int>(items.size());
            para.emptyPx = para.begin == para.end ? px : 0.0f;
            paragraphs.push_back(para);
            para = {para.end, para.end, 0.0f};
            lastBreakPx = px;
            continue;
        }
        Item it;
        it.cp = c.cp;
        it.px = px;
        it.charIndex = static_cast<int>(ci);
        it.zero = Font::IsZeroWidth(c.cp);
        it.space = Font::IsBlank(c.cp) && c.cp != 0xA0 && c.cp != 0x202F && c.cp != 0x2007;
        it.advance = font.Advance(c.cp, px);
        items.push_back(it);
    }
    para.end = static_cast<int>(items.size());
    para.emptyPx = lastBreakPx;
    paragraphs.push_back(para);
    for (const Paragraph& p : paragraphs)
        GlueShortTitles(items, p.begin, p.end);

    const Breaker breaker(font, items);
    const bool wrap = s.wordWrap && s.rect.width > 0.0f;
    std::vector<LineRange> ranges;
    std::vector<float> emptyPx;  // per line: the size used when it holds no glyph
    for (const Paragraph& p : paragraphs) {
        out.preferredWidth = std::max(out.preferredWidth, breaker.Measure(p.begin, p.end));
        breaker.Split(p.begin, p.end, wrap, s.rect.width, ranges);
        emptyPx.resize(ranges.size(), p.emptyPx > 0.0f ? p.emptyPx : s.fontSize);
    }

    // A line too wide for an ellipsised rect keeps the characters that fit with a "…" after
    // them; `cutAt[li]` is the first hidden item (-1: the line is whole).
    std::vector<int> cutAt(ranges.size(), -1);
    if (s.ellipsis && s.rect.width > 0.0f) {
        for (size_t li = 0; li < ranges.size(); ++li) {
            LineRange& r = ranges[li];
            if (breaker.Measure(r.begin, r.end) <= s.rect.width + kFitSlack) continue;
            int k = r.end;
            while (k > r.begin) {
                const float px = items[k - 1].px;
                if (breaker.Measure(r.begin, k) + font.Advance(kEllipsis, px) <=
                    s.rect.width + kFitSlack)
                    break;
                --k;
            }
            cutAt[li] = k < r.end ? k : r.end - 1;
            while (k > r.begin && (items[k - 1].space || items[k - 1].zero))
                --k;
            r.end = k;
        }
    }

    // Lines: horizontal positions relative to the line start, then vertical metrics.
    const float spacing = std::max(0.0f, s.lineSpacing);
    float totalHeight = 0.0f;
    for (size_t li = 0; li < ranges.size(); ++li) {
        const LineRange& r = ranges[li];
        LayoutLine line;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        float x = 0.0f;
        float ascent = 0.0f, descent = 0.0f, gap = 0.0f;
        // A glyph joins the line in its character's colour, and its size widens the line's
        // vertical metrics.
        auto Place = [&](LayoutGlyph& g, const RichChar& c, float px) {
            g.color = s.color;
            if (c.color)
                g.color = glm::vec4(c.color->r, c.color->g, c.color->b, c.color->a * s.color.a);
            const FontMetrics m = font.Metrics(px);
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, -m.descent);
            gap = std::max(gap, m.lineGap);
            out.glyphs.push_back(g);
        };
        const Item* prev = nullptr;
        for (int i = r.begin; i < r.end; ++i) {
            const Item& it = items[i];
            if (it.zero) continue;
            const RichChar& c = rich.chars[it.charIndex];
            LayoutGlyph g;
            g.cp = it.cp;
            g.pen.x = x + breaker.Kern(prev, it);
            x = g.pen.x + it.advance;
            if (!it.space) line.width = x;
            prev = &it;
            g.advance = it.advance;
            g.pixelSize = it.px;
            g.link = c.link;
            g.line = static_cast<int>(li);
            g.charIndex = it.charIndex;
            g.placeholder = !font.HasGlyph(it.cp) && !Font::IsBlank(it.cp);
            Place(g, c, it.px);
        }
        if (cutAt[li] >= 0) {
            const Item& hidden = items[cutAt[li]];
            const RichChar& c = rich.chars[hidden.charIndex];
            LayoutGlyph g;
            g.cp = kEllipsis;
            g.pen.x = x;
            g.advance = font.Advance(kEllipsis, hidden.px);
            x += g.advance;
            line.width = x;
            g.pixelSize = hidden.px;
            g.line = static_cast<int>(li);
            g.charIndex = hidden.charIndex;
            g.placeholder = !font.HasGlyph(kEllipsis);
            Place(g, c, hidden.px);
        }
        line.endGlyph = static_cast<int>(out.glyphs.size());
        if (line.endGlyph == line.firstGlyph) {
            const FontMetrics m = font.Metrics(emptyPx[li]);
            ascent = m.ascent, descent = -m.descent, gap = m.lineGap;
        }
        line.ascent = ascent;
        line.descent = descent;
        line.height = (ascent + descent + gap) * spacing;
        totalHeight += line.height;
        out.lines.push_back(line);
    }
    out.preferredHeight = totalHeight;

    // Alignment inside the rectangle.
    const TextRect& rect = s.rect;
    float top = rect.YMax();
    if (s.alignV == TextAlignV::Middle) top -= (rect.height - totalHeight) * 0.5f;
    if (s.alignV == TextAlignV::Bottom) top = rect.yMin + totalHeight;
    std::vector<int> linkLine(out.links.size(), -1);
    for (size_t li = 0; li < out.lines.size(); ++li) {
        LayoutLine& line = out.lines[li];
        line.top = top;
        line.baseline = top - (line.height - line.ascent - line.descent) * 0.5f - line.ascent;
        top -= line.height;
        line.x = rect.xMin;
        if (s.alignH == TextAlignH::Center) line.x += (rect.width - line.width) * 0.5f;
        if (s.alignH == TextAlignH::Right) line.x += rect.width - line.width;
        for (int gi = line.firstGlyph; gi < line.endGlyph; ++gi) {
            LayoutGlyph& g = out.glyphs[gi];
            g.pen = {line.x + g.pen.x, line.baseline};
            const GlyphBox box = font.Box(g.cp, g.pixelSize);
            if (!box.Empty()) {
                g.quad = {g.pen.x + box.xMin, g.pen.y + box.yMin, static_cast<float>(box.Width()),
                          static_cast<float>(box.Height())};
            } else {
                g.quad = {g.pen.x, g.pen.y, 0.0f, 0.0f};
            }
            if (g.link < 0) continue;
            auto& rects = out.links[g.link].rects;
            if (linkLine[g.link] != static_cast<int>(li)) {
                linkLine[g.link] = static_cast<int>(li);
                rects.push_back({g.pen.x, line.top - line.height, g.advance, line.height});
            } else {
                TextRect& r = rects.back();
                const float xMax = std::max(r.XMax(), g.pen.x + g.advance);
                r.xMin = std::min(r.xMin, g.pen.x);
                r.width = xMax - r.xMin;
            }
        }
    }
    return out;
}

std::vector<TextRect> UnderlineRects(const TextLayout& layout) {
    std::vector<TextRect> out;
    size_t i = 0;
    while (i < layout.glyphs.size()) {
        const LayoutGlyph& first = layout.glyphs[i];
        if (first.link < 0) {
            ++i;
            continue;
        }
        // One run: the link's glyphs on one line. The line goes under the lowest ink of the
        // run (an underscore, a descender), so that nothing the run shows is covered.
        const LayoutLine& line = layout.lines[first.line];
        float x1 = first.pen.x + first.advance;
        float size = first.pixelSize;
        float inkBottom = line.baseline;
        size_t j = i;
        while (j < layout.glyphs.size() && layout.glyphs[j].link == first.link &&
               layout.glyphs[j].line == first.line) {
            const LayoutGlyph& g = layout.glyphs[j];
            x1 = std::max(x1, g.pen.x + g.advance);
            size = std::max(size, g.pixelSize);
            if (g.quad.height > 0.0f) inkBottom = std::min(inkBottom, g.quad.yMin);
            ++j;
        }
        const float thickness = std::max(1.0f, size * 0.07f);
        const float top =
            std::min(inkBottom, line.baseline - size * 0.08f) - std::max(1.0f, size * 0.04f);
        out.push_back({first.pen.x, top - thickness, std::max(0.0f, x1 - first.pen.x), thickness});
        i = j;
    }
    return out;
}

std::string LinkAt(const TextLayout& layout, glm::vec2 localPoint) {
    for (const LayoutLink& link : layout.links) {
        for (const TextRect& r : link.rects) {
            if (r.Contains(localPoint)) return link.id;
        }
    }
    return {};
}

}  // namespace eng
