/*
 * Turns label markup into runs of one style and sets those runs out as positioned lines in a box.
 * Tokenize cuts the markup into text and tags, pairs the tags and turns unpaired ones back into
 * text; ParseRichText walks the tokens with lists of the open spans and stamps each piece of text
 * with the style in force. LayoutRichText gathers the runs' characters into one paragraph at a
 * time, breaks it greedily by the character-class rules, places each line, and shifts the finished
 * block vertically. Measurements come from the caller's GlyphMetrics, and no state is kept between
 * calls.
 */
#include "platform/rich_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/utf8.h"

namespace vl {

namespace {

// ---------------------------------------------------------------- markup

enum class TagKind { Color, Bold, Size };

// Views the markup instead of copying it, so the string given to Tokenize must outlive its tokens.
struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    std::string_view src;  // the bytes as written
    TagKind kind = TagKind::Bold;
    std::optional<Color> color;  // Open Color: nullopt keeps the colour in force
    int size = 0;                // Open Size
    bool matched = false;
    int partner = -1;  // for a matched Close: the index of its Open
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Strips one pair of matching quotes, single or double; a lone or mismatched quote stays in the
// value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads the inside of <...>; false when it is not one of our tags.
bool ParseTag(std::string_view inner, Token& t) {
    // May leave the token half filled when it returns false, so the caller must discard it then.
    if (!inner.empty() && inner.front() == '/') {
        std::string_view name = inner.substr(1);
        t.type = Token::Type::Close;
        if (EqualsNoCase(name, "b")) return t.kind = TagKind::Bold, true;
        if (EqualsNoCase(name, "color")) return t.kind = TagKind::Color, true;
        if (EqualsNoCase(name, "size")) return t.kind = TagKind::Size, true;
        return false;
    }
    t.type = Token::Type::Open;
    if (EqualsNoCase(inner, "b")) return t.kind = TagKind::Bold, true;
    size_t eq = inner.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = inner.substr(0, eq);
    std::string_view value = Unquote(inner.substr(eq + 1));
    if (EqualsNoCase(name, "color")) {
        t.kind = TagKind::Color;
        // An empty colour is what the game's colour helper writes for "no
        // grade": the span keeps the colour already in force.
        if (value.empty()) return true;
        if (value.front() != '#') return false;
        t.color = Color::FromHtml(value);
        return t.color.has_value();
    }
    if (EqualsNoCase(name, "size")) {
        t.kind = TagKind::Size;
        // At most four digits are taken, so the value stops at 9999 and cannot overflow; zero is
        // refused below.
        if (value.empty() || value.size() > 4) return false;
        int v = 0;
        for (char c : value) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        if (v <= 0) return false;
        t.size = v;
        return true;
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view s) {
    constexpr size_t kMaxTag = 64;
    std::vector<Token> out;
    size_t textStart = 0, i = 0;
    auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        Token t;
        t.src = s.substr(textStart, end - textStart);
        out.push_back(t);
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        // Stopping at either bracket lets a stray "<" stay text: in "a<b<b>" the first one meets
        // another "<" before any ">", and the scan goes on to find the real tag.
        size_t close = s.find_first_of("<>", i + 1);
        Token t;
        if (close != std::string_view::npos && s[close] == '>' && close - i - 1 <= kMaxTag &&
            ParseTag(s.substr(i + 1, close - i - 1), t)) {
            // The text before the tag must be pushed first to keep the order. A rejected "<" does
            // not move textStart, so it stays part of the surrounding text.
            flushText(i);
            t.src = s.substr(i, close - i + 1);
            out.push_back(t);
            i = textStart = close + 1;
        } else {
            ++i;
        }
    }
    flushText(s.size());

    // Pair each closing tag with the latest unpaired opening tag of its kind.
    std::vector<int> open[3];
    // Each kind has its own stack, which is what lets spans cross: in
    // "<b><color=#FF0000></b></color>" token 0 pairs with 2 and 1 with 3.
    for (int k = 0; k < static_cast<int>(out.size()); ++k) {
        Token& t = out[k];
        // The kind is the array index, so a new TagKind needs a larger array. Text tokens carry
        // the default kind but touch no stack, as both branches test the type.
        auto& stack = open[static_cast<int>(t.kind)];
        if (t.type == Token::Type::Open) {
            stack.push_back(k);
        } else if (t.type == Token::Type::Close && !stack.empty()) {
            t.matched = out[stack.back()].matched = true;
            t.partner = stack.back();
            stack.pop_back();
        }
    }
    // Their src still holds the tag as written, so it is shown literally.
    for (Token& t : out)
        if (t.type != Token::Type::Text && !t.matched) t.type = Token::Type::Text;
    return out;
}

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view markup, const TextStyle& base) {
    std::vector<Token> tokens = Tokenize(markup);
    // The spans in force, by the index of their opening token; the latest wins.
    std::vector<std::pair<int, Color>> colors;
    std::vector<std::pair<int, int>> sizes;
    std::vector<int> bolds;
    std::vector<RichRun> runs;
    // The style is rebuilt from the base each time, so closing a span brings back whatever lies
    // beneath it.
    auto current = [&] {
        TextStyle st = base;
        if (!colors.empty()) st.color = colors.back().second;
        if (!sizes.empty()) st.size = sizes.back().second;
        st.bold = base.bold || !bolds.empty();
        return st;
    };
    auto removeOpen = [](auto& list, int idx) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->first == idx) {
                list.erase(it);
                return;
            }
    };
    for (int k = 0; k < static_cast<int>(tokens.size()); ++k) {
        const Token& t = tokens[k];
        switch (t.type) {
        case Token::Type::Text: {
            std::u32string text = DecodeUtf8(t.src);
            if (text.empty()) break;
            TextStyle st = current();
            // Keeps neighbouring runs different in style even where tags had no effect:
            // "a<b></b>c" gives the single run "ac".
            if (!runs.empty() && runs.back().style == st)
                runs.back().text += text;
            else
                runs.push_back(RichRun{std::move(text), st});
            break;
        }
        case Token::Type::Open:
            // An empty colour is resolved here to the one in force and still pushed, so that its
            // closing tag has an entry to remove.
            if (t.kind == TagKind::Color) colors.emplace_back(k, t.color.value_or(current().color));
            if (t.kind == TagKind::Size) sizes.emplace_back(k, t.size);
            if (t.kind == TagKind::Bold) bolds.push_back(k);
            break;
        case Token::Type::Close:
            if (t.kind == TagKind::Color) removeOpen(colors, t.partner);
            if (t.kind == TagKind::Size) removeOpen(sizes, t.partner);
            if (t.kind == TagKind::Bold) std::erase(bolds, t.partner);
            break;
        }
    }
    return runs;
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    for (const RichRun& r : ParseRichText(markup, TextStyle{}))
        for (char32_t cp : r.text) AppendUtf8(out, cp);
    return out;
}

// ---------------------------------------------------------------- classes

bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31FF) || (c >= 0x3200 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsNoLineStart(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"。，、！？；：）》」』】〉〕〗〙〛｝］’”…‥·・〞ー゛゜ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"％,.!?;:)]}%";
    return kSet.find(c) != std::u32string_view::npos;
}

bool IsNoLineEnd(char32_t c) {
    static constexpr std::u32string_view kSet = U"（《「『【〈〔〖〘〚｛［‘“〝([{";
    return kSet.find(c) != std::u32string_view::npos;
}

// ---------------------------------------------------------------- layout

namespace {

// The style points into the caller's runs, which must stay in place for the whole layout.
struct Item {
    char32_t cp;
    const TextStyle* style;
    float advance;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// The order of the tests matters: CJK punctuation also counts as CJK, so the punctuation rules
// must come before the last line. A break is allowed inside "a中" and after the space in "a b", but
// not inside "ab" or after "（".
bool CanBreakBefore(char32_t a, char32_t b) {
    if (IsSpace(b)) return false;  // spaces hang at the end of a line
    if (IsNoLineStart(b)) return false;
    if (IsSpace(a)) return true;
    if (IsNoLineEnd(a)) return false;
    return IsCjk(a) || IsCjk(b);
}

}  // namespace

TextLayout LayoutRichText(const std::vector<RichRun>& runs, GlyphMetrics& metrics, const TextBox& box) {
    TextLayout out;
    if (runs.empty()) return out;
    // A box without a positive width turns wrapping off.
    const bool wrap = box.wrap && box.width > 0;
    const float limit = box.width + 0.01f;  // rounding in the advances must not push a glyph over

    // Items of the current paragraph, and the style the paragraph starts in
    // (an empty line takes its height from it).
    std::vector<Item> items;
    const TextStyle* paraStyle = &runs.front().style;
    float y = 0;

    auto emitLine = [&](size_t from, size_t to) {
        while (to > from && IsSpace(items[to - 1].cp)) --to;
        TextLine line;
        float asc = 0, desc = 0, x = 0;
        // Ascent and descent are maximised apart so that mixed sizes share a baseline: ascents 20
        // and 30 with line heights 28 and 36 give 30 + 8 = 38, more than either height.
        auto account = [&](const TextStyle& st) {
            float a = metrics.Ascent(st.size, st.bold);
            asc = std::max(asc, a);
            desc = std::max(desc, metrics.LineHeight(st.size, st.bold) - a);
        };
        // A line of nothing but spaces ends up here too, since they were trimmed above.
        if (from == to) account(*paraStyle);
        for (size_t k = from; k < to; ++k) {
            account(*items[k].style);
            line.glyphs.push_back(PlacedGlyph{items[k].cp, *items[k].style, x, 0, items[k].advance});
            x += items[k].advance;
        }
        float natural = asc + desc;
        line.width = x;
        line.height = natural * box.lineSpacing;
        line.top = y;
        // Extra spacing is split evenly above and below: with natural height 40, ascent 30 and
        // spacing 1.5, the line is 60 high and its baseline lies 10 + 30 = 40 below its top.
        line.baseline = y + (line.height - natural) / 2 + asc;
        // A line wider than the box gets a negative offset when centred or right-aligned and
        // sticks out on the left.
        switch (box.hAlign) {
        case TextHAlign::Left: line.x = 0; break;
        case TextHAlign::Center: line.x = (box.width - x) / 2; break;
        case TextHAlign::Right: line.x = box.width - x; break;
        }
        for (PlacedGlyph& g : line.glyphs) {
            g.x += line.x;
            g.baseline = line.baseline;
        }
        y += line.height;
        out.width = std::max(out.width, x);
        out.lines.push_back(std::move(line));
    };

    auto layoutParagraph = [&] {
        size_t i = 0;
        // Runs at least once, so an empty paragraph still yields a line.
        do {
            size_t start = i, cut = items.size();
            size_t lastBreak = start;  // none yet
            float x = 0;
            for (size_t j = start; j < items.size(); ++j) {
                // Recorded before the overflow test, so a break directly before the glyph that
                // does not fit can be used.
                if (j > start && CanBreakBefore(items[j - 1].cp, items[j].cp)) lastBreak = j;
                // With advances of 4 and a width of 16, "ab cd" overflows at "d" (16 + 4) and is
                // cut before "c". Spaces never trigger a cut, as emitLine drops them at the end.
                // Requiring j > start puts at least one glyph on each line, so the loop advances
                // even when a glyph is wider than the box.
                if (wrap && j > start && !IsSpace(items[j].cp) && x + items[j].advance > limit) {
                    cut = lastBreak > start ? lastBreak : j;  // no break allowed: split by force
                    break;
                }
                x += items[j].advance;
            }
            emitLine(start, cut);
            i = cut;
        } while (i < items.size());
        items.clear();
    };

    for (const RichRun& run : runs) {
        for (char32_t cp : run.text) {
            if (cp == U'\n') {
                layoutParagraph();
                paraStyle = &run.style;
                continue;
            }
            if (cp == U'\r') continue;
            // The first character's style replaces the one left by the line break before it.
            if (items.empty()) paraStyle = &run.style;
            items.push_back(Item{cp, &run.style, metrics.Advance(cp, run.style.size, run.style.bold)});
        }
    }
    // Lays out what follows the last "\n", even if that is nothing: "a\n" gives two lines.
    layoutParagraph();

    out.height = y;
    float dy = 0;
    switch (box.vAlign) {
    case TextVAlign::Top: dy = 0; break;
    case TextVAlign::Middle: dy = (box.height - y) / 2; break;
    case TextVAlign::Bottom: dy = box.height - y; break;
    }
    // Each glyph holds its own copy of the baseline, so it must move along with its line. The
    // shift is negative when the text is taller than the box.
    if (dy != 0)
        for (TextLine& line : out.lines) {
            line.top += dy;
            line.baseline += dy;
            for (PlacedGlyph& g : line.glyphs) g.baseline += dy;
        }
    return out;
}

}  // namespace vl
